// Unfinished puzzles: every way of leaving keeps one, completion removes it,
// a damaged file keeps nothing it should not, and a kept puzzle comes back
// with the very same pieces, drawing no random value for cut or scatter.
#include "app/loop.h"
#include "app/name_entry.h"
#include "data/data_file.h"
#include "data/kept_puzzles.h"
#include "data/results.h"
#include "draw/assets.h"
#include "draw/places.h"
#include "puzzle/internal.h"
#include "screens/map.h"

#include "tests/test_file_support.h"
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int KRONBORG = 5;

// A software renderer, and the event queue with SDL's quit signals, so that
// the main loop itself can run and end as it does in the game (without a
// window: the loop's window calls then do nothing).
class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        load_assets(renderer);
    }
    void TearDown() override {
        release_puzzle();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }
    static inline SDL_Window* window = nullptr;
    static inline SDL_Surface* surface = nullptr;
    static inline SDL_Renderer* renderer = nullptr;
};

const ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

// Runs the main loop until it ends, as the game does after its window closes
// or a quit signal arrives.
void run_loop() { run_main_loop(WindowEnvironment::window, WindowEnvironment::renderer); }

// Closes the window: the quit event, then the main loop to its end.
void close_window() {
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    run_loop();
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

SDL_Event key(SDL_Keycode sym) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e = {};
    if (type == SDL_MOUSEMOTION) {
        e.type = type;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;   // moved with the button held
    } else {
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Locks pieces first to end - 1 at their home places, as a drop on them
// would; they are then the puzzle's only placed pieces.
void lock_home(Puzzle& p, int first, int end) {
    for (int i = first; i < end; ++i) {
        p.pieces[i].placed = 1;
        p.pieces[i].x = correct_x(p, p.pieces[i]);
        p.pieces[i].y = correct_y(p, p.pieces[i]);
        lower_group(p.pieces[i].group);
    }
    p.placed_count = end - first;
}

// The same pieces, cut and laid out alike: edges, masks, positions, groups,
// locks, stacking.
void expect_same_puzzle(const KeptPuzzle& a, const KeptPuzzle& b) {
    ASSERT_EQ(a.count, b.count);
    EXPECT_EQ(a.place, b.place);
    EXPECT_EQ(a.placed, b.placed);
    EXPECT_EQ(std::memcmp(a.pieces, b.pieces, sizeof(KeptPiece) * a.count), 0);
    EXPECT_EQ(std::memcmp(a.stacking, b.stacking, sizeof(int) * a.count), 0);
    // Only the tabbed edges of this grid: the rest of the arrays is not part
    // of the puzzle and may hold whatever an earlier, larger one left there.
    int columns, rows;
    grid_for_count(a.count, &columns, &rows);
    auto same = [](const EdgeDraw& x, const EdgeDraw& y) {
        return x.size == y.size && x.side == y.side && x.shift == y.shift;
    };
    for (int line = 1; line < rows; ++line)
        for (int col = 0; col < columns; ++col)
            EXPECT_TRUE(same(a.horizontal[line * columns + col], b.horizontal[line * columns + col]))
                << "horizontal edge " << line << "," << col;
    for (int row = 0; row < rows; ++row)
        for (int line = 1; line < columns; ++line)
            EXPECT_TRUE(same(a.vertical[row * (columns + 1) + line], b.vertical[row * (columns + 1) + line]))
                << "vertical edge " << row << "," << line;
}

class Kept : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/tavlio_kept_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        path_ = dir_ + "/puslespil.txt";
        read_kept(path_.c_str());
        loop_init(nullptr, false);
        if (name_entry_active()) finish_name_entry();
        read_results("");
    }
    void TearDown() override {
        release_puzzle();
        read_kept("");
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }

    // Chooses (place, count) on the map as the panel does and runs the
    // loop's steps until Pibo has arrived and the puzzle is on.
    void start(int place, int count) {
        set_game_state(STATE_MAP);
        map_preselect(place, count);
        for (int i = 0; i < 200 && game_state() != STATE_PUZZLE; ++i) fixed_step();
        ASSERT_EQ(game_state(), STATE_PUZZLE);
    }

    // Some play: a piece dragged, a group joined, a piece locked, the clock
    // run for 150 ticks.
    void play() {
        Puzzle& p = puzzle_for_tests();
        // Piece 1 joins piece 0's group, at its side.
        p.pieces[1].group = p.pieces[0].group;
        p.pieces[1].x = p.pieces[0].x + BOARD_SCALE * p.cell_w;
        p.pieces[1].y = p.pieces[0].y;
        // Piece 6 locked at home, under every loose piece.
        p.pieces[6].placed = 1;
        p.pieces[6].x = correct_x(p, p.pieces[6]);
        p.pieces[6].y = correct_y(p, p.pieces[6]);
        lower_group(p.pieces[6].group);
        p.placed_count = 1;
        // Piece 3 dragged by the pointer to the bottom band.
        raise_group(p.pieces[3].group);
        move_group(p.pieces[3].group, 400.0f - p.pieces[3].x, 560.0f - p.pieces[3].y);
        const int x = (int)(p.pieces[3].x + BOARD_SCALE * p.cell_w * 0.5f);
        const int y = (int)(p.pieces[3].y + BOARD_SCALE * p.cell_h * 0.5f);
        handle_event(mouse(SDL_MOUSEBUTTONDOWN, x, y));
        handle_event(mouse(SDL_MOUSEMOTION, x + 37, y - 11));
        handle_event(mouse(SDL_MOUSEBUTTONUP, x + 37, y - 11));
        for (int i = 0; i < 150; ++i) fixed_step();
    }

    // Drags the top-most piece a few units and drops it: the least play
    // that makes a puzzle worth keeping.
    void nudge() {
        const Puzzle& p = current_puzzle();
        const Piece& top = p.pieces[p.stacking[p.piece_count - 1]];
        const int x = (int)(top.x + BOARD_SCALE * p.cell_w * 0.5f), y = (int)(top.y + BOARD_SCALE * p.cell_h * 0.5f);
        handle_event(mouse(SDL_MOUSEBUTTONDOWN, x, y));
        handle_event(mouse(SDL_MOUSEMOTION, x + 5, y + 3));
        handle_event(mouse(SDL_MOUSEBUTTONUP, x + 5, y + 3));
    }

    // The clock in the file's first block, or -1 without a file or block.
    int kept_clock() {
        int place, count, ticks;
        const std::string text = slurp(path_);
        return std::sscanf(text.c_str(), "puslespil %d %d %d", &place, &count, &ticks) == 3 ? ticks : -1;
    }

    std::string dir_, path_;
};

