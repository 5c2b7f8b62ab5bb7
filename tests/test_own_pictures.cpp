// The player's own pictures: photos made upright by their EXIF orientation
// and cut to the middle 3:2, bad files refused with the right message and
// nothing written, the stored copy, and an own picture's best time and kept
// puzzle in their own files, surviving a restart and gone with the picture.
#include "app/loop.h"
#include "app/name_entry.h"
#include "app/picture_import.h"
#include "data/kept_puzzles.h"
#include "data/results.h"
#include "draw/assets.h"
#include "draw/own_pictures.h"
#include "draw/picture_file.h"
#include "draw/places.h"
#include "puzzle/internal.h"
#include "screens/gallery.h"
#include "screens/map.h"
#include "text/phrases.h"

#include "tests/test_assets_support.h"
#include "tests/test_file_support.h"
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        canvas = new Canvas;
        load_assets(canvas->renderer);
    }
    void TearDown() override {
        release_puzzle();
        delete canvas;
        SDL_Quit();
    }
    static inline Canvas* canvas = nullptr;
};
const ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

constexpr Rgba RED = {220, 30, 30, 255}, GREEN = {30, 200, 40, 255}, BLUE = {30, 40, 220, 255},
               WHITE = {250, 250, 250, 255}, BLACK = {0, 0, 0, 255};

// The stored pixel that shows at upright (x, y) of a w x h stored picture
// with EXIF orientation o, as the orientation tag defines it.
void stored_of_upright(int o, int w, int h, int x, int y, int* sx, int* sy) {
    switch (o) {
    case 1: *sx = x; *sy = y; break;
    case 2: *sx = w - 1 - x; *sy = y; break;               // mirrored
    case 3: *sx = w - 1 - x; *sy = h - 1 - y; break;       // turned half round
    case 4: *sx = x; *sy = h - 1 - y; break;               // upside down mirrored
    case 5: *sx = y; *sy = x; break;                       // transposed
    case 6: *sx = y; *sy = h - 1 - x; break;               // shown turned clockwise
    case 7: *sx = w - 1 - y; *sy = h - 1 - x; break;       // transversed
    default: *sx = w - 1 - y; *sy = x; break;              // 8: shown turned anticlockwise
    }
}

// An upright 3:2 picture of four quarters, stored as a camera would for
// orientation o.
Picture stored_quarters(int o, int uw, int uh) {
    const bool turned = o >= 5;
    Picture stored(turned ? uh : uw, turned ? uw : uh);
    for (int y = 0; y < uh; ++y)
        for (int x = 0; x < uw; ++x) {
            const Rgba c = y < uh / 2 ? (x < uw / 2 ? RED : GREEN) : (x < uw / 2 ? BLUE : WHITE);
            int sx, sy;
            stored_of_upright(o, stored.w, stored.h, x, y, &sx, &sy);
            stored.set(sx, sy, c);
        }
    return stored;
}

// A JPEG with an EXIF block after its start marker: the orientation tag in
// the first IFD, in Intel or Motorola byte order.
std::vector<unsigned char> with_exif(std::vector<unsigned char> jpeg, int orientation, bool big_endian) {
    auto u16 = [&](std::vector<unsigned char>& v, unsigned x) {
        if (big_endian) v.insert(v.end(), {(unsigned char)(x >> 8), (unsigned char)x});
        else v.insert(v.end(), {(unsigned char)x, (unsigned char)(x >> 8)});
    };
    auto u32 = [&](std::vector<unsigned char>& v, unsigned long x) {
        if (big_endian) {
            u16(v, (unsigned)(x >> 16));
            u16(v, (unsigned)(x & 0xFFFF));
        } else {
            u16(v, (unsigned)(x & 0xFFFF));
            u16(v, (unsigned)(x >> 16));
        }
    };
    std::vector<unsigned char> tiff;
    tiff.push_back(big_endian ? 'M' : 'I');
    tiff.push_back(big_endian ? 'M' : 'I');
    u16(tiff, 42);
    u32(tiff, 8);
    u16(tiff, 2);   // two entries: a resolution unit first, then the orientation
    u16(tiff, 0x0128); u16(tiff, 3); u32(tiff, 1); u16(tiff, 2); u16(tiff, 0);
    u16(tiff, 0x0112); u16(tiff, 3); u32(tiff, 1); u16(tiff, (unsigned)orientation); u16(tiff, 0);
    u32(tiff, 0);
    std::vector<unsigned char> app1 = {0xFF, 0xE1};
    const size_t length = 2 + 6 + tiff.size();
    app1.push_back((unsigned char)(length >> 8));
    app1.push_back((unsigned char)length);
    app1.insert(app1.end(), {'E', 'x', 'i', 'f', 0, 0});
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
    return jpeg;
}

