// Best times: the results file, ranking, insertion and name sanitizing.
#include "app/loop.h"
#include "app/name_entry.h"
#include "data/data_file.h"
#include "data/results.h"
#include "screens/map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class Results : public ::testing::Test {
protected:
    std::string dir, path;
    void SetUp() override {
        char tmpl[] = "/tmp/tavlio_results_XXXXXX";
        dir = mkdtemp(tmpl);
        path = dir + "/resultater.txt";
        set_results_mascot(640, 470);
    }
    void TearDown() override {
        set_atomic_write_fault(false);
        read_results("");
        std::string cmd = "rm -rf " + dir;
        (void)!system(cmd.c_str());
    }
    void load(const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        read_results(path.c_str());
    }
    std::string file() {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    const BestEntry& at(int place, int count, int rank) { return best_entries(place, piece_count_index(count))[rank]; }
};

struct LoadCase {
    const char* what;
    std::string file;
    int place, count, rank, time;
    const char* name;
};

TEST_F(Results, ReadingLines) {
    const LoadCase cases[] = {
        {"full record", "rekord 3 24 0 5000 Ane\n", 3, 24, 0, 5000, "Ane"},
        {"record without a name", "rekord 3 24 0 5000\n", 3, 24, 0, 5000, "Pibo"},
        {"name with blanks, leading ones lost", "rekord 1 48 2 99   Ole  Bo \n", 1, 48, 2, 99, "Ole  Bo "},
        {"name cut at 15 bytes", "rekord 0 12 0 7 abcdefghijklmnopqrs\n", 0, 12, 0, 7, "abcdefghijklmno"},
        {"30 pieces filed under 12", "rekord 5 30 1 4000 X\n", 5, 12, 1, 4000, "X"},
        {"later line replaces", "rekord 2 96 4 10 A\nrekord 2 96 4 20 B\n", 2, 96, 4, 20, "B"},
        {"sted fills an empty rank 0", "sted 7 150 3333\n", 7, 150, 0, 3333, "Pibo"},
        {"sted leaves a taken rank 0", "rekord 7 150 0 100 Kim\nsted 7 150 3333\n", 7, 150, 0, 100, "Kim"},
        {"place out of range ignored", "rekord 50 12 0 100 Z\nrekord -1 12 0 100 Z\n", 49, 12, 0, 0, ""},
        {"rank out of range ignored", "rekord 0 12 5 100 Z\n", 0, 12, 4, 0, ""},
        {"absurd numbers ignored", "rekord 99999999999999999999 12 0 1 Z\nrekord 0 12 99999999999 1 Z\n", 0, 12, 0, 0,
         ""},
        {"huge time kept within int", "rekord 4 12 0 99999999999999 Z\n", 4, 12, 0, 2147483647, "Z"},
        // Numbers that a 32-bit read would wrap into range are out of range.
        {"place 2^32 is not place 0", "rekord 4294967296 12 0 100 W\n", 0, 12, 0, 0, ""},
        {"rank 2^32 + 1 is not rank 1", "rekord 0 12 4294967297 100 W\n", 0, 12, 1, 0, ""},
        {"negative time taken as read", "rekord 8 48 3 -99999999999 N\n", 8, 48, 3, -2147483647 - 1, "N"},
        {"sted time past int", "sted 9 96 4294967296\n", 9, 96, 0, 2147483647, "Pibo"},
        {"control bytes are dropped from the name", "rekord 5 12 1 500 \x01\x1b[31m\r\n", 5, 12, 1, 500, "[31m"},
        {"a CRLF line's CR is no part of the name", "rekord 5 12 2 600 Karen\r\n", 5, 12, 2, 600, "Karen"},
        {"a long name is cut at a character", "rekord 5 12 3 700 abcdefghijklmnø\n", 5, 12, 3, 700,
         "abcdefghijklmn"},
        {"NUL ends the line's text", std::string("rekord 6 12 0 9 Ab\0cd\nrekord 6 12 1 8 Z\n", 40), 6, 12, 0, 9, "Ab"},
    };
    for (const LoadCase& c : cases) {
        load(c.file);
        const BestEntry& e = at(c.place, c.count, c.rank);
        EXPECT_EQ(e.time, c.time) << c.what;
        EXPECT_STREQ(e.name, c.name) << c.what;
    }
}

TEST_F(Results, MascotPositionIsReadAndWrittenRounded) {
    load("pibo 612.6 480.2\n");
    float x = 0, y = 0;
    EXPECT_TRUE(results_mascot(&x, &y));
    EXPECT_FLOAT_EQ(x, 612.6f);
    EXPECT_FLOAT_EQ(y, 480.2f);
    write_results();
    EXPECT_EQ(file(), "pibo 613 480\n");
    load("pibo nan 5\npibo inf inf\n");
    EXPECT_FALSE(results_mascot(&x, &y)) << "a position that is not finite is ignored";
    EXPECT_FLOAT_EQ(x, 612.6f);
    // The game puts the mascot where the file keeps it, and a file without a
    // position leaves it where it stands.
    set_map_mascot_position(10, 20);
    std::ofstream(path, std::ios::binary) << "pibo 300 400\n";
    load_results(path.c_str());
    EXPECT_FLOAT_EQ(map_mascot_x(), 300);
    EXPECT_FLOAT_EQ(map_mascot_y(), 400);
    std::ofstream(path, std::ios::binary) << "rekord 1 12 0 50 A\n";
    load_results(path.c_str());
    EXPECT_FLOAT_EQ(map_mascot_x(), 300);
}