// Every way out of an unfinished puzzle keeps it, on the map or at the end
// of the game, and the file holds the puzzle as it was left.
TEST_F(Kept, EveryWayOfLeavingKeepsThePuzzle) {
    struct Way {
        const char* name;
        std::function<void()> leave;
        bool ends_game;
    };
    const Way ways[] = {
        {"Escape", [] { handle_event(key(SDLK_ESCAPE)); }, false},
        {"Escape while paused", [] { handle_event(key(SDLK_p)); handle_event(key(SDLK_ESCAPE)); }, false},
        {"the Map button", [] { handle_event(mouse(SDL_MOUSEBUTTONDOWN, 90, 708)); }, false},
        {"closing the window", close_window, true},
        {"closing the window while paused", [] { handle_event(key(SDLK_p)); close_window(); }, true},
        {"SIGTERM (logging out)", [] { std::raise(SIGTERM); run_loop(); }, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::remove(path_.c_str());
        read_kept(path_.c_str());
        std::srand(11);
        start(KRONBORG, 12);
        play();
        KeptPuzzle left;
        ASSERT_TRUE(snapshot_puzzle(&left));
        const int ticks = puzzle_time();
        ASSERT_GE(ticks, 150);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        way.leave();
        if (!way.ends_game) EXPECT_EQ(game_state(), STATE_MAP);
        else EXPECT_TRUE(quit_requested());

        // The kept puzzle, in memory and as read back from the file.
        const std::vector<std::string> lines = split_lines(slurp(path_));
        ASSERT_GE(lines.size(), 1u + 12u);
        int count = 0, kept_ticks = -1, place = -1;
        ASSERT_EQ(std::sscanf(lines[0].c_str(), "puslespil %d %d %d", &place, &count, &kept_ticks), 3) << lines[0];
        EXPECT_EQ(place, KRONBORG);
        EXPECT_EQ(count, 12);
        // The loop may run a tick or two before it ends.
        EXPECT_GE(kept_ticks, ticks);
        EXPECT_LE(kept_ticks, ticks + 20);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(lines[1 + i].rfind("brik " + std::to_string(i) + " ", 0), 0u);
        read_kept(path_.c_str());
        const KeptPuzzle* kept = kept_puzzle(KRONBORG, 0);
        ASSERT_NE(kept, nullptr);
        expect_same_puzzle(left, *kept);
        release_puzzle();
    }
}

// Completing a kept puzzle removes it at once, also when the window is then
// closed during name entry; other kept puzzles stay.
TEST_F(Kept, CompletionRemovesThePuzzle) {
    std::srand(5);
    start(KRONBORG + 1, 24);
    nudge();
    handle_event(key(SDLK_ESCAPE));
    std::srand(12);
    start(KRONBORG, 12);
    nudge();
    handle_event(key(SDLK_ESCAPE));
    ASSERT_NE(kept_puzzle(KRONBORG, 0), nullptr);

    start(KRONBORG, 12);   // resumed
    Puzzle& p = puzzle_for_tests();
    // Every piece but 0 locked; then piece 0 dropped at home by the pointer.
    lock_home(p, 1, p.piece_count);
    move_group(p.pieces[0].group, 700.0f - p.pieces[0].x, 560.0f - p.pieces[0].y);
    raise_group(p.pieces[0].group);
    const int x = (int)(p.pieces[0].x + BOARD_SCALE * p.cell_w * 0.5f);
    const int y = (int)(p.pieces[0].y + BOARD_SCALE * p.cell_h * 0.5f);
    const int hx = (int)(correct_x(p, p.pieces[0]) + BOARD_SCALE * p.cell_w * 0.5f);
    const int hy = (int)(correct_y(p, p.pieces[0]) + BOARD_SCALE * p.cell_h * 0.5f);
    handle_event(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    handle_event(mouse(SDL_MOUSEMOTION, hx, hy));
    handle_event(mouse(SDL_MOUSEBUTTONUP, hx, hy));
    ASSERT_TRUE(puzzle_completed());
    fixed_step();
    EXPECT_TRUE(name_entry_active());
    EXPECT_EQ(kept_puzzle(KRONBORG, 0), nullptr);
    const std::string text = slurp(path_);
    EXPECT_EQ(text.find("puslespil 5 12 "), std::string::npos) << text.substr(0, 80);
    EXPECT_EQ(text.rfind("puslespil 6 24 ", 0), 0u);

    close_window();
    read_kept(path_.c_str());
    EXPECT_EQ(kept_puzzle(KRONBORG, 0), nullptr);
    EXPECT_NE(kept_puzzle(KRONBORG + 1, 1), nullptr);
    finish_name_entry();
}

// A kept puzzle comes back with byte-identical pieces, and resuming draws
// one random value only, the tune, where a fresh puzzle draws its cut and
// its scatter.
TEST_F(Kept, ResumedPuzzleHasTheVeryPiecesThatWereLeft) {
    for (int count : {12, 48, 150}) {
        SCOPED_TRACE(count);
        std::srand((unsigned)count);
        start(KRONBORG, count);
        play();
        Puzzle& p = puzzle_for_tests();
        const int n = p.piece_count;
        std::vector<std::vector<unsigned char>> masks, pixels;
        unsigned char* picture = decode_place_picture(KRONBORG);
        ASSERT_NE(picture, nullptr);
        for (int i = 0; i < n; ++i) {
            const Piece& piece = p.pieces[i];
            masks.emplace_back(piece.mask, piece.mask + piece.mask_w * piece.mask_h);
            std::vector<unsigned char> rgba(piece.mask_w * piece.mask_h * 4), mask(piece.mask_w * piece.mask_h);
            ASSERT_TRUE(render_piece(piece, picture, rgba.data(), mask.data()));
            pixels.push_back(rgba);
        }
        std::vector<EdgePath> horizontal(p.horizontal, p.horizontal + KEPT_HORIZONTAL);
        std::vector<EdgePath> vertical(p.vertical, p.vertical + KEPT_VERTICAL);
        KeptPuzzle left;
        ASSERT_TRUE(snapshot_puzzle(&left));
        const int ticks = puzzle_time();
        handle_event(key(SDLK_ESCAPE));

        // A new run: the table comes from the file alone.
        read_kept("");
        read_kept(path_.c_str());
        std::srand(99);
        const int first = std::rand(), second = std::rand();
        std::srand(99);
        start(KRONBORG, count);
        EXPECT_EQ(std::rand(), second) << "resuming drew other values than the tune";
        (void)first;

        const Puzzle& q = current_puzzle();
        ASSERT_EQ(q.piece_count, n);
        EXPECT_EQ(q.elapsed_ticks, ticks);
        EXPECT_EQ(q.placed_count, 1);
        EXPECT_FALSE(q.completed);
        EXPECT_EQ(q.show_picture, 0);
        EXPECT_EQ(q.edges_only, 0);
        EXPECT_EQ(q.hint_piece, -1);
        for (int i = 0; i < KEPT_HORIZONTAL; ++i)
            EXPECT_EQ(std::memcmp(&horizontal[i], &q.horizontal[i], sizeof(EdgePath)), 0) << "horizontal " << i;
        for (int i = 0; i < KEPT_VERTICAL; ++i)
            EXPECT_EQ(std::memcmp(&vertical[i], &q.vertical[i], sizeof(EdgePath)), 0) << "vertical " << i;
        for (int i = 0; i < n; ++i) {
            const Piece& piece = q.pieces[i];
            ASSERT_NE(piece.mask, nullptr);
            EXPECT_EQ(std::memcmp(masks[i].data(), piece.mask, masks[i].size()), 0) << "mask of piece " << i;
            std::vector<unsigned char> rgba(piece.mask_w * piece.mask_h * 4), mask(piece.mask_w * piece.mask_h);
            ASSERT_TRUE(render_piece(piece, picture, rgba.data(), mask.data()));
            EXPECT_EQ(rgba, pixels[i]) << "image of piece " << i;
        }
        std::free(picture);
        KeptPuzzle back;
        ASSERT_TRUE(snapshot_puzzle(&back));
        expect_same_puzzle(left, back);
        // The clock goes on from where it stood.
        fixed_step();
        EXPECT_EQ(puzzle_time(), ticks + 1);
        handle_event(key(SDLK_ESCAPE));
    }
}

// Without a data directory nothing is read or written, and a fresh puzzle
// is cut as always.
TEST_F(Kept, NoDataDirectoryKeepsNothing) {
    read_kept("");
    std::srand(3);
    start(KRONBORG, 12);
    handle_event(key(SDLK_ESCAPE));
    EXPECT_EQ(kept_puzzle(KRONBORG, 0), nullptr);
    EXPECT_EQ(access(path_.c_str(), F_OK), -1);
}

// A pipe or a directory in the file's place is not read (a pipe would hold
// up the start), and a rewrite that fails leaves the old file whole while
// the puzzle stays kept for this run.
TEST_F(Kept, StrangeFilesAndFailedWrites) {
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    read_kept(path_.c_str());   // returns at once
    EXPECT_EQ(kept_puzzle(KRONBORG, 0), nullptr);
    std::remove(path_.c_str());
    ASSERT_EQ(mkdir(path_.c_str(), 0700), 0);
    read_kept(path_.c_str());
    EXPECT_EQ(kept_puzzle(KRONBORG, 0), nullptr);
    rmdir(path_.c_str());

    read_kept(path_.c_str());
    std::srand(6);
    start(KRONBORG, 12);
    nudge();
    handle_event(key(SDLK_ESCAPE));
    const std::string before = slurp(path_);
    ASSERT_EQ(before.rfind("puslespil 5 12 ", 0), 0u);
    start(KRONBORG, 12);
    for (int i = 0; i < 90; ++i) fixed_step();
    set_atomic_write_fault(true);
    handle_event(key(SDLK_ESCAPE));
    set_atomic_write_fault(false);
    EXPECT_EQ(slurp(path_), before);
    const KeptPuzzle* kept = kept_puzzle(KRONBORG, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_GE(kept->ticks, 90);
}

// While the file cannot be rewritten (a full disk) or read back, every
// puzzle left is still kept for this run, none forgets another; a puzzle
// another copy of the game kept meanwhile is taken in as soon as the file
// reads, and the first rewrite that succeeds keeps all of them.
TEST_F(Kept, FailedRewritesForgetNoPuzzle) {
    struct Case {
        const char* what;
        void (*fault)(bool on);
        bool others_seen;   // the other copy's puzzle is read while the fault lasts
    };
    const Case cases[] = {
        {"a full disk", [](bool on) { set_atomic_write_fault(on); }, true},
        {"a file that does not read back", [](bool on) { set_data_read_fault(on ? 0 : -1); }, false},
    };
    constexpr int OTHER = 7, SECOND = 9;
    for (const Case& c : cases) {
        // What another copy keeps: a puzzle of its own, written while this
        // copy runs.
        std::srand(11);
        start(OTHER, 12);
        nudge();
        handle_event(key(SDLK_ESCAPE));
        const std::string other = slurp(path_);
        ASSERT_EQ(other.rfind("puslespil 7 12 ", 0), 0u) << c.what;
        std::remove(path_.c_str());
        read_kept(path_.c_str());
        ASSERT_EQ(kept_puzzle(OTHER, 0), nullptr);
        ASSERT_TRUE(put(path_, other));

        c.fault(true);
        std::srand(12);
        start(KRONBORG, 12);
        nudge();
        handle_event(key(SDLK_ESCAPE));
        std::srand(13);
        start(SECOND, 12);
        nudge();
        handle_event(key(SDLK_ESCAPE));
        EXPECT_NE(kept_puzzle(KRONBORG, 0), nullptr) << c.what << ": the first puzzle left was forgotten";
        EXPECT_NE(kept_puzzle(SECOND, 0), nullptr) << c.what;
        EXPECT_EQ(kept_puzzle(OTHER, 0) != nullptr, c.others_seen) << c.what;
        EXPECT_EQ(slurp(path_), other) << c.what << ": the file was changed";
        c.fault(false);

        // The next rewrite that succeeds holds all three.
        start(KRONBORG, 12);
        handle_event(key(SDLK_ESCAPE));
        const std::string text = slurp(path_);
        for (int place : {KRONBORG, OTHER, SECOND}) {
            EXPECT_NE(kept_puzzle(place, 0), nullptr) << c.what << ", place " << place;
            EXPECT_NE(text.find("puslespil " + std::to_string(place) + " 12 "), std::string::npos)
                << c.what << ", place " << place << ":\n" << text.substr(0, 200);
        }
        std::remove(path_.c_str());
        read_kept(path_.c_str());
    }
}

// Damaged blocks are skipped whole, and the reader finds the next block.
TEST_F(Kept, MalformedBlocksAreIgnored) {
    std::srand(21);
    start(KRONBORG, 12);
    nudge();
    handle_event(key(SDLK_ESCAPE));
    const std::vector<std::string> good = split_lines(slurp(path_));
    // Header, 12 pieces, stacking, 8 horizontal and 9 vertical edges, blank.
    ASSERT_EQ(good.size(), 1u + 12u + 1u + 8u + 9u + 1u);
    ASSERT_EQ(good[13].rfind("stabel ", 0), 0u);
    ASSERT_EQ(good[14].rfind("vandret 1 0 ", 0), 0u);
    ASSERT_EQ(good[22].rfind("lodret 0 1 ", 0), 0u);
    using Lines = std::vector<std::string>;
    auto field = [](std::string line, int index, const std::string& value) {
        std::vector<std::string> words;
        size_t s = 0;
        while (s <= line.size()) {
            size_t e = line.find(' ', s);
            if (e == std::string::npos) e = line.size();
            words.push_back(line.substr(s, e - s));
            s = e + 1;
        }
        words[index] = value;
        std::string out;
        for (size_t i = 0; i < words.size(); ++i) out += (i ? " " : "") + words[i];
        return out;
    };
    // Home of piece i of the 4 x 3 grid, written as the game writes floats.
    auto home = [](int i) {
        char text[64];
        const float x = static_cast<float>(i % 4) * 240.0f * BOARD_SCALE + BOARD_X;
        const float y = static_cast<float>(i / 4) * (640.0f / 3.0f) * BOARD_SCALE + BOARD_Y;
        std::snprintf(text, sizeof text, "%.9g %.9g", (double)x, (double)y);
        return std::string(text);
    };
    struct Case {
        const char* name;
        std::function<void(Lines&)> damage;
    };
    const Case cases[] = {
        {"place 50", [&](Lines& l) { l[0] = field(l[0], 1, "50"); }},
        {"place -1", [&](Lines& l) { l[0] = field(l[0], 1, "-1"); }},
        {"13 pieces", [&](Lines& l) { l[0] = field(l[0], 2, "13"); }},
        {"the count of another grid", [&](Lines& l) { l[0] = field(l[0], 2, "24"); }},
        {"a negative clock", [&](Lines& l) { l[0] = field(l[0], 3, "-5"); }},
        {"a clock beyond 1000 hours", [&](Lines& l) { l[0] = field(l[0], 3, "216000001"); }},
        {"a header with more after it", [&](Lines& l) { l[0] += " 7"; }},
        {"a piece line missing", [&](Lines& l) { l.erase(l.begin() + 5); }},
        {"pieces out of order", [&](Lines& l) { std::swap(l[3], l[4]); }},
        {"a thirteenth piece", [&](Lines& l) { l.insert(l.begin() + 13, "brik 12 10 10 0 0"); }},
        {"a group beyond the pieces", [&](Lines& l) { l[4] = field(l[4], 4, "12"); }},
        {"placed 2", [&](Lines& l) { l[4] = field(l[4], 5, "2"); }},
        {"a position that is no number", [&](Lines& l) { l[4] = field(l[4], 2, "nan"); }},
        {"an endless position", [&](Lines& l) { l[4] = field(l[4], 3, "inf"); }},
        {"a locked piece away from home", [&](Lines& l) { l[1] = field(l[1], 5, "1"); }},
        {"a group torn apart", [&](Lines& l) { l[3] = field(l[3], 4, "0"); }},
        {"a group half locked",
         [&](Lines& l) {
             // Pieces 0 and 1 one group at home, only piece 0 locked.
             l[1] = "brik 0 " + home(0) + " 0 1";
             l[2] = "brik 1 " + home(1) + " 0 0";
         }},
        {"every piece locked",
         [&](Lines& l) {
             for (int i = 0; i < 12; ++i) l[1 + i] = "brik " + std::to_string(i) + " " + home(i) + " " + std::to_string(i) + " 1";
         }},
        {"a piece twice in the stacking", [&](Lines& l) { l[13] = "stabel 0 1 2 3 4 5 6 7 8 9 10 10"; }},
        {"a short stacking", [&](Lines& l) { l[13] = "stabel 0 1 2 3 4 5 6 7 8 9 10"; }},
        {"a long stacking", [&](Lines& l) { l[13] = "stabel 0 1 2 3 4 5 6 7 8 9 10 11 3"; }},
        {"no stacking", [&](Lines& l) { l.erase(l.begin() + 13); }},
        {"a tab on neither side", [&](Lines& l) { l[15] = field(l[15], 3, "0"); }},
        {"a size no draw gives", [&](Lines& l) { l[15] = field(l[15], 4, "2147483648"); }},
        {"a negative shift", [&](Lines& l) { l[23] = field(l[23], 5, "-1"); }},
        {"edges out of order", [&](Lines& l) { std::swap(l[15], l[16]); }},
        {"a border edge among the tabs", [&](Lines& l) { l[14] = field(l[14], 1, "0"); }},
        {"the last edge missing", [&](Lines& l) { l.erase(l.begin() + 30); }},
        {"the file cut in the pieces", [&](Lines& l) { l.resize(8); }},
        {"a line longer than any", [&](Lines& l) { l[6] += std::string(3000, ' '); }},
        {"bytes of no text", [&](Lines& l) { l[7] = "\x01\xff\xfe"; }},
        // A reader that measured lines by their NUL would take the first
        // piece of the long line as a whole line and the next piece line as
        // the one after it.
        {"a NUL byte in a line longer than any",
         [&](Lines& l) {
             l[6] += std::string(1, '\0') + std::string(2046 - l[6].size(), ' ') + l[7];
             l.erase(l.begin() + 7);
         }},
        {"a blank line inside", [&](Lines& l) { l.insert(l.begin() + 9, ""); }},
    };
    // Unharmed, the block is kept.
    ASSERT_TRUE(put(path_, join_lines(good)));
    read_kept(path_.c_str());
    ASSERT_NE(kept_puzzle(KRONBORG, 0), nullptr);
    // The same block for place 7, after the damaged one.
    Lines other = good;
    other[0] = field(other[0], 1, "7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines damaged = good;
        c.damage(damaged);
        Lines file = damaged;
        file.insert(file.end(), other.begin(), other.end());
        ASSERT_TRUE(put(path_, join_lines(file)));
        // Read at start-up, and as the picture export shows a file: alike.
        for (bool remembered : {true, false}) {
            if (remembered) read_kept(path_.c_str());
            else load_kept(path_.c_str());
            EXPECT_EQ(kept_puzzle(KRONBORG, 0), nullptr) << remembered;
            EXPECT_NE(kept_puzzle(7, 0), nullptr) << "the block after the damaged one was lost";
        }
    }
    // Starting a count whose block was ignored cuts a fresh puzzle.
    std::srand(4);
    start(KRONBORG, 12);
    EXPECT_EQ(current_puzzle().elapsed_ticks, 0);
}

// A puzzle left before any piece moved since it started is not kept and
// leaves no bookmark; so Start afresh and Escape throw a kept puzzle away.
// A resumed one is kept however soon it is left.
TEST_F(Kept, APuzzleLeftUntouchedIsNotKept) {
    const struct {
        const char* what;
        void (*play)();
        bool kept;
    } cases[] = {
        {"left at once", [] {}, false},
        {"a press and release on a piece", [] {
             const Puzzle& p = current_puzzle();
             const Piece& top = p.pieces[p.stacking[p.piece_count - 1]];
             const int x = (int)(top.x + BOARD_SCALE * p.cell_w * 0.5f), y = (int)(top.y + BOARD_SCALE * p.cell_h * 0.5f);
             handle_event(mouse(SDL_MOUSEBUTTONDOWN, x, y));
             handle_event(mouse(SDL_MOUSEBUTTONUP, x, y));
         }, false},
        {"a hint, the picture and the clock", [] {
             handle_event(key(SDLK_t));
             handle_event(key(SDLK_b));
             for (int i = 0; i < 400; ++i) fixed_step();
         }, false},
        {"a shuffle", [] { handle_event(key(SDLK_r)); }, true},
        {"a sort", [] { handle_event(key(SDLK_s)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(path_.c_str());
        read_kept(path_.c_str());
        std::srand(3);
        start(KRONBORG, 12);
        c.play();
        handle_event(key(SDLK_ESCAPE));
        ASSERT_EQ(game_state(), STATE_MAP);
        EXPECT_EQ(kept_puzzle(KRONBORG, 0) != nullptr, c.kept);
        EXPECT_EQ(slurp(path_).find("puslespil 5 12 ") != std::string::npos, c.kept);
    }
    // Kept now: resumed and left at once, it stays kept.
    start(KRONBORG, 12);
    handle_event(key(SDLK_ESCAPE));
    EXPECT_NE(kept_puzzle(KRONBORG, 0), nullptr);
    // Start afresh (the kept one thrown away), then Escape: nothing kept.
    forget_kept(KRONBORG, 12);
    start(KRONBORG, 12);
    EXPECT_EQ(current_puzzle().elapsed_ticks, 0);
    handle_event(key(SDLK_ESCAPE));
    EXPECT_EQ(kept_puzzle(KRONBORG, 0), nullptr);
    EXPECT_EQ(slurp(path_).find("puslespil 5 12 "), std::string::npos);
}

// While a puzzle is played it is written soon after a change, never twice
// within three seconds, the clock alone every thirty seconds, and never in
// the middle of a drag; a fresh puzzle nobody touched is not written.
TEST_F(Kept, KeptWhilePlaying) {
    std::srand(4);
    start(KRONBORG, 12);
    for (int i = 0; i < 400; ++i) fixed_step();
    EXPECT_EQ(kept_clock(), -1) << "an untouched puzzle was written";
    nudge();   // a drop at clock 400: written on the next tick
    fixed_step();
    EXPECT_EQ(kept_clock(), 401);
    const struct {
        const char* what;
        int at;         // clock of the step
        bool drop;      // a drop just before the step
        int clock;      // the file's clock after the step
    } steps[] = {
        {"a drop at once after a write", 460, true, 401},
        {"still within three seconds", 580, false, 401},
        {"three seconds after the write", 581, false, 581},
        {"no change since", 900, false, 581},
        {"a drop after a quiet while", 1000, true, 1000},
        {"the clock alone, not yet", 2799, false, 1000},
        {"the clock alone, thirty seconds on", 2800, false, 2800},
    };
    for (const auto& c : steps) {
        while (current_puzzle().elapsed_ticks < c.at - 1) fixed_step();
        if (c.drop) nudge();
        fixed_step();
        ASSERT_EQ(current_puzzle().elapsed_ticks, c.at) << c.what;
        EXPECT_EQ(kept_clock(), c.clock) << c.what;
    }
    // A piece held: not written until it is let go.
    const Puzzle& p = current_puzzle();
    const Piece& top = p.pieces[p.stacking[p.piece_count - 1]];
    const int x = (int)(top.x + BOARD_SCALE * p.cell_w * 0.5f), y = (int)(top.y + BOARD_SCALE * p.cell_h * 0.5f);
    handle_event(mouse(SDL_MOUSEBUTTONDOWN, x, y));
    handle_event(mouse(SDL_MOUSEMOTION, x + 20, y));
    for (int i = 0; i < 2000; ++i) fixed_step();
    EXPECT_EQ(kept_clock(), 2800);
    handle_event(mouse(SDL_MOUSEBUTTONUP, x + 20, y));
    fixed_step();
    EXPECT_EQ(kept_clock(), 4801);
    // What was written is the puzzle as it lies.
    static KeptPuzzle now;
    ASSERT_TRUE(snapshot_puzzle(&now));
    read_kept(path_.c_str());
    ASSERT_NE(kept_puzzle(KRONBORG, 0), nullptr);
    const KeptPuzzle& written = *kept_puzzle(KRONBORG, 0);
    EXPECT_EQ(written.ticks, now.ticks);
    EXPECT_EQ(std::memcmp(written.pieces, now.pieces, sizeof(KeptPiece) * now.count), 0);
    EXPECT_EQ(std::memcmp(written.stacking, now.stacking, sizeof(int) * now.count), 0);
    handle_event(key(SDLK_ESCAPE));
}

// "Start afresh" throws a kept puzzle away only on a second press soon
// after the first; any other press leaves it kept. The presses go through
// the loop, which does what the map asks.
TEST_F(Kept, StartAfreshNeedsTwoPresses) {
    std::srand(8);
    start(KRONBORG, 12);
    nudge();
    handle_event(key(SDLK_ESCAPE));
    ASSERT_NE(kept_puzzle(KRONBORG, 0), nullptr);
    const Place& place = place_info(KRONBORG);
    auto open_panel = [&] {
        handle_event(mouse(SDL_MOUSEMOTION, (int)place.marker_x, (int)place.marker_y));
        handle_event(mouse(SDL_MOUSEBUTTONDOWN, (int)place.marker_x, (int)place.marker_y));
        handle_event(mouse(SDL_MOUSEMOTION, 232, 530));   // the 12-piece button: its tab
        ASSERT_EQ(map_open_panel(), KRONBORG);
        ASSERT_EQ(map_count_tab(), 0);
    };
    // One press, then the panel closed: still kept.
    open_panel();
    handle_event(mouse(SDL_MOUSEBUTTONDOWN, 680, 360));
    EXPECT_TRUE(map_escape());
    EXPECT_NE(kept_puzzle(KRONBORG, 0), nullptr);
    // Reopened, one press then a wait of five seconds, then a press: armed
    // afresh, still kept.
    open_panel();
    handle_event(mouse(SDL_MOUSEBUTTONDOWN, 680, 360));
    for (int i = 0; i < 300; ++i) map_tick();
    handle_event(mouse(SDL_MOUSEBUTTONDOWN, 680, 360));
    EXPECT_NE(kept_puzzle(KRONBORG, 0), nullptr);
    EXPECT_FALSE(map_walking());
    // Armed, then the tab moved to another count and back: still kept.
    handle_event(mouse(SDL_MOUSEMOTION, 370, 530));
    handle_event(mouse(SDL_MOUSEMOTION, 232, 530));
    handle_event(mouse(SDL_MOUSEBUTTONDOWN, 680, 360));
    EXPECT_NE(kept_puzzle(KRONBORG, 0), nullptr);
    // The second press: gone from memory and file, and a fresh puzzle starts.
    handle_event(mouse(SDL_MOUSEBUTTONDOWN, 680, 360));
    EXPECT_EQ(kept_puzzle(KRONBORG, 0), nullptr);
    EXPECT_EQ(slurp(path_).find("puslespil 5 12"), std::string::npos);
    ASSERT_TRUE(map_walking());
    EXPECT_EQ(map_chosen_count(), 12);
    for (int i = 0; i < 200 && game_state() != STATE_PUZZLE; ++i) fixed_step();
    EXPECT_EQ(current_puzzle().elapsed_ticks, 0);
    handle_event(key(SDLK_ESCAPE));
}


// Every place keeps its puzzle in the file, the first and the last too, and
// reads it back.
TEST_F(Kept, EveryPlaceIsWrittenAndReadBack) {
    for (int place : {0, 1, KRONBORG, PLACES - 1}) {
        SCOPED_TRACE(place);
        std::remove(path_.c_str());
        read_kept(path_.c_str());
        std::srand(9);
        start(place, 12);
        nudge();
        handle_event(key(SDLK_ESCAPE));
        char block[32];
        std::snprintf(block, sizeof block, "puslespil %d 12 ", place);
        EXPECT_NE(slurp(path_).find(block), std::string::npos) << "not in the file";
        read_kept(path_.c_str());
        EXPECT_NE(kept_puzzle(place, 0), nullptr) << "not read back";
    }
}

// The kept clock's progress bar in the place panel fills the share of
// pieces placed from its left end; with none placed it is empty, not a
// one-pixel sliver of the fill.
TEST_F(Kept, ProgressBarFillsThePlacedShare) {
    constexpr int BAR_LEFT = 570, BAR_W = 220, BAR_H = 10;
    const struct {
        int placed;      // of 12
        int filled;      // units of the bar drawn in the fill
    } cases[] = {{0, 0}, {1, BAR_W / 12}, {6, BAR_W / 2}, {11, BAR_W * 11 / 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placed);
        std::remove(path_.c_str());
        read_kept(path_.c_str());
        std::srand(6);
        start(KRONBORG, 12);
        Puzzle& p = puzzle_for_tests();
        lock_home(p, 0, c.placed);
        nudge();
        handle_event(key(SDLK_ESCAPE));
        ASSERT_NE(kept_puzzle(KRONBORG, 0), nullptr);
        ASSERT_EQ(kept_puzzle(KRONBORG, 0)->placed, c.placed);
        map_open_place(KRONBORG);
        ASSERT_EQ(map_count_tab(), 0);
        SDL_SetRenderDrawColor(WindowEnvironment::renderer, 0, 0, 0, 255);
        SDL_RenderClear(WindowEnvironment::renderer);
        draw_map_screen();
        // Every pixel of the bar is the fill left of the share's end and the
        // empty bar's colour right of it.
        std::vector<Uint32> bar(BAR_W * BAR_H);
        const SDL_Rect area = {BAR_LEFT, map_kept_bar_top(), BAR_W, BAR_H};
        ASSERT_EQ(SDL_RenderReadPixels(WindowEnvironment::renderer, &area, SDL_PIXELFORMAT_RGBA32, bar.data(),
                                       BAR_W * 4), 0);
        int wrong = 0, first_wrong = -1;
        for (int y = 0; y < BAR_H; ++y)
            for (int x = 0; x < BAR_W; ++x) {
                const unsigned char* px = reinterpret_cast<const unsigned char*>(&bar[y * BAR_W + x]);
                const bool fill = px[0] == 140 && px[1] == 235 && px[2] == 215;
                const bool empty = px[0] == 40 && px[1] == 50 && px[2] == 60;
                if (x < c.filled ? !fill : !empty) {
                    if (first_wrong < 0) first_wrong = x;
                    ++wrong;
                }
            }
        EXPECT_EQ(wrong, 0) << "first wrong column " << first_wrong;
        EXPECT_TRUE(map_escape());
    }
}

}  // namespace