Rgba at(const std::vector<unsigned char>& rgba, int x, int y) {
    const unsigned char* p = rgba.data() + ((size_t)y * PUZZLE_PICTURE_W + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The puzzle picture of file bytes; PICTURE_OK expected.
std::vector<unsigned char> puzzle_picture(const std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> out(PUZZLE_PICTURE_BYTES);
    EXPECT_EQ(make_puzzle_picture(bytes.data(), bytes.size(), out.data()), PICTURE_OK);
    return out;
}

// The four quarters of the puzzle picture, well inside each.
void expect_quarters(const std::vector<unsigned char>& out) {
    EXPECT_TRUE(near(at(out, 240, 160), RED, 24)) << at(out, 240, 160);
    EXPECT_TRUE(near(at(out, 720, 160), GREEN, 24)) << at(out, 720, 160);
    EXPECT_TRUE(near(at(out, 240, 480), BLUE, 24)) << at(out, 240, 480);
    EXPECT_TRUE(near(at(out, 720, 480), WHITE, 24)) << at(out, 720, 480);
}

TEST(PictureFile, PhotosComeOutUprightForEveryOrientation) {
    for (int o = 1; o <= 8; ++o)
        for (bool big : {false, true}) {
            SCOPED_TRACE(testing::Message() << "orientation " << o << (big ? " big-endian" : " little-endian"));
            const std::vector<unsigned char> jpeg = with_exif(encode_jpg(stored_quarters(o, 300, 200), 95), o, big);
            EXPECT_EQ(jpeg_orientation(jpeg.data(), jpeg.size()), o);
            expect_quarters(puzzle_picture(jpeg));
        }
    // A PNG has no orientation and is taken as it is.
    expect_quarters(puzzle_picture(encode_png(stored_quarters(1, 1200, 800))));
}

// Pictures of other shapes lose equal strips on both sides of the long way:
// bands of black, green, black across it leave green alone when the bands
// are exactly what the middle 3:2 cuts off.
TEST(PictureFile, OtherShapesKeepTheirMiddleThreeByTwo) {
    struct Shape {
        const char* name;
        int w, h;
        int orientation;
    };
    const Shape shapes[] = {
        {"wide 3:1", 600, 200, 1},
        {"tall 1:3", 200, 600, 1},
        {"a portrait photo taken turned (orientation 6)", 600, 400, 6},
        {"a square", 480, 480, 1},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        const bool turned = s.orientation >= 5;
        const int uw = turned ? s.h : s.w, uh = turned ? s.w : s.h;   // upright
        // The middle 3:2 of the upright picture is green, the rest black.
        int cw = uw, ch = uh;
        if (uw * 2 > uh * 3) cw = (uh * 3 + 1) / 2;
        else ch = (uw * 2 + 1) / 3;
        const int cx = (uw - cw) / 2, cy = (uh - ch) / 2;
        Picture stored(s.w, s.h, BLACK);
        for (int y = cy; y < cy + ch; ++y)
            for (int x = cx; x < cx + cw; ++x) {
                int sx, sy;
                stored_of_upright(s.orientation, s.w, s.h, x, y, &sx, &sy);
                stored.set(sx, sy, GREEN);
            }
        const std::vector<unsigned char> bytes =
            s.orientation == 1 ? encode_png(stored) : with_exif(encode_jpg(stored, 95), s.orientation, false);
        const std::vector<unsigned char> out = puzzle_picture(bytes);
        for (auto [x, y] : {std::pair{4, 4}, {955, 4}, {4, 635}, {955, 635}, {480, 320}})
            EXPECT_TRUE(near(at(out, x, y), GREEN, 40)) << x << "," << y << " " << at(out, x, y);
    }
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/tavlio_own_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string file(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::string path = dir_ + "/" + name;
        EXPECT_TRUE(put(path, std::string(bytes.begin(), bytes.end())));
        return path;
    }
    std::string dir_;
};

using PictureErrors = TempDir;

// Every kind of bad input gives its message, quickly (a FIFO never blocks).
TEST_F(PictureErrors, BadFilesGetTheirMessage) {
    const std::vector<unsigned char> jpeg = encode_jpg(stored_quarters(1, 300, 200));
    const std::vector<unsigned char> png = encode_png(stored_quarters(1, 300, 200));
    // A PNG header that claims 30000 x 30000 pixels: refused before decoding.
    std::vector<unsigned char> huge = png;
    for (int i = 0; i < 2; ++i) {
        unsigned char* dim = huge.data() + 16 + 4 * i;
        dim[0] = 0; dim[1] = 0; dim[2] = 0x75; dim[3] = 0x30;
    }
    std::vector<unsigned char> many = png;   // 9000 x 6000: 54 megapixels
    many[16 + 2] = 0x23; many[16 + 3] = 0x28; many[20 + 2] = 0x17; many[20 + 3] = 0x70;
    const std::string text = "not a picture at all\n";
    mkfifo((dir_ + "/fifo").c_str(), 0600);
    mkdir((dir_ + "/folder").c_str(), 0700);
    symlink("/dev/zero", (dir_ + "/device").c_str());
    symlink((dir_ + "/nowhere").c_str(), (dir_ + "/dangling").c_str());
    // Beyond the byte bound without a byte written (a sparse file).
    const std::string big = dir_ + "/big.jpg";
    int fd = open(big.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, PICTURE_FILE_LIMIT + 1), 0);
    close(fd);

    struct Case {
        const char* name;
        std::string path;
        PictureError want;
    };
    const Case cases[] = {
        {"a text file", file("text.jpg", std::vector<unsigned char>(text.begin(), text.end())), PICTURE_NOT_A_PICTURE},
        {"an empty file", file("empty.png", {}), PICTURE_NOT_A_PICTURE},
        {"a JPEG cut in half", file("half.jpg", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)),
         PICTURE_NOT_A_PICTURE},
        {"a JPEG without its end", file("end.jpg", std::vector<unsigned char>(jpeg.begin(), jpeg.end() - 2)),
         PICTURE_NOT_A_PICTURE},
        {"a PNG cut short", file("short.png", std::vector<unsigned char>(png.begin(), png.begin() + png.size() - 20)),
         PICTURE_NOT_A_PICTURE},
        {"a PNG claiming a huge size", file("huge.png", huge), PICTURE_TOO_LARGE},
        {"a PNG over the pixel bound", file("many.png", many), PICTURE_TOO_LARGE},
        {"a file over the byte bound", big, PICTURE_TOO_LARGE},
        {"a directory", dir_ + "/folder", PICTURE_UNREADABLE},
        {"a FIFO", dir_ + "/fifo", PICTURE_UNREADABLE},
        {"a link to a device", dir_ + "/device", PICTURE_UNREADABLE},
        {"a dangling link", dir_ + "/dangling", PICTURE_UNREADABLE},
        {"a missing file", dir_ + "/missing.jpg", PICTURE_UNREADABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char* data = nullptr;
        size_t size = 0;
        PictureError e = read_picture_file(c.path.c_str(), &data, &size);
        if (e == PICTURE_OK) {
            std::vector<unsigned char> out(PUZZLE_PICTURE_BYTES);
            e = make_puzzle_picture(data, size, out.data());
        }
        std::free(data);
        EXPECT_EQ(e, c.want);
    }
    // A file the player may not read (as root every file can be read).
    if (geteuid() != 0) {
        const std::string locked = file("locked.jpg", jpeg);
        chmod(locked.c_str(), 0);
        unsigned char* data = nullptr;
        size_t size = 0;
        EXPECT_EQ(read_picture_file(locked.c_str(), &data, &size), PICTURE_UNREADABLE);
        std::free(data);
    }
}

// The game with a data directory of its own: own pictures, their best times
// and kept puzzles, as start-up sets them up; restart() reads them afresh.
class OwnPictures : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        loop_init(nullptr, false);
        read_results((dir_ + "/resultater.txt").c_str());
        read_kept((dir_ + "/puslespil.txt").c_str());
        restart();
        set_game_state(STATE_MAP);
        while (map_escape()) {
        }
    }
    void TearDown() override {
        release_puzzle();
        if (name_entry_active()) finish_name_entry();
        open_own_pictures("");
        read_own_results("");
        read_own_kept("");
        read_kept("");
        read_results("");
        TempDir::TearDown();
    }
    void restart() {
        open_own_pictures((dir_ + "/egne_billeder").c_str());
        read_own_results((dir_ + "/egne_resultater.txt").c_str());
        read_own_kept((dir_ + "/egne_puslespil.txt").c_str());
    }
    // Brings a picture in as a drop does and waits for it, however long the
    // decoding takes (a sanitizer build is slow); its place number.
    int import(const std::string& path) {
        request_picture_import(path.c_str());
        int taken = -1;
        while (taken < 0 && picture_import_busy()) {
            taken = poll_picture_import();
            if (taken < 0) SDL_Delay(1);
        }
        show_taken_picture(taken);
        return taken;
    }
    void start(int place, int count) {
        set_game_state(STATE_MAP);
        map_preselect(place, count);
        for (int i = 0; i < 200 && game_state() != STATE_PUZZLE; ++i) fixed_step();
        ASSERT_EQ(game_state(), STATE_PUZZLE);
    }
};

