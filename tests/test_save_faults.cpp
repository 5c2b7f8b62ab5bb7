// Saves under faults met while the game runs: another process holding the
// data directory's lock, a finish whose results cannot be written yet, a
// failure that persists, links in a directory others may write, a FIFO or
// device in a file's place, absurd numbers in the files. The player's data
// is never written without the lock nor waited for, never lost, a failure is
// told once, and nothing is opened or written that must not be. Everything
// happens in a temporary directory of the test's own.
#include "app/loop.h"
#include "app/name_entry.h"
#include "data/data_file.h"
#include "data/kept_puzzles.h"
#include "data/pending_saves.h"
#include "data/results.h"
#include "data/settings.h"
#include "draw/assets.h"
#include "puzzle/internal.h"
#include "screens/map.h"
#include "text/language.h"
#include "text/phrases.h"

#include "tests/test_file_support.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int KRONBORG = 5;

// A software renderer for the puzzles (their pieces are textures).
class RendererEnvironment : public ::testing::Environment {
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
    static inline SDL_Surface* surface = nullptr;
    static inline SDL_Renderer* renderer = nullptr;
};

const ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new RendererEnvironment);

// Another process holding a directory's lock (flock, as a second copy of
// the game does while it saves) until release().
struct LockHolder {
    pid_t pid = -1;
    int release_fd = -1;
    bool hold(const std::string& dir) {
        int go[2], held[2];
        if (pipe(go) != 0 || pipe(held) != 0) return false;
        pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            close(go[1]);
            close(held[0]);
            int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(2);
            char byte = 1;
            if (write(held[1], &byte, 1) != 1) _exit(2);
            // Held until the parent lets go (or at most half a minute, so a
            // save that waited for the lock shows as a write made under it).
            pollfd p = {go[0], POLLIN, 0};
            poll(&p, 1, 30000);
            _exit(0);
        }
        close(go[0]);
        close(held[1]);
        release_fd = go[1];
        char byte = 0;
        const bool ok = read(held[0], &byte, 1) == 1;
        close(held[0]);
        return ok;
    }
    void release() {
        if (release_fd >= 0) close(release_fd);
        release_fd = -1;
        if (pid > 0) waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~LockHolder() { release(); }
};

class SaveFaults : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/tavlio_saves_XXXXXX";
        dir = mkdtemp(tmpl);
        reset_pending_saves();
        loop_init(nullptr, false);
        if (name_entry_active()) keep_pending_entry();
        release_puzzle();
        remembered_name()[0] = 0;
    }
    void TearDown() override {
        release_puzzle();
        read_results("");
        read_kept("");
        set_settings_path("");
        reset_pending_saves();
        set_temporary_file_refused(false);
        (void)!system(("chmod -R u+rwx '" + dir + "'; rm -rf '" + dir + "'").c_str());
    }
    // Chooses (place, count) on the map and runs the steps until the puzzle
    // is on, as when Pibo arrives.
    void start(int place, int count) {
        set_game_state(STATE_MAP);
        map_preselect(place, count);
        for (int i = 0; i < 200 && game_state() != STATE_PUZZLE; ++i) fixed_step();
        ASSERT_EQ(game_state(), STATE_PUZZLE);
    }
    // Every piece locked at home but piece 0, which is moved away.
    void nearly_done() {
        Puzzle& p = puzzle_for_tests();
        for (int i = 1; i < p.piece_count; ++i) {
            p.pieces[i].placed = 1;
            p.pieces[i].x = correct_x(p, p.pieces[i]);
            p.pieces[i].y = correct_y(p, p.pieces[i]);
            lower_group(p.pieces[i].group);
        }
        p.placed_count = p.piece_count - 1;
        move_group(p.pieces[0].group, 700.0f - p.pieces[0].x, 560.0f - p.pieces[0].y);
        p.moved = 1;
        p.elapsed_ticks = 4321;
    }
    // Drops piece 0 home: the puzzle is complete. (A tick first, as in
    // play, so that this completion is seen afresh.)
    void complete() {
        fixed_step();
        Puzzle& p = puzzle_for_tests();
        const int x = (int)(p.pieces[0].x + BOARD_SCALE * p.cell_w * 0.5f);
        const int y = (int)(p.pieces[0].y + BOARD_SCALE * p.cell_h * 0.5f);
        const int hx = (int)(correct_x(p, p.pieces[0]) + BOARD_SCALE * p.cell_w * 0.5f);
        const int hy = (int)(correct_y(p, p.pieces[0]) + BOARD_SCALE * p.cell_h * 0.5f);
        raise_group(p.pieces[0].group);
        puzzle_pointer(1, x, y);
        puzzle_pointer(0, hx, hy);
        puzzle_pointer(2, hx, hy);
        ASSERT_TRUE(puzzle_completed());
    }
};