TEST_F(Results, FileIsWrittenInOrderWithoutEmptyEntries) {
    load("rekord 9 150 1 300 B\nrekord 9 150 0 200 A\nrekord 0 24 0 50 C\nrekord 9 12 0 70 D\n");
    write_results();
    EXPECT_EQ(file(),
              "rekord 0 24 0 50 C\nrekord 9 12 0 70 D\nrekord 9 150 0 200 A\nrekord 9 150 1 300 B\npibo 640 470\n");
}

TEST_F(Results, Ranking) {
    read_results(path.c_str());
    EXPECT_EQ(best_time_rank(0, 12, 3600), 0) << "an empty list takes rank 0";
    for (int k = 0; k < 5; ++k) insert_best_time(0, 12, 3600, "Kim");
    EXPECT_EQ(best_time_rank(0, 12, 3600), -1) << "an equal time ranks below those already there";
    EXPECT_EQ(insert_best_time(0, 12, 3600, "Ib"), -1);
    EXPECT_EQ(insert_best_time(0, 12, 3599, "Ib"), 0);
    EXPECT_EQ(at(0, 12, 0).time, 3599);
    for (int k = 1; k < 5; ++k) EXPECT_EQ(at(0, 12, k).time, 3600);
}

TEST_F(Results, InsertShiftsAcrossAGap) {
    load("rekord 1 24 0 100 A\nrekord 1 24 2 300 C\n");
    EXPECT_EQ(insert_best_time(1, 24, 200, "B"), 1);
    EXPECT_EQ(at(1, 24, 1).time, 200);
    EXPECT_EQ(at(1, 24, 2).time, 0) << "the empty rank 1 moved down";
    EXPECT_EQ(at(1, 24, 3).time, 300);
    EXPECT_STREQ(at(1, 24, 3).name, "C");
}

TEST_F(Results, MissingOrEmptyNameIsPibo) {
    read_results(path.c_str());
    insert_best_time(2, 48, 10, nullptr);
    insert_best_time(2, 48, 20, "");
    EXPECT_STREQ(at(2, 48, 0).name, "Pibo");
    EXPECT_STREQ(at(2, 48, 1).name, "Pibo");
}

TEST_F(Results, FailedWriteKeepsTheOldFile) {
    load("rekord 0 12 0 100 A\n");
    write_results();
    std::string before = file();
    set_atomic_write_fault(true);
    insert_best_time(0, 12, 50, "B");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(at(0, 12, 0).time, 50) << "the table in memory is unaffected";
}

TEST_F(Results, NoPathWritesNothing) {
    read_results("");
    insert_best_time(0, 12, 50, "B");
    EXPECT_EQ(at(0, 12, 0).time, 50);
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(Results, LongLinesAndBinaryBytesAreHarmless) {
    std::string junk = std::string(3 << 20, 'r') + "\n" + std::string("\0\xff\x80rekord", 10) +
                       "\nrekord 6 96 0 42 Ok\n" + std::string(1000, 'x') + "rekord 6 96 1 43 Tail";
    load(junk);
    EXPECT_EQ(at(6, 96, 0).time, 42);
}

TEST_F(Results, FifteenBytesOfNameRoundTripCutAtAWholeCharacter) {
    struct Case { const char* name; const char* stored; };
    const Case cases[] = {
        {"山田花子桜", "山田花子桜"},                     // exactly 15 bytes
        {"山田花子桜花", "山田花子桜"},                    // 18: five characters kept
        {"Karen Blixen", "Karen Blixen"},
        {"Ελένη Παπαδοπούλου", "Ελένη Πα"},            // eight letters and a blank
        {"WWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWW"},
    };
    for (const Case& c : cases) {
        load("");
        insert_best_time(4, 12, 100, c.name);
        EXPECT_STREQ(at(4, 12, 0).name, c.stored);
        const std::string line = "rekord 4 12 0 100 " + std::string(c.stored) + "\n";
        EXPECT_EQ(file().substr(0, line.size()), line);
        read_results(path.c_str());
        EXPECT_STREQ(at(4, 12, 0).name, c.stored) << "read back whole";
    }
}

// Names from files and typing: control bytes dropped (a CRLF file's CR
// among them), a character cut by the 15-byte limit removed whole.
TEST(NameCleaning, ControlBytesAndCutCharacters) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"a\nb\rc\td\x7f" "e\x1b", "abcde"},
        {"Karen\r", "Karen"},
        {"Søren", "Søren"},
        {"Åse Øster\xc3", "Åse Øster"},          // two-byte character cut after its first byte
        {"ab\xe6\x97", "ab"},                   // three-byte character cut after two
        {"\xf0\x9f\x90", ""},                   // four-byte character cut after three
        {"日本語", "日本語"},
    };
    for (const Case& c : cases) {
        char name[NAME_SIZE];
        std::snprintf(name, sizeof name, "%s", c.in);
        clean_name(name);
        EXPECT_STREQ(name, c.out) << c.in;
    }
}

}  // namespace