TEST_F(OwnPictures, ADroppedPictureIsStoredAndItsPanelOpens) {
    Picture original = stored_quarters(6, 600, 400);
    const std::string path = file("photo.jpg", with_exif(encode_jpg(original, 95), 6, true));
    const int place = import(path);
    ASSERT_EQ(place, own_place(0));
    EXPECT_EQ(own_picture_count(), 1);
    EXPECT_EQ(map_open_panel(), place);
    EXPECT_EQ(picture_notice_phrase(), -1);
    // The copy: a 960 x 640 JPEG in the pictures' directory, upright.
    EXPECT_EQ(entries(dir_ + "/egne_billeder"), std::vector<std::string>{"billede_0001.jpg"});
    unsigned char* copy = decode_place_picture(place);
    ASSERT_NE(copy, nullptr);
    expect_quarters(std::vector<unsigned char>(copy, copy + PUZZLE_PICTURE_BYTES));
    std::free(copy);
    // The original may go: the copy stays.
    std::remove(path.c_str());
    restart();
    EXPECT_EQ(own_picture_number(0), 1);
    // A second one takes the next number and slot; nothing lands anywhere
    // else in the data directory.
    EXPECT_EQ(import(file("second.png", encode_png(stored_quarters(1, 90, 60)))), own_place(1));
    EXPECT_EQ(entries(dir_ + "/egne_billeder"), (std::vector<std::string>{"billede_0001.jpg", "billede_0002.jpg"}));
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"egne_billeder", "second.png"}));
}

