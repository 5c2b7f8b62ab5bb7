// The settings file: reading its two lines, rewriting it whole and safely.
#include "app/name_entry.h"
#include "data/data_file.h"
#include "data/results.h"
#include "data/settings.h"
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
        {"never cut inside a character", "navn abcdefghijklmnø\n", "", "abcdefghijklmn"},
        {"a CRLF file's CR is dropped", "sprog da\r\nnavn Karen\r\n", "da", "Karen"},
        {"a 200-byte name, read in pieces", [] {
             std::string line = "navn ";
             for (int i = 0; i < 100; ++i) line += "ø";
             return line + "\n";
         }(), "", "øøøøøøø"},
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

namespace {

// A rewrite keeps what this run did not read or does not know, and writes
// the music setting once it is known.
struct RewriteCase {
    const char* what;
    std::string before;
    bool read;          // false: a run with "--sprog", which reads nothing
    const char* name;   // the remembered name at the rewrite
    int music;          // what M set (-1: not pressed)
    int language;
    std::string after;
};

TEST_F(Settings, RewriteKeepsWhatTheRunDidNotRead) {
    const std::string long_line = "farve " + std::string(300, 'x') + "\n";
    const RewriteCase cases[] = {
        {"--sprog and L keep the name", "sprog da\nnavn Karen\n", false, "", -1, 5, "sprog en\nnavn Karen\n"},
        {"--sprog, a name entered replaces it", "sprog da\nnavn Karen\n", false, "Ada", -1, 5,
         "sprog en\nnavn Ada\n"},
        {"read run, name cleared: no name line", "sprog da\nnavn Karen\n", true, "", -1, 0, "sprog da\n"},
        {"unknown lines kept, in order", "farve blå\nsprog da\nnavn Karen\nstor 1\n", true, "Karen", -1, 0,
         "sprog da\nnavn Karen\nfarve blå\nstor 1\n"},
        {"a long unknown line kept whole", "sprog da\n" + long_line, true, "", -1, 0, "sprog da\n" + long_line},
        {"a last line without its end", "sprog da\nfarve", true, "", -1, 0, "sprog da\nfarve\n"},
        {"M off", "sprog da\n", true, "", 0, 0, "sprog da\nmusik 0\n"},
        {"M on replaces the old line", "sprog da\nmusik 0\n", true, "", 1, 0, "sprog da\nmusik 1\n"},
        {"musik read is written back", "musik 0\nsprog da\n", true, "", 99, 0, "sprog da\nmusik 0\n"},
        {"--sprog keeps the music line", "sprog da\nmusik 0\n", false, "", -1, 1, "sprog sv\nmusik 0\n"},
        {"no old file", "", true, "", 1, 0, "sprog da\nmusik 1\n"},
    };
    for (const RewriteCase& c : cases) {
        set_settings_path(path.c_str());
        std::remove(path.c_str());
        if (!c.before.empty()) put(c.before);
        remembered_name()[0] = 0;
        set_settings_music(-1);
        if (c.read) read_settings();
        if (c.music != 99) set_settings_music(c.music);
        std::snprintf(remembered_name(), NAME_SIZE, "%s", c.name);
        set_language(c.language);
        write_settings();
        EXPECT_EQ(get(), c.after) << c.what;
    }
}

// A run with "--sprog" reads every saved choice and writes them back
// unchanged apart from what the player changes in it: the saved language
// stays unless L chooses another; a name entered or M pressed is saved.
TEST_F(Settings, SprogRunKeepsEverySavedChoice) {
    const struct {
        const char* what;
        std::string before;
        const char* name;   // entered in the run (null: none)
        int music;          // M pressed to this (-1: not pressed)
        bool language_key;  // L pressed (to Swedish)
        std::string after;
    } cases[] = {
        {"a name entered", "sprog da\nnavn Karen\nmusik 0\n", "Ada", -1, false, "sprog da\nnavn Ada\nmusik 0\n"},
        {"M pressed", "sprog fi\nnavn Karen\nmusik 0\n", nullptr, 1, false, "sprog fi\nnavn Karen\nmusik 1\n"},
        {"L pressed", "sprog da\nnavn Karen\n", nullptr, -1, true, "sprog sv\nnavn Karen\n"},
        {"no language saved", "navn Karen\n", "Ada", -1, false, "navn Ada\n"},
        {"unknown lines kept", "farve blå\nsprog de\n", "Ada", -1, false, "sprog de\nnavn Ada\nfarve blå\n"},
    };
    for (const auto& c : cases) {
        set_settings_path(path.c_str());
        put(c.before);
        remembered_name()[0] = 0;
        read_settings();   // start-up with "--sprog en"
        keep_saved_language(true);
        set_language(5);   // English, for this run
        if (c.before.find("musik 0") != std::string::npos) {
            EXPECT_EQ(settings_music(), 0) << c.what << ": the saved music setting was not read";
        }
        if (c.name) std::snprintf(remembered_name(), NAME_SIZE, "%s", c.name);
        if (c.music >= 0) set_settings_music(c.music);
        if (c.language_key) {
            set_language(1);
            keep_saved_language(false);
        }
        write_settings();
        EXPECT_EQ(get(), c.after) << c.what;
        keep_saved_language(false);
    }
}

TEST_F(Settings, MusicLineRead) {
    struct Case { const char* file; int music; };
    const Case cases[] = {
        {"sprog da\nmusik 0\n", 0}, {"musik 1\n", 1}, {"musik 7\n", 1}, {"sprog da\n", -1},
        {"Musik 0\n", -1}, {"musik\n", -1}, {"musik 0\nmusik 1\n", 1},
    };
    for (const Case& c : cases) {
        put(c.file);
        read_settings();
        EXPECT_EQ(settings_music(), c.music) << c.file;
    }
}

}  // namespace
