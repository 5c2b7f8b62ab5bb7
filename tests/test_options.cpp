// Command-line parsing, display scale and data-directory paths.
#include "app/command_line.h"
#include "app/startup.h"
#include "data/data_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The options point into the argument vector, as they point into argv in the
// game, so every vector parsed here is kept until the program ends.
bool parse(std::vector<std::string> args, StartOptions* o) {
    static std::list<std::vector<std::string>> kept;
    kept.push_back(std::move(args));
    std::vector<char*> argv;
    static char program[] = "tavlio";
    argv.push_back(program);
    for (auto& a : kept.back()) argv.push_back(a.data());
    return parse_options((int)argv.size(), argv.data(), o);
}

struct PlaceCase {
    const char* value;
    int place;
};

TEST(Options, DefaultsWithoutArguments) {
    StartOptions o;
    ASSERT_TRUE(parse({}, &o));
    EXPECT_EQ(o.test_place, 0);
    EXPECT_EQ(o.test_piece_count, 12);
    EXPECT_FALSE(o.bot);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_EQ(o.scale, 0);
    EXPECT_EQ(o.test_frames, 0);
    EXPECT_STREQ(o.output_dir, ".");
    EXPECT_EQ(o.title_picture, nullptr);
    EXPECT_EQ(o.map_picture, nullptr);
    EXPECT_EQ(o.language_code, nullptr);
}

TEST(Options, PlaceNumbersCountFromOne) {
    const PlaceCase cases[] = {
        {"1", 0},   {"50", 49}, {"0", 0},         {"51", 0},          {"x", 0},   {"-3", 0},
        {" 7", 6},  {"+7", 6},  {"12abc", 11},    {"99999999999999999999", 0},
        {"-99999999999999999999", 0}, {"-2147483648", 0},
    };
    for (const PlaceCase& c : cases) {
        StartOptions o;
        ASSERT_TRUE(parse({"--sted", c.value}, &o)) << c.value;
        EXPECT_EQ(o.test_place, c.place) << c.value;
    }
}

TEST(Options, ValuesAndFlags) {
    StartOptions o;
    ASSERT_TRUE(parse({"--brikker", "150", "--bot", "--fuldskaerm", "--skala", "3", "--test", "20000", "--ud",
                       "/tmp/out", "--titelbillede", "t.bmp", "--kortbillede", "k.bmp", "--sprog", "pt_BR"},
                      &o));
    EXPECT_EQ(o.test_piece_count, 150);
    EXPECT_TRUE(o.bot);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.test_frames, 20000);
    EXPECT_STREQ(o.output_dir, "/tmp/out");
    EXPECT_STREQ(o.title_picture, "t.bmp");
    EXPECT_STREQ(o.map_picture, "k.bmp");
    EXPECT_STREQ(o.language_code, "pt_BR");
}

TEST(Options, LaterOccurrenceWinsAndValuesAreTakenWhateverTheyLookLike) {
    StartOptions o;
    ASSERT_TRUE(parse({"--brikker", "24", "--brikker", "48", "--ud", "--bot"}, &o));
    EXPECT_EQ(o.test_piece_count, 48);
    EXPECT_STREQ(o.output_dir, "--bot");
    EXPECT_FALSE(o.bot);
}

TEST(Options, NumbersPastTheRangeOfIntAreHeldAtItsEnds) {
    StartOptions o;
    ASSERT_TRUE(parse({"--test", "99999999999999999999999", "--brikker", "-99999999999999999999"}, &o));
    EXPECT_EQ(o.test_frames, INT_MAX);
    EXPECT_EQ(o.test_piece_count, INT_MIN);
}

TEST(Options, UnknownArgumentsAndMissingValuesAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--hjaelp"}, {"--ud"}, {"--sted"}, {"--sprog"}, {"--test", "5", "--skala"},
        {"-bot"}, {"--BOT"}, {"--bot=1"}, {""}, {"\xff\xfe"}, {std::string(100000, 'x')},
    };
    for (const auto& args : bad) {
        StartOptions o;
        EXPECT_FALSE(parse(args, &o)) << (args.empty() ? "" : args.back().substr(0, 20));
    }
}