TEST_F(OwnPictures, BadDropsGetAMessageAndNothingElse) {
    mkfifo((dir_ + "/fifo.jpg").c_str(), 0600);
    const std::vector<unsigned char> jpeg = encode_jpg(stored_quarters(1, 300, 200));
    const std::string half = file("half.jpg", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2));
    const std::string text = file("notes.png", {'h', 'i', '\n'});
    const std::pair<std::string, int> drops[] = {{half, PHRASE_NOT_A_PICTURE}, {text, PHRASE_NOT_A_PICTURE},
                                                  {dir_ + "/fifo.jpg", PHRASE_FILE_UNREADABLE}, {dir_, PHRASE_FILE_UNREADABLE}};
    for (const auto& [path, phrase] : drops) {
        SCOPED_TRACE(path);
        EXPECT_EQ(import(path), -1);
        EXPECT_EQ(picture_notice_phrase(), phrase);
        EXPECT_EQ(map_open_panel(), -1);
    }
    EXPECT_EQ(own_picture_count(), 0);
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"fifo.jpg", "half.jpg", "notes.png"}));
}

TEST_F(OwnPictures, NoMoreThanTheMostKept) {
    const std::string path = file("photo.png", encode_png(stored_quarters(1, 30, 20)));
    for (int i = 0; i < OWN_PICTURES; ++i) ASSERT_EQ(import(path), own_place(i)) << i;
    EXPECT_EQ(import(path), -1);
    EXPECT_EQ(picture_notice_phrase(), PHRASE_NO_ROOM_FOR_PICTURES);
    EXPECT_EQ(entries(dir_ + "/egne_billeder").size(), (size_t)OWN_PICTURES);
    // Removing one makes room; its number is not given again.
    remove_picture(7);
    EXPECT_EQ(import(path), own_place(7));
    EXPECT_EQ(own_picture_number(7), OWN_PICTURES + 1);
}