// A save while another process holds the lock returns at once without
// writing; the change stays in memory and is written once the lock is free.
TEST_F(SaveFaults, AHeldLockIsNeitherWaitedForNorWrittenUnder) {
    struct Case {
        const char* file;
        const char* old_text;
        void (*change)(const std::string& path);
        int saved;
        const char* expected;   // a line the new file holds
    };
    const Case cases[] = {
        {"resultater.txt", "rekord 0 12 0 100 Old\npibo 640 470\n",
         [](const std::string& path) {
             read_results(path.c_str());
             insert_best_time(0, 12, 50, "New");
         },
         SAVED_RESULTS, "rekord 0 12 0 50 New\n"},
        {"indstillinger.txt", "sprog fi\n",
         [](const std::string& path) {
             set_settings_path(path.c_str());
             read_settings();
             set_language(find_language("de"));
             write_settings();
         },
         SAVED_SETTINGS, "sprog de\n"},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.file;
        ASSERT_TRUE(put(path, c.old_text));
        reset_pending_saves();
        LockHolder other;
        ASSERT_TRUE(other.hold(dir));
        c.change(path);
        EXPECT_EQ(slurp(path), c.old_text) << c.file << ": written under another's lock";
        EXPECT_TRUE(save_due(c.saved)) << c.file;
        int phrase, age;
        const char* name;
        EXPECT_FALSE(save_notice(0, &phrase, &name, &age)) << c.file << ": a moment's wait is no failure";
        // Still held: the loop's tries on later ticks write nothing, and
        // once the wait is longer than a moment the player is told why.
        EXPECT_FALSE(finish_saves(c.saved == SAVED_RESULTS ? LOCK_PATIENCE_MS + 300 : 300)) << c.file;
        EXPECT_EQ(slurp(path), c.old_text) << c.file;
        if (c.saved == SAVED_RESULTS) {
            ASSERT_TRUE(save_notice(0, &phrase, &name, &age)) << "a long wait for the lock was not told";
            EXPECT_EQ(phrase, PHRASE_NOT_SAVED_YET_ANOTHER_SAVING);
        }
        other.release();
        EXPECT_TRUE(finish_saves(5000)) << c.file;
        EXPECT_NE(slurp(path).find(c.expected), std::string::npos) << c.file << ":\n" << slurp(path);
        EXPECT_EQ(entries(dir), std::vector<std::string>{c.file});
        unlink(path.c_str());
    }
}

// A finished time is on disk, under the name offered, as soon as the puzzle
// is complete; the kept puzzle is given up only after that; the name typed
// then replaces the first one, which does not come back from the file.
TEST_F(SaveFaults, AFinishIsOnDiskBeforeTheKeptPuzzleGoes) {
    const std::string results = dir + "/resultater.txt", kept = dir + "/puslespil.txt";
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "results locked by another process at the finish" : "plain");
        ASSERT_TRUE(put(results, "pibo 640 470\n"));
        std::remove(kept.c_str());
        read_results(results.c_str());
        read_kept(kept.c_str());
        std::snprintf(remembered_name(), NAME_SIZE, "Karen");
        std::srand(5);
        start(KRONBORG, 12);
        nearly_done();
        keep_puzzle();
        ASSERT_NE(slurp(kept).find("puslespil 5 12 "), std::string::npos);
        LockHolder other;
        if (locked) {
            ASSERT_TRUE(other.hold(dir));
        }
        complete();
        fixed_step();
        ASSERT_TRUE(name_entry_active());
        if (locked) {
            // Neither file is written; the kept puzzle waits for the time.
            EXPECT_EQ(slurp(results), "pibo 640 470\n");
            EXPECT_NE(slurp(kept).find("puslespil 5 12 "), std::string::npos);
            back_to_map();
            finish_saves(200);
            EXPECT_NE(slurp(kept).find("puslespil 5 12 "), std::string::npos) << "the kept puzzle went first";
            other.release();
            EXPECT_TRUE(finish_saves(5000));
        }
        const std::string time = std::to_string(puzzle_time());
        const std::string line = "rekord 5 12 0 " + time + " Karen\n";
        EXPECT_NE(slurp(results).find(line), std::string::npos) << slurp(results);
        EXPECT_EQ(slurp(kept).find("puslespil 5 12 "), std::string::npos) << "the finished puzzle is still kept";
        // The name follows; the first one is not merged back in.
        std::snprintf(name_buffer(), NAME_SIZE, "Ada");
        keep_pending_entry();
        const std::string text = slurp(results);
        EXPECT_NE(text.find("rekord 5 12 0 " + time + " Ada\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("Karen"), std::string::npos) << text;
        EXPECT_STREQ(best_entries(KRONBORG, 0)[1].name, "");
        release_puzzle();
        remembered_name()[0] = 0;
    }
}