// The one argument may name a picture to open ("Open With"): anything that
// exists, whatever it is (what it holds is found out when it is read); a
// path that names nothing, or a picture beside any other argument, is not
// understood.
TEST(Options, APictureToOpenIsTheOnlyArgument) {
    char dir[] = "/tmp/tavlio_options_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string photo = std::string(dir) + "/photo.jpg";
    FILE* f = std::fopen(photo.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    StartOptions o;
    ASSERT_TRUE(parse({photo}, &o));
    EXPECT_EQ(std::string(o.picture_file), photo);
    EXPECT_EQ(o.test_frames, 0);
    ASSERT_TRUE(parse({dir}, &o));   // a folder: the game says it cannot be read
    EXPECT_EQ(std::string(o.picture_file), dir);
    ASSERT_TRUE(parse({"--bot"}, &o));
    EXPECT_EQ(o.picture_file, nullptr);
    EXPECT_FALSE(parse({photo + ".missing"}, &o));
    EXPECT_FALSE(parse({photo, "--bot"}, &o));
    EXPECT_FALSE(parse({"--fuldskaerm", photo}, &o));
    std::remove(photo.c_str());
    rmdir(dir);
}

TEST(Options, UsageTextNamesTheProgramAsInvoked) {
    char path[] = "/tmp/tavlio_usage_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    fflush(stdout);
    int saved = dup(1);
    dup2(fd, 1);
    print_usage("./bin/tavlio");
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    char buffer[512] = {};
    ASSERT_GT(pread(fd, buffer, sizeof buffer - 1, 0), 0);
    close(fd);
    unlink(path);
    EXPECT_STREQ(buffer,
                 "Tavlio\n\nBrug: ./bin/tavlio [--fuldskaerm] [--skala N] [--sprog "
                 "da|sv|nb|fi|is|en|de|nl|fr|it|es|pt|pt_BR|pl|cs|hu|ro|el|tr|uk|he|ar|fa|ur|hi|bn|th|vi|id|ko|ja|zh]\n");
}

TEST(Options, DisplayScale) {
    struct Case { int option, height; float scale; int width, win_height; };
    const Case cases[] = {
        {0, 1080, 1.0f, 1000, 736}, {0, 1440, 1.4f, 1400, 1030}, {0, 2160, 2.0f, 2000, 1472},
        {0, 1150, 1.0f, 1000, 736}, {0, 1151, 1.4f, 1400, 1030}, {0, 1591, 1.4f, 1400, 1030},
        {0, 1592, 2.0f, 2000, 1472}, {0, -1, 1.0f, 1000, 736},   {3, 720, 3.0f, 3000, 2208},
        {-5, 1440, 1.4f, 1400, 1030}, {1000000, 1080, (float)MAX_SCALE, 1000 * MAX_SCALE, 736 * MAX_SCALE},
    };
    for (const Case& c : cases) {
        float s = choose_display_scale(c.option, c.height);
        EXPECT_EQ(s, c.scale) << c.option << " " << c.height;
        EXPECT_EQ((int)(1000.0f * s), c.width);
        EXPECT_EQ((int)(736.0f * s), c.win_height);
    }
}

// The window is held inside the display's usable area: "--skala 2" on a
// 1400 x 1000 desktop would be 2000 x 1472.
TEST(Options, DisplayScaleFitsTheUsableArea) {
    struct Case { float scale; int usable_w, usable_h; int width, height; };
    const Case cases[] = {
        {2.0f, 1400, 1000, 1358, 1000},   // the height decides
        {2.0f, 1400, 1500, 1400, 1030},   // the width decides
        {2.0f, 1920, 1080, 1467, 1080},
        {1.0f, 1920, 1040, 1000, 736},    // fits: unchanged
        {1.4f, 1400, 1030, 1400, 1030},   // exactly fits
        {1.0f, 1366, 700, 951, 700},      // smaller than the Logical screen
        {4.0f, 0, 0, 4000, 2944},         // bounds unknown: unchanged
        {2.0f, -1, 900, 2000, 1472},
    };
    for (const Case& c : cases) {
        const float s = fit_display_scale(c.scale, c.usable_w, c.usable_h);
        EXPECT_EQ((int)(1000.0f * s), c.width) << c.scale << " in " << c.usable_w << "x" << c.usable_h;
        EXPECT_EQ((int)(736.0f * s), c.height) << c.scale << " in " << c.usable_w << "x" << c.usable_h;
        EXPECT_LE(s, c.scale);
    }
}

// Every path under root, one per line, sorted: what a call left behind.
std::string tree(const std::string& root) {
    std::string cmd = "find '" + root + "' | sort";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// An existing directory under root whose path is exactly length bytes long.
std::string deep_directory(const std::string& root, size_t length) {
    std::string path = root;
    while (path.size() < length) {
        size_t room = length - path.size() - 1;
        // No component of a single byte at the end: keep each 2-200 bytes.
        size_t part = room > 200 ? (room - 200 < 2 ? 198 : 200) : room;
        path += "/" + std::string(part, 'd');
        if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return "";
    }
    return path;
}

TEST(Options, DataDirectoryIsMadeUnderHome) {
    char home[] = "/tmp/tavlio_home_XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    char settings[1024], results[1024];
    EXPECT_TRUE(prepare_data_directory(home, nullptr, settings, results));
    std::string dir = std::string(home) + "/.local/share/tavlio";
    struct stat st;
    EXPECT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(std::string(settings), dir + "/indstillinger.txt");
    EXPECT_EQ(std::string(results), dir + "/resultater.txt");
    // Twice is harmless.
    EXPECT_TRUE(prepare_data_directory(home, nullptr, settings, results));
    EXPECT_EQ(std::string(settings), dir + "/indstillinger.txt");
    std::string cmd = std::string("rm -rf ") + home;
    (void)!system(cmd.c_str());
}

// A HOME too long for the data directory's 899 bytes is no HOME: no cut-off
// path is used, so no stray directory is made and no file lands in one.
TEST(Options, HomeTooLongForTheDataDirectoryMakesNothing) {
    char root[] = "/tmp/tavlio_home_XXXXXX";
    ASSERT_NE(mkdtemp(root), nullptr);
    const std::string suffix = "/.local/share/tavlio";
    struct Case { size_t length; bool used; };
    const Case cases[] = {
        {899 - suffix.size(), true},  // the data directory fills the buffer exactly
        {900 - suffix.size(), false}, {899, false}, {955, false}, {1020, false}, {2000, false},
    };
    for (const Case& c : cases) {
        std::string home = deep_directory(root, c.length);
        ASSERT_EQ(home.size(), c.length);
        std::string before = tree(root);
        char settings[1024] = "x", results[1024] = "x";
        EXPECT_EQ(prepare_data_directory(home.c_str(), nullptr, settings, results), c.used) << c.length;
        if (c.used) {
            EXPECT_EQ(std::string(settings), home + suffix + "/indstillinger.txt");
            EXPECT_EQ(access((home + suffix).c_str(), F_OK), 0);
        } else {
            EXPECT_STREQ(settings, "") << c.length;
            EXPECT_STREQ(results, "") << c.length;
            EXPECT_EQ(tree(root), before) << "a HOME of " << c.length << " bytes made a directory";
        }
    }
    // Far longer than any buffer, and not there at all.
    std::string missing = "/nonexistent/" + std::string(100000, 'h');
    char settings[1024], results[1024];
    EXPECT_FALSE(prepare_data_directory(missing.c_str(), nullptr, settings, results));
    std::string cmd = std::string("rm -rf ") + root;
    (void)!system(cmd.c_str());
}

}  // namespace