// A finished own-picture puzzle's time and a kept one live in their own
// files, survive a restart, and go with the picture.
TEST_F(OwnPictures, RecordAndKeptPuzzleSurviveARestart) {
    const int place = import(file("photo.jpg", encode_jpg(stored_quarters(1, 300, 200))));
    ASSERT_EQ(place, own_place(0));
    // A kept puzzle: 24 pieces shuffled, then left after a while, and kept
    // while played as well.
    std::srand(5);
    start(place, 24);
    puzzle_command(4);
    for (int i = 0; i < 400; ++i) fixed_step();
    EXPECT_EQ(slurp(dir_ + "/egne_puslespil.txt").rfind("puslespil 1 24 ", 0), 0u);
    KeptPuzzle left;
    ASSERT_TRUE(snapshot_puzzle(&left));
    back_to_map();
    // A finished one: 12 pieces, every piece locked by the automatic player.
    start(place, 12);
    for (int i = 0; i < 5000 && !puzzle_completed(); ++i) {
        auto_player_step();
        fixed_step();
    }
    ASSERT_TRUE(puzzle_completed());
    const int time = puzzle_time();
    fixed_step();
    ASSERT_TRUE(name_entry_active());
    std::snprintf(name_buffer(), 16, "Ada");
    finish_name_entry();
    EXPECT_EQ(map_open_panel(), place);   // the same list and highlight as a place

    const std::string own_results = slurp(dir_ + "/egne_resultater.txt");
    EXPECT_EQ(own_results, "rekord 1 12 0 " + std::to_string(time) + " Ada\n");
    EXPECT_EQ(slurp(dir_ + "/egne_puslespil.txt").rfind("puslespil 1 24 ", 0), 0u);
    // The places' files know nothing of it.
    EXPECT_EQ(slurp(dir_ + "/resultater.txt").find("rekord"), std::string::npos);
    EXPECT_EQ(slurp(dir_ + "/puslespil.txt"), "");

    read_own_results("");
    read_own_kept("");
    restart();
    EXPECT_EQ(best_entries(place, 0)[0].time, time);
    EXPECT_STREQ(best_entries(place, 0)[0].name, "Ada");
    const KeptPuzzle* kept = kept_puzzle(place, 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::memcmp(kept->pieces, left.pieces, sizeof(KeptPiece) * 24), 0);
    // Resumed: the very pieces where they lay.
    start(place, 24);
    KeptPuzzle resumed;
    ASSERT_TRUE(snapshot_puzzle(&resumed));
    EXPECT_EQ(std::memcmp(resumed.pieces, left.pieces, sizeof(KeptPiece) * 24), 0);
    back_to_map();

    remove_picture(own_slot(place));
    EXPECT_EQ(own_picture_count(), 0);
    EXPECT_EQ(entries(dir_ + "/egne_billeder"), std::vector<std::string>{});
    EXPECT_EQ(slurp(dir_ + "/egne_resultater.txt"), "");
    EXPECT_EQ(slurp(dir_ + "/egne_puslespil.txt"), "");
    EXPECT_EQ(best_entries(place, 0)[0].time, 0);
    EXPECT_EQ(kept_puzzle(place, 1), nullptr);
}