// A failure that persists is told once (one notice, one line on standard
// error) however often the save is tried; after a success a new failure is
// told again. The notices say why, and name the file.
TEST_F(SaveFaults, AFailureIsToldOnce) {
    const std::string path = dir + "/resultater.txt";
    read_results(path.c_str());
    set_temporary_file_refused(true);
    // Standard error into a file for a moment.
    const std::string err = dir + "/stderr";
    std::fflush(stderr);
    const int saved_fd = dup(2);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(err_fd, 0);
    dup2(err_fd, 2);
    for (int i = 0; i < 4; ++i) insert_best_time(0, 12, 100 + i, "A");
    finish_saves(100);
    std::fflush(stderr);
    dup2(saved_fd, 2);
    close(saved_fd);
    close(err_fd);
    const std::string told = slurp(err);
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find(path + ": Permission denied"), std::string::npos) << told;
    int phrase = -1, age = -1;
    const char* name = nullptr;
    // Every screen shows it (the loop's tick counter is 0 here), in its box
    // below the top bar: the border, blended over the screen, at its corner.
    auto border = [] {
        const SDL_Surface* sf = RendererEnvironment::surface;
        const uint8_t* px = (const uint8_t*)sf->pixels + 59 * sf->pitch + 129 * 4;
        return std::abs(px[0] - 220) < 40 && std::abs(px[1] - 90) < 40 && std::abs(px[2] - 60) < 40;
    };
    for (GameState state : {STATE_TITLE, STATE_MAP}) {
        set_game_state(state);
        SDL_SetRenderDrawColor(RendererEnvironment::renderer, 0, 0, 0, 255);
        SDL_RenderClear(RendererEnvironment::renderer);
        draw_frame();
        SDL_RenderPresent(RendererEnvironment::renderer);
        EXPECT_TRUE(border()) << "no notice on screen " << state;
    }
    ASSERT_TRUE(save_notice(0, &phrase, &name, &age));
    EXPECT_EQ(phrase, PHRASE_NOT_SAVED_NO_PERMISSION);
    EXPECT_STREQ(name, "resultater.txt");
    EXPECT_EQ(age, 0);
    // The notice lasts its time, then there is none.
    ASSERT_TRUE(save_notice(SAVE_NOTICE_TICKS - 1, &phrase, &name, &age));
    EXPECT_FALSE(save_notice(SAVE_NOTICE_TICKS, &phrase, &name, &age));
    set_game_state(STATE_TITLE);
    SDL_RenderClear(RendererEnvironment::renderer);
    draw_frame();
    SDL_RenderPresent(RendererEnvironment::renderer);
    EXPECT_FALSE(border()) << "the notice stayed";
    set_temporary_file_refused(false);
    EXPECT_TRUE(write_results());
    EXPECT_NE(slurp(path).find("rekord 0 12 0 100 A\n"), std::string::npos);
    // A full disk later on is told afresh.
    set_atomic_write_fault(true);
    insert_best_time(1, 12, 100, "B");
    set_atomic_write_fault(false);
    ASSERT_TRUE(save_notice(500, &phrase, &name, &age));
    EXPECT_EQ(phrase, PHRASE_NOT_SAVED_DISK_FULL);
    struct Reason { int error; int phrase; };
    constexpr int FULL = PHRASE_NOT_SAVED_DISK_FULL, REFUSED = PHRASE_NOT_SAVED_NO_PERMISSION,
                  FAULT = PHRASE_NOT_SAVED_FILE_ERROR, LOCKED = PHRASE_NOT_SAVED_YET_ANOTHER_SAVING;
    for (Reason r : {Reason{ENOSPC, FULL}, {EDQUOT, FULL}, {EFBIG, FULL}, {EACCES, REFUSED}, {EROFS, REFUSED},
                     {ELOOP, REFUSED}, {EIO, FAULT}, {EINVAL, FAULT}, {EWOULDBLOCK, LOCKED}})
        EXPECT_EQ(save_failure_phrase(r.error), r.phrase) << std::strerror(r.error);
}

