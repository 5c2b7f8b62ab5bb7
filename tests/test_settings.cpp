// The settings file: reading its two lines, rewriting it whole and safely.
#include "app/atomic_file.h"
#include "app/results.h"
#include "app/settings.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Settings : public ::testing::Test {
protected:
    std::string dir, path;
    void SetUp() override {
        char tmpl[] = "/tmp/tavlio_settings_XXXXXX";
        dir = mkdtemp(tmpl);
        path = dir + "/indstillinger.txt";
        set_settings_path(path.c_str());
        remembered_name()[0] = 0;
    }
    void TearDown() override {
        set_atomic_write_fault(false);
        std::string cmd = "rm -rf " + dir;
        (void)!system(cmd.c_str());
        set_settings_path("");
    }
    void put(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string get() {
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

struct ReadCase {
    const char* what;
    std::string file;
    const char* code;
    const char* name;
};

TEST_F(Settings, ReadCases) {
    const ReadCase cases[] = {
        {"both lines", "sprog de\nnavn Ane\n", "de", "Ane"},
        {"only a name", "navn Bo\n", "", "Bo"},
        {"a later sprog wins", "sprog de\nsprog fr\n", "fr", ""},
        {"name keeps inner and trailing blanks", "navn  Ole  Bole \n", "", " Ole  Bole "},
        {"name cut at 15 bytes", "navn abcdefghijklmnopq\n", "", "abcdefghijklmno"},
        {"cut inside a character", "navn abcdefghijklmnø\n", "", "abcdefghijklmn\xc3"},
        {"capital Navn is not a name", "Navn Kaj\n", "", ""},
        {"navn without a blank", "navnKaj\nnavn\n", "", ""},
        {"no final newline", "sprog sv\nnavn Lis", "sv", "Lis"},
        {"code cut at 15 bytes", "sprog abcdefghijklmnopqrstuvw\n", "abcdefghijklmno", ""},
        {"binary bytes", std::string("\0\xff\x01sprog\0 da\n\x80navn x\n", 21), "", ""},
        {"megabyte line, read in pieces", std::string(1 << 20, 'x') + "\nsprog it\n", "it", ""},
    };
    for (const ReadCase& c : cases) {
        put(c.file);
        remembered_name()[0] = 0;
        read_settings();
        EXPECT_STREQ(settings_language_code(), c.code) << c.what;
        EXPECT_STREQ(remembered_name(), c.name) << c.what;
    }
}

TEST_F(Settings, MissingFileKeepsTheNameAndGivesNoCode) {
    std::snprintf(remembered_name(), NAME_SIZE, "Kim");
    read_settings();
    EXPECT_STREQ(settings_language_code(), "");
    EXPECT_STREQ(remembered_name(), "Kim");
}

TEST_F(Settings, WriteThenReadRoundTrip) {
    set_language(12);
    std::snprintf(remembered_name(), NAME_SIZE, "Åse");
    write_settings();
    EXPECT_EQ(get(), "sprog pt_BR\nnavn Åse\n");
    remembered_name()[0] = 0;
    read_settings();
    EXPECT_STREQ(settings_language_code(), "pt_BR");
    EXPECT_STREQ(remembered_name(), "Åse");

    remembered_name()[0] = 0;
    set_language(0);
    write_settings();
    EXPECT_EQ(get(), "sprog da\n") << "no name line for an empty name";
}

TEST_F(Settings, FailedWriteLeavesTheOldFileWhole) {
    put("sprog fi\nnavn Old\n");
    set_language(6);
    std::snprintf(remembered_name(), NAME_SIZE, "New");
    set_atomic_write_fault(true);
    write_settings();
    EXPECT_EQ(get(), "sprog fi\nnavn Old\n");
    set_atomic_write_fault(false);
    // Nothing is left behind beside it.
    std::string cmd = "test $(ls -A " + dir + " | wc -l) -eq 1";
    EXPECT_EQ(system(cmd.c_str()), 0);
    write_settings();
    EXPECT_EQ(get(), "sprog de\nnavn New\n");
}

TEST_F(Settings, NoPathNoFile) {
    set_settings_path("");
    write_settings();
    read_settings();
    EXPECT_STREQ(settings_language_code(), "");
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(Settings, UnwritableDirectoryIsSkipped) {
    set_settings_path((dir + "/missing/indstillinger.txt").c_str());
    write_settings();   // no crash, nothing made
    struct stat st;
    EXPECT_NE(stat((dir + "/missing").c_str(), &st), 0);
}

}  // namespace