// Lines another copy of the game wrote for a picture it brought in are kept
// when this copy rewrites the file; lines of pictures that are gone are not.
TEST_F(OwnPictures, RewritesKeepOtherCopiesPictures) {
    const int place = import(file("photo.png", encode_png(stored_quarters(1, 30, 20))));
    ASSERT_EQ(place, own_place(0));
    // Another copy stored picture 2 and a time for it; a time for a picture
    // 9 that no longer exists is in the file too.
    ASSERT_TRUE(put(dir_ + "/egne_billeder/billede_0002.jpg", slurp(dir_ + "/egne_billeder/billede_0001.jpg")));
    ASSERT_TRUE(put(dir_ + "/egne_resultater.txt", "rekord 2 48 0 7000 Bo\nrekord 9 12 0 100 Gone\n"));
    insert_best_time(place, 12, 4000, "Ada");
    EXPECT_EQ(slurp(dir_ + "/egne_resultater.txt"), "rekord 1 12 0 4000 Ada\nrekord 2 48 0 7000 Bo\n");
    EXPECT_EQ(best_entries(own_place(1), 2)[0].time, 7000);
}

// The small pictures belong to the renderer they were made on: on another
// one the frame on the map shows the picture all the same, and again on the
// first once the other is gone with its textures.
TEST_F(OwnPictures, TheFrameShowsThePictureOnANewRenderer) {
    ASSERT_EQ(import(file("red.png", encode_png(Picture(300, 200, RED)))), own_place(0));
    auto frame_face = [](Canvas& canvas) {
        canvas.clear(BLACK);
        own_thumbnails_next_frame();
        draw_own_frame(false);
        return canvas.at((int)OWN_FRAME_X, (int)OWN_FRAME_Y);
    };
    {
        Canvas other;
        load_assets(other.renderer);
        EXPECT_TRUE(near(frame_face(other), RED, 24)) << frame_face(other);
        reset_picture_cache();
        map_forget_thumbnails();
    }
    Canvas& canvas = *Environment::canvas;
    load_assets(canvas.renderer);
    EXPECT_TRUE(near(frame_face(canvas), RED, 24)) << frame_face(canvas);
}