// In a data directory that others may write (or that is not the player's),
// links are not followed: no file they name is read or replaced, a dangling
// one gets no target, the link stays and the refusal is told. In the
// player's own private directory a link is followed.
TEST_F(SaveFaults, LinksAreFollowedOnlyFromAPrivateDirectory) {
    const std::string victim = dir + "/victim.txt";
    struct Case { const char* what; mode_t mode; uid_t owner; bool dangling; bool followed; };
    const Case cases[] = {
        {"a directory all may write", 0777, 0, false, false},
        {"a directory its group may write", 0770, 0, false, false},
        {"a dangling link there", 0777, 0, true, false},
        {"a directory of another user", 0755, 65534, false, false},
        {"the player's private directory", 0700, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(put(victim, "rekord 9 12 0 77 Victim\n"));
        if (c.dangling) unlink(victim.c_str());
        const std::string data = dir + "/data";
        ASSERT_EQ(mkdir(data.c_str(), 0700), 0);
        const std::string link = data + "/resultater.txt";
        ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
        ASSERT_EQ(chmod(data.c_str(), c.mode), 0);
        if (c.owner != geteuid()) {
            ASSERT_EQ(lchown(data.c_str(), c.owner, c.owner), 0);
        }
        reset_pending_saves();
        read_results(link.c_str());
        EXPECT_EQ(best_entries(9, 0)[0].time, (c.followed && !c.dangling) ? 77 : 0);
        insert_best_time(0, 12, 50, "Me");
        struct stat st;
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
        if (c.followed) {
            EXPECT_NE(slurp(victim).find("rekord 0 12 0 50 Me\n"), std::string::npos);
        } else {
            if (c.dangling) {
                EXPECT_NE(access(victim.c_str(), F_OK), 0) << "a dangling link got its target made";
            } else {
                EXPECT_EQ(slurp(victim), "rekord 9 12 0 77 Victim\n");
            }
            EXPECT_TRUE(save_due(SAVED_RESULTS));
            int phrase, age;
            const char* name;
            ASSERT_TRUE(save_notice(0, &phrase, &name, &age));
            EXPECT_EQ(phrase, PHRASE_NOT_SAVED_NO_PERMISSION);
        }
        read_results("");
        ASSERT_EQ(system(("rm -rf '" + data + "'").c_str()), 0);
    }
}

// Something that is not a regular file in a data file's place (a FIFO, here
// also through a link) is never opened, not even for a moment.
TEST_F(SaveFaults, NothingButARegularFileIsOpened) {
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink(fifo.c_str(), (dir + "/resultater.txt").c_str()), 0);
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);
    DataReader reader;
    EXPECT_FALSE(data_open(&reader, fifo.c_str()));
    data_close(&reader);
    read_results((dir + "/resultater.txt").c_str());
    set_settings_path(fifo.c_str());
    read_settings();
    load_kept(fifo.c_str());
    char events[4096];
    EXPECT_LT(read(watch, events, sizeof events), 0) << "the FIFO was opened";
    close(watch);
}

// Numbers from the files are held within what the game can use: a mascot
// far off the map stands at its edge (it would overflow the integers it is
// drawn at), a negative time shows as nothing and is kept, a kept clock past
// its bound is kept at the bound.
TEST_F(SaveFaults, NumbersFromFilesAreBounded) {
    const std::string path = dir + "/resultater.txt";
    struct Case { const char* line; float x, y; };
    const Case cases[] = {
        {"pibo 1e30 -1e30\n", 1000, 0},
        {"pibo -3e38 3e38\n", 0, 736},
        {"pibo 612.6 480.2\n", 612.6f, 480.2f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(put(path, std::string("rekord 2 12 0 -60 Neg\n") + c.line));
        read_results(path.c_str());
        float x, y;
        ASSERT_TRUE(results_mascot(&x, &y));
        EXPECT_FLOAT_EQ(x, c.x) << c.line;
        EXPECT_FLOAT_EQ(y, c.y) << c.line;
        set_map_mascot_position(x, y);
        draw_map_screen();   // the sanitizer build checks every conversion
    }
    char text[32] = "x";
    format_ticks(-60, text, sizeof text);
    EXPECT_STREQ(text, "");
    format_ticks(3660, text, sizeof text);
    EXPECT_STREQ(text, "1:01");
    EXPECT_TRUE(write_results());
    EXPECT_NE(slurp(path).find("rekord 2 12 0 -60 Neg\n"), std::string::npos) << "the line was not kept";

    const std::string kept = dir + "/puslespil.txt";
    read_kept(kept.c_str());
    std::srand(3);
    start(KRONBORG, 12);
    puzzle_for_tests().moved = 1;
    puzzle_for_tests().elapsed_ticks = MAX_KEPT_TICKS + 1000;
    keep_puzzle();
    EXPECT_EQ(slurp(kept).rfind("puslespil 5 12 " + std::to_string(MAX_KEPT_TICKS) + "\n", 0), 0u)
        << slurp(kept).substr(0, 40);
}

}  // namespace