// "Remove the picture" waits for the panel to settle as the count buttons
// do: with the pointer resting on it as the panel opens (a picture just
// brought in, a double-click) it neither lights nor arms; it does once the
// pointer moved, or after the double-click time.
TEST_F(OwnPictures, RemoveWaitsForThePointerOrTheDoubleClickTime) {
    const int place = import(file("photo.png", encode_png(stored_quarters(1, 30, 20))));
    ASSERT_EQ(place, own_place(0));
    const int x = 270, y = 600;
    ASSERT_TRUE(over_remove_button(x, y));
    constexpr Rgba IDLE = {30, 44, 60, 255}, HOVER = {60, 80, 100, 255}, ARMED = {150, 60, 40, 255};
    Canvas& canvas = *Environment::canvas;
    // The button's face left of its text.
    auto face = [&] {
        canvas.clear(BLACK);
        draw_map_screen();
        return canvas.at(174, 600);
    };
    const struct {
        const char* what;
        int ticks;   // map ticks after the panel opened
        int dx;      // pointer motion before the press
        bool answers;
    } cases[] = {
        {"at once", 0, 0, false},
        {"within the double-click time", 29, 0, false},
        {"after the double-click time", 30, 0, true},
        {"after the pointer moved", 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (map_escape()) {
        }
        map_pointer(0, x, y);
        map_open_place(place);
        ASSERT_EQ(map_open_panel(), place);
        for (int t = 0; t < c.ticks; ++t) map_tick();
        if (c.dx) {
            map_pointer(0, x + c.dx, y);
            map_pointer(0, x, y);
        }
        EXPECT_TRUE(near(face(), c.answers ? HOVER : IDLE, 12)) << face();
        EXPECT_EQ(map_pointer(1, x, y), MAP_NOTHING);
        EXPECT_TRUE(near(face(), c.answers ? ARMED : IDLE, 12)) << face();
        EXPECT_EQ(map_open_panel(), place);
        // Armed, the second press removes; unarmed, it only arms.
        EXPECT_EQ(map_pointer(1, x + 2, y), c.answers ? MAP_REMOVE_PICTURE : MAP_NOTHING);
        disarm_remove_button();
    }
    EXPECT_EQ(own_picture_count(), 1) << "the map removes nothing itself; the loop does";
}

using PictureStore = TempDir;

// The number a stored copy gets: the first from the one asked for, going
// round past the last, that no file or folder holds and no slot of this
// copy has (its file may have been removed by another copy meanwhile).
TEST_F(PictureStore, TheCopyTakesTheFirstFreeNumber) {
    struct Case {
        const char* what;
        std::vector<int> files;
        std::vector<int> taken;
        int first;
        int expected;
    };
    const Case cases[] = {
        {"an empty folder", {}, {}, 1, 1},
        {"numbers held by files", {4, 5}, {}, 4, 6},
        {"numbers of slots without their file", {}, {3, 4}, 3, 5},
        {"past the last number", {9999}, {}, 9999, 1},
        {"a folder in a number's place", {-8}, {}, 8, 9},
    };
    const std::string bytes = "a stored copy";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pictures = dir_ + "/egne_billeder";
        ASSERT_EQ(mkdir(pictures.c_str(), 0700), 0);
        char name[32];
        for (int n : c.files) {
            std::snprintf(name, sizeof name, "/billede_%04d.jpg", n < 0 ? -n : n);
            if (n < 0) {
                ASSERT_EQ(mkdir((pictures + name).c_str(), 0700), 0);
            } else {
                ASSERT_TRUE(put(pictures + name, "another picture"));
            }
        }
        const int got = store_picture_copy(pictures.c_str(), (const unsigned char*)bytes.data(), bytes.size(), c.first,
                                           c.taken.data(), (int)c.taken.size());
        EXPECT_EQ(got, c.expected);
        std::snprintf(name, sizeof name, "/billede_%04d.jpg", c.expected);
        EXPECT_EQ(slurp(pictures + name), bytes);
        for (int n : c.files) {
            if (n < 0) continue;
            std::snprintf(name, sizeof name, "/billede_%04d.jpg", n);
            EXPECT_EQ(slurp(pictures + name), "another picture") << n;
        }
        ASSERT_EQ(std::system(("rm -rf '" + pictures + "'").c_str()), 0);
    }
}

// Two copies of the game storing a picture at the same instant, both
// starting from the same number: each gets a number of its own and its own
// picture under it, none is lost or overwritten, nothing else is left.
TEST_F(PictureStore, TwoCopiesStoringAtOnceGetTwoNumbers) {
    const std::string pictures = dir_ + "/egne_billeder";
    std::vector<std::string> expected;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int first = 2 * round + 1;   // the next number both copies see free
        std::string bytes[2];
        int got[2] = {0, 0};
        for (int k = 0; k < 2; ++k) bytes[k] = std::string(20000 + k * 3000, (char)('a' + k)) + std::to_string(round);
        std::atomic<int> ready{0};
        auto store = [&](int k) {
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            got[k] = store_picture_copy(pictures.c_str(), (const unsigned char*)bytes[k].data(), bytes[k].size(),
                                        first, nullptr, 0);
        };
        std::thread a(store, 0), b(store, 1);
        a.join();
        b.join();
        ASSERT_NE(got[0], 0);
        ASSERT_NE(got[1], 0);
        ASSERT_NE(got[0], got[1]);
        for (int k = 0; k < 2; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "billede_%04d.jpg", got[k]);
            EXPECT_EQ(slurp(pictures + "/" + name), bytes[k]) << name;
            expected.push_back(name);
        }
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(entries(pictures), expected);
    }
}

}  // namespace
