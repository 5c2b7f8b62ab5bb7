// The data files in a hostile directory: things that are not files in a
// file's place, a directory that takes no new file, reads that fail, two
// copies of the game saving the same results, leftovers of a killed save,
// and the choice of the data directory. Everything happens in a temporary
// directory of the test's own; failures are injected through the hooks.
#include "app/loop.h"
#include "app/name_entry.h"
#include "data/data_directory.h"
#include "data/data_file.h"
#include "data/pending_saves.h"
#include "data/results.h"
#include "data/settings.h"
#include "screens/map.h"
#include "text/language.h"
#include "text/phrases.h"

#include "tests/test_file_support.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {




mode_t mode_of(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// The two files the game rewrites: how it is pointed at one, and one change
// that is then written.
struct Writer {
    const char* file;
    int saved;             // its SavedFile
    const char* new_text;  // the file after the change, from nothing
    void (*load)(const std::string& path);
    void (*write)();
};

const Writer kWriters[] = {
    {"resultater.txt", SAVED_RESULTS, "rekord 0 12 0 50 B\npibo 640 470\n",
     [](const std::string& path) {
         set_results_mascot(640, 470);
         read_results(path.c_str());
     },
     [] { insert_best_time(0, 12, 50, "B"); }},
    {"indstillinger.txt", SAVED_SETTINGS, "sprog de\nnavn New\n",
     [](const std::string& path) {
         set_settings_path(path.c_str());
         set_language(6);
         std::snprintf(remembered_name(), NAME_SIZE, "New");
     },
     [] { write_settings(); }},
};

class DataFiles : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/tavlio_data_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        reset_pending_saves();
        set_atomic_write_fault(false);
        set_temporary_file_refused(false);
        set_data_read_fault(-1);
        read_results("");
        set_settings_path("");
        std::string cmd = "rm -rf '" + dir + "'";
        (void)!system(cmd.c_str());
    }
    // A results file with a full table: five times for every place and count.
    std::string full_table() {
        std::string text;
        for (int p = 0; p < PLACES; ++p)
            for (int c = 0; c < COUNT_CHOICES; ++c)
                for (int k = 0; k < RANKS; ++k)
                    text += "rekord " + std::to_string(p) + " " + std::to_string(PIECE_COUNTS[c]) + " " +
                            std::to_string(k) + " " + std::to_string(1000 + 100 * k) + " P" + std::to_string(p) +
                            "\n";
        return text + "pibo 640 470\n";
    }
};

// A device, FIFO or socket in a file's place, itself or behind a link, is
// neither read (a FIFO would hang the start, /dev/zero never ends) nor
// replaced by a rewrite; nothing is left beside it.
TEST_F(DataFiles, ThingsThatAreNotFilesAreLeftAlone) {
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s/socket", dir.c_str());
    ASSERT_EQ(bind(sock, (sockaddr*)&address, sizeof address), 0);
    ASSERT_EQ(mkdir((dir + "/directory").c_str(), 0755), 0);
    struct Case { const char* what; const char* made; std::string link_to; };
    const Case cases[] = {
        {"a FIFO", "fifo", ""},
        {"a socket", "socket", ""},
        {"a directory", "directory", ""},
        {"a link to a FIFO", nullptr, dir + "/fifo"},
        {"a link to a socket", nullptr, dir + "/socket"},
        {"a link to /dev/null", nullptr, "/dev/null"},
        {"a link to /dev/zero", nullptr, "/dev/zero"},
    };
    for (const Case& c : cases) {
        for (const Writer& w : kWriters) {
            std::string data = dir + "/data";
            ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
            std::string path = data + "/" + w.file;
            if (c.made) ASSERT_EQ(rename((dir + "/" + c.made).c_str(), path.c_str()), 0);
            else ASSERT_EQ(symlink(c.link_to.c_str(), path.c_str()), 0);
            mode_t before = mode_of(path);
            // Reading returns at once with nothing.
            w.load(path);
            if (std::string(w.file) == "indstillinger.txt") read_settings();
            if (std::string(w.file) == "resultater.txt") {
                EXPECT_EQ(best_entries(0, 0)[0].time, 0) << c.what;
            }
            EXPECT_STREQ(settings_language_code(), "") << c.what;
            w.write();
            EXPECT_EQ(mode_of(path), before) << w.file << " as " << c.what << " was replaced";
            EXPECT_EQ(entries(data), std::vector<std::string>{w.file}) << w.file << " as " << c.what;
            if (c.made) {
                ASSERT_EQ(rename(path.c_str(), (dir + "/" + c.made).c_str()), 0);
            }
            ASSERT_EQ(system(("rm -rf '" + data + "'").c_str()), 0);
        }
    }
    close(sock);
    EXPECT_TRUE(S_ISCHR(mode_of("/dev/null")));
    EXPECT_TRUE(S_ISCHR(mode_of("/dev/zero")));
}

// Reading stops at the bound: a line past it is not read, one before it is.
TEST_F(DataFiles, AHugeFileIsReadOnlyUpToTheBound) {
    std::string path = dir + "/resultater.txt";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const char early[] = "rekord 1 12 0 100 Early\n";
    const char late[] = "\nrekord 2 12 0 100 Late\n";
    ASSERT_EQ(pwrite(fd, early, sizeof early - 1, 0), (ssize_t)sizeof early - 1);
    ASSERT_EQ(pwrite(fd, late, sizeof late - 1, DATA_FILE_LIMIT + 4096), (ssize_t)sizeof late - 1);
    ASSERT_EQ(ftruncate(fd, 1L << 30), 0);  // 1 GiB, sparse
    close(fd);
    read_results(path.c_str());
    EXPECT_EQ(best_entries(1, 0)[0].time, 100);
    EXPECT_EQ(best_entries(2, 0)[0].time, 0);
}

// A dangling link gets its target made; a new file gets the mode a plain
// open gives under the umask; an old file keeps its own.
TEST_F(DataFiles, NewFilesAndDanglingLinks) {
    struct Case { const char* what; mode_t umask_value; int old_mode; bool link; mode_t expected; };
    const Case cases[] = {
        {"new, umask 022", 022, -1, false, 0644},
        {"new, umask 077", 077, -1, false, 0600},
        {"new, umask 0", 0, -1, false, 0666},
        {"old file of 0600", 022, 0600, false, 0600},
        {"dangling link, umask 027", 027, -1, true, 0640},
    };
    for (const Case& c : cases) {
        for (const Writer& w : kWriters) {
            std::string data = dir + "/data", elsewhere = dir + "/elsewhere";
            ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
            ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
            std::string path = data + "/" + w.file;
            std::string target = c.link ? elsewhere + "/" + w.file : path;
            if (c.link) {
                ASSERT_EQ(symlink(("../elsewhere/" + std::string(w.file)).c_str(), path.c_str()), 0);
            }
            if (c.old_mode >= 0) {
                ASSERT_TRUE(put(path, "sprog fi\n"));  // a line both files replace
                ASSERT_EQ(chmod(path.c_str(), (mode_t)c.old_mode), 0);
            }
            mode_t saved = umask(c.umask_value);
            w.load(path);
            w.write();
            umask(saved);
            EXPECT_EQ(slurp(target), w.new_text) << w.file << ", " << c.what;
            EXPECT_EQ(mode_of(target) & 07777, c.expected) << w.file << ", " << c.what;
            if (c.link) {
                EXPECT_TRUE(S_ISLNK(mode_of(path))) << w.file << ", " << c.what;
            }
            EXPECT_EQ(entries(data), std::vector<std::string>{w.file}) << w.file << ", " << c.what;
            ASSERT_EQ(system(("rm -rf '" + data + "' '" + elsewhere + "'").c_str()), 0);
        }
    }
}

// A directory that takes no temporary file (an ordinary user's read-only
// directory): the file is never rewritten in place, whatever its size; the
// old text stays whole, the save waits with the reason told, and goes
// through once the directory takes files again. A missing file is not made.
TEST_F(DataFiles, DirectoryRefusingTemporaryFiles) {
    // A line both files replace, so the settings keep no line of it.
    const char* kOld = "sprog fi\n";
    for (const Writer& w : kWriters) {
        std::string path = dir + "/" + w.file;
        ASSERT_TRUE(put(path, kOld));
        reset_pending_saves();
        set_temporary_file_refused(true);
        w.load(path);
        w.write();
        EXPECT_EQ(slurp(path), kOld) << w.file << ": rewritten in place";
        EXPECT_TRUE(save_due(w.saved)) << w.file;
        int phrase = -1, age = -1;
        const char* name = nullptr;
        ASSERT_TRUE(save_notice(0, &phrase, &name, &age)) << w.file << ": the failure was not told";
        EXPECT_EQ(phrase, PHRASE_NOT_SAVED_NO_PERMISSION) << w.file;
        EXPECT_STREQ(name, w.file);
        EXPECT_EQ(entries(dir), std::vector<std::string>{w.file});
        set_temporary_file_refused(false);
        EXPECT_TRUE(finish_saves(5000)) << w.file;
        EXPECT_EQ(slurp(path), w.new_text) << w.file << ": not saved once the directory took files";
        EXPECT_EQ(entries(dir), std::vector<std::string>{w.file});
        set_temporary_file_refused(true);
        ASSERT_EQ(unlink(path.c_str()), 0);
        w.load(path);
        w.write();
        EXPECT_TRUE(entries(dir).empty()) << w.file << ": made in a directory that takes no new file";
        set_temporary_file_refused(false);
        reset_pending_saves();
    }
}

// A read that fails (an I/O error at the start or part-way) never costs the
// file its records: the rewrite reads the file again and merges; when that
// read fails too, the file is left as it is.
TEST_F(DataFiles, AFailedReadLosesNoRecord) {
    const std::string old_text = full_table();
    const long faults[] = {0, 100, (long)old_text.size() / 2};
    for (long fault : faults) {
        std::string path = dir + "/resultater.txt";
        ASSERT_TRUE(put(path, old_text));
        set_data_read_fault(fault);
        set_results_mascot(640, 470);
        read_results(path.c_str());
        EXPECT_EQ(best_entries(49, 4)[4].time, 0) << "fault at " << fault << ": the whole file was read";
        // The rewrite cannot read the file back either: it stays as it was.
        insert_best_time(49, 150, 10, "New");
        EXPECT_EQ(slurp(path), old_text) << "fault at " << fault;
        // Reading works again: every old record is kept, the new one added.
        set_data_read_fault(-1);
        insert_best_time(49, 150, 11, "Newer");
        std::string text = slurp(path);
        for (int p = 0; p < PLACES; ++p)
            for (int c = 0; c < COUNT_CHOICES; ++c) {
                int kept = p == 49 && c == 4 ? 3 : 5;
                for (int k = 0; k < kept; ++k) {
                    std::string line = " " + std::to_string(1000 + 100 * k) + " P" + std::to_string(p) + "\n";
                    std::string prefix = "rekord " + std::to_string(p) + " " + std::to_string(PIECE_COUNTS[c]) + " ";
                    EXPECT_NE(text.find(prefix + std::to_string(p == 49 && c == 4 ? k + 2 : k) + line),
                              std::string::npos)
                        << "fault at " << fault << ": lost " << prefix << k;
                }
            }
        EXPECT_NE(text.find("rekord 49 150 0 10 New\nrekord 49 150 1 11 Newer\n"), std::string::npos) << text;
        EXPECT_EQ(best_entries(49, 4)[0].time, 10);
    }
}

// Copies of the game that read the file at their start, then each save a
// time: every time is kept, the same time and name once, the map of each
// shows the merge, and the mascot stands where the last one left it.
TEST_F(DataFiles, CopiesOfTheGameKeepEachOthersTimes) {
    std::string path = dir + "/resultater.txt";
    ASSERT_TRUE(put(path, "rekord 3 24 0 5000 Old\nrekord 3 24 1 9000 Slow\npibo 100 100\n"));
    set_results_mascot(640, 470);
    read_results(path.c_str());  // this copy started first
    constexpr int COPIES = 6;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t children[COPIES];
    for (int i = 0; i < COPIES; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) {
            close(go[1]);
            read_results(path.c_str());
            char byte;
            if (read(go[0], &byte, 1) != 0) _exit(2);  // all start saving at once
            set_results_mascot(200, 300);
            // Copy i finishes place 3 with 24 pieces, and one other place.
            char name[16];
            std::snprintf(name, sizeof name, "Copy%d", i);
            insert_best_time(3, 24, 6000 + i, name);
            insert_best_time(10 + i, 48, 7000, name);
            // As at the end of the game: a save that met another copy's
            // lock is made once the lock is free.
            if (!finish_saves(20000)) _exit(4);
            _exit(best_entries(10 + i, 2)[0].time == 7000 ? 0 : 3);
        }
    }
    close(go[0]);
    close(go[1]);  // go
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // This copy saves last, a better time; "Old", in its table and on disk,
    // stays one entry.
    set_results_mascot(612, 480);
    EXPECT_EQ(insert_best_time(3, 24, 4000, "Best"), 0);
    std::string text = slurp(path);
    for (int i = 0; i < COPIES; ++i) {
        std::string line = "rekord " + std::to_string(10 + i) + " 48 0 7000 Copy" + std::to_string(i) + "\n";
        EXPECT_NE(text.find(line), std::string::npos) << "copy " << i << "'s time was lost:\n" << text;
        EXPECT_EQ(best_entries(10 + i, 2)[0].time, 7000) << "the map does not show copy " << i << "'s time";
    }
    // Place 3: the five best of all, "Old" once.
    const BestEntry* list = best_entries(3, 1);
    const int expected[RANKS] = {4000, 5000, 6000, 6001, 6002};
    for (int k = 0; k < RANKS; ++k) EXPECT_EQ(list[k].time, expected[k]) << "rank " << k;
    EXPECT_STREQ(list[1].name, "Old");
    EXPECT_EQ(text.find("Slow"), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind("pibo")), "pibo 612 480\n");
    EXPECT_EQ(text, slurp(path));
    EXPECT_EQ(entries(dir), std::vector<std::string>{"resultater.txt"});
}

// A time that another copy's better times pushed down shows at its rank in
// the merge, and one pushed out of the five is not highlighted at all.
TEST_F(DataFiles, TheNewEntryIsFoundInTheMerge) {
    std::string path = dir + "/resultater.txt";
    read_results(path.c_str());
    ASSERT_TRUE(put(path, "rekord 0 12 0 100 A\nrekord 0 12 1 200 B\n"));
    EXPECT_EQ(insert_best_time(0, 12, 300, "Me"), 2);
    ASSERT_TRUE(put(path, "rekord 1 12 0 1 A\nrekord 1 12 1 2 B\nrekord 1 12 2 3 C\nrekord 1 12 3 4 D\n"
                          "rekord 1 12 4 5 E\n"));
    EXPECT_EQ(insert_best_time(1, 12, 300, "Me"), -1);
    EXPECT_EQ(best_entries(1, 0)[4].time, 5);
}

// The data directory: XDG_DATA_HOME when absolute, else HOME's, none for an
// empty HOME; made private; stale temporary files of the game's own removed.
TEST_F(DataFiles, TheDataDirectory) {
    std::string home = dir + "/home", xdg = dir + "/xdg";
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    struct Case { const char* what; const char* home; const char* xdg; std::string expected; };
    const Case cases[] = {
        {"HOME only", home.c_str(), nullptr, home + "/.local/share/tavlio"},
        {"empty HOME", "", nullptr, ""},
        {"empty HOME, XDG", "", xdg.c_str(), xdg + "/tavlio"},
        {"no HOME, XDG", nullptr, xdg.c_str(), xdg + "/tavlio"},
        {"empty XDG", home.c_str(), "", home + "/.local/share/tavlio"},
        {"relative XDG", home.c_str(), "xdg", home + "/.local/share/tavlio"},
        {"XDG", home.c_str(), xdg.c_str(), xdg + "/tavlio"},
    };
    for (const Case& c : cases) {
        char settings[1024] = "x", results[1024] = "x";
        mode_t saved = umask(0);
        bool made = prepare_data_directory(c.home, c.xdg, settings, results);
        umask(saved);
        EXPECT_EQ(made, !c.expected.empty()) << c.what;
        EXPECT_EQ(std::string(results), c.expected.empty() ? "" : c.expected + "/resultater.txt") << c.what;
        EXPECT_EQ(std::string(settings), c.expected.empty() ? "" : c.expected + "/indstillinger.txt") << c.what;
        if (made) {
            EXPECT_EQ(mode_of(c.expected) & 07777, 0700u) << c.what;
        }
        ASSERT_EQ(system(("rm -rf '" + xdg + "' '" + home + "/.local'").c_str()), 0);
    }
    for (const char* sub : {"/.local", "/.local/share"}) {
        char settings[1024], results[1024];
        mode_t saved = umask(0);
        ASSERT_TRUE(prepare_data_directory(home.c_str(), nullptr, settings, results));
        umask(saved);
        EXPECT_EQ(mode_of(home + sub) & 07777, 0700u) << sub;
    }

    // Leftovers of a save that was killed, beside each of the game's files,
    // go; the player's own copies, whatever their names, stay.
    std::string data = home + "/.local/share/tavlio";
    const char* stale[] = {".indstillinger.txt.tavlio-a1B2c3", ".resultater.txt.tavlio-XyZ789",
                           ".puslespil.txt.tavlio-000000"};
    const char* kept[] = {"indstillinger.txt", "resultater.txt.bak", "resultater.txt.abc12", "andet.txt.a1B2c3",
                          "resultater.txt.abc1234", "notes", "resultater.txt.backup", "puslespil.txt.old123",
                          "indstillinger.txt.Kopi01", "resultater.txt.XyZ789", ".resultater.txt.tavlio-abc12",
                          ".resultater.txt.tavlio-abc1234", "resultater.txt.tavlio-a1B2c3", ".andet.txt.tavlio-a1B2c3"};
    for (const char* name : stale) ASSERT_TRUE(put(data + "/" + name, "x"));
    for (const char* name : kept) ASSERT_TRUE(put(data + "/" + name, "x"));
    char settings[1024], results[1024];
    ASSERT_TRUE(prepare_data_directory(home.c_str(), nullptr, settings, results));
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(data), expected);
}

// Moving to XDG_DATA_HOME: each file the new directory lacks is taken from
// the old one, on this start or a later one; one the new directory has is
// never replaced.
TEST_F(DataFiles, MovingToXdgTakesEachFileOnItsOwn) {
    std::string home = dir + "/home", xdg = dir + "/xdg";
    std::string old_dir = home + "/.local/share/tavlio";
    ASSERT_EQ(system(("mkdir -p '" + old_dir + "'").c_str()), 0);
    ASSERT_TRUE(put(old_dir + "/resultater.txt", "rekord 0 12 0 100 Old\npibo 1 2\n"));
    ASSERT_TRUE(put(old_dir + "/indstillinger.txt", "sprog sv\nnavn Old\n"));
    char settings[1024], results[1024];
    // An I/O error reading the results past their 20th byte (the settings
    // have 18): the settings move all the same.
    set_data_read_fault(20);
    ASSERT_TRUE(prepare_data_directory(home.c_str(), xdg.c_str(), settings, results));
    set_data_read_fault(-1);
    EXPECT_EQ(entries(xdg + "/tavlio"), std::vector<std::string>{"indstillinger.txt"});
    // The next start takes the results; the settings, changed in the new
    // directory since, stay as they are there.
    ASSERT_TRUE(put(xdg + "/tavlio/indstillinger.txt", "sprog de\n"));
    ASSERT_TRUE(prepare_data_directory(home.c_str(), xdg.c_str(), settings, results));
    EXPECT_EQ(slurp(xdg + "/tavlio/resultater.txt"), "rekord 0 12 0 100 Old\npibo 1 2\n");
    EXPECT_EQ(slurp(xdg + "/tavlio/indstillinger.txt"), "sprog de\n");
    EXPECT_EQ(entries(xdg + "/tavlio"), (std::vector<std::string>{"indstillinger.txt", "resultater.txt"}));
    EXPECT_EQ(slurp(old_dir + "/resultater.txt"), "rekord 0 12 0 100 Old\npibo 1 2\n") << "the old file changed";
}

// Sets a file's (or a link's own) last change that many seconds back.
void age(const std::string& path, long seconds) {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Moving to XDG_DATA_HOME, the own pictures go with their best times and
// kept puzzles, whose lines name them by number: whole or not at all (a
// move cut short leaves no folder with some of them and is made whole on a
// later start), never into a directory that has pictures of its own, and a
// picture removed after the move does not come back.
TEST_F(DataFiles, MovingToXdgTakesTheOwnPicturesAlong) {
    std::string home = dir + "/home", xdg = dir + "/xdg";
    std::string old_dir = home + "/.local/share/tavlio", old_pictures = old_dir + "/egne_billeder";
    ASSERT_EQ(system(("mkdir -p '" + old_pictures + "'").c_str()), 0);
    // Pictures are bytes of every value, NUL and newline among them.
    std::string small, large;
    for (int i = 0; i < 600; ++i) small += (char)(i * 7);
    for (int i = 0; i < 3000; ++i) large += (char)(i * 13 + 1);
    ASSERT_TRUE(put(old_pictures + "/billede_0001.jpg", small));
    ASSERT_TRUE(put(old_pictures + "/billede_0007.jpg", large));
    // Not stored copies: they stay behind.
    ASSERT_TRUE(put(old_pictures + "/.billede_0002.jpg.tavlio-a1B2c3", "half"));
    ASSERT_TRUE(put(old_pictures + "/noter.txt", "x"));
    const std::string times = "rekord 1 12 0 100 Ada\nrekord 7 24 0 200 Bo\n";
    ASSERT_TRUE(put(old_dir + "/egne_resultater.txt", times));
    ASSERT_TRUE(put(old_dir + "/egne_puslespil.txt", "puslespil 7 12 0\n"));
    const std::string data = xdg + "/tavlio", pictures = data + "/egne_billeder";
    char settings[1024], results[1024];

    // A read that fails past the 1000th byte: the large picture cannot be
    // taken now, so none is.
    set_data_read_fault(1000);
    ASSERT_TRUE(prepare_data_directory(home.c_str(), xdg.c_str(), settings, results));
    set_data_read_fault(-1);
    EXPECT_EQ(entries(data), (std::vector<std::string>{"egne_puslespil.txt", "egne_resultater.txt"}));

    ASSERT_TRUE(prepare_data_directory(home.c_str(), xdg.c_str(), settings, results));
    EXPECT_EQ(entries(data), (std::vector<std::string>{"egne_billeder", "egne_puslespil.txt", "egne_resultater.txt"}));
    EXPECT_EQ(entries(pictures), (std::vector<std::string>{"billede_0001.jpg", "billede_0007.jpg"}));
    EXPECT_EQ(slurp(pictures + "/billede_0001.jpg"), small);
    EXPECT_EQ(slurp(pictures + "/billede_0007.jpg"), large);
    EXPECT_EQ(mode_of(pictures) & 07777, 0700u);
    EXPECT_EQ(slurp(data + "/egne_resultater.txt"), times);
    EXPECT_EQ(entries(old_pictures).size(), 4u) << "the old directory lost a file";

    // Removed in the new directory: it stays removed.
    ASSERT_EQ(unlink((pictures + "/billede_0007.jpg").c_str()), 0);
    ASSERT_TRUE(prepare_data_directory(home.c_str(), xdg.c_str(), settings, results));
    EXPECT_EQ(entries(pictures), std::vector<std::string>{"billede_0001.jpg"});

    // A directory with a picture of its own under number 1 takes neither the
    // old pictures nor the old lines, which would give it the old times.
    const std::string other = dir + "/other", other_data = other + "/tavlio";
    ASSERT_EQ(system(("mkdir -p '" + other_data + "/egne_billeder'").c_str()), 0);
    ASSERT_TRUE(put(other_data + "/egne_billeder/billede_0001.jpg", "mine"));
    ASSERT_TRUE(prepare_data_directory(home.c_str(), other.c_str(), settings, results));
    EXPECT_EQ(entries(other_data), std::vector<std::string>{"egne_billeder"});
    EXPECT_EQ(entries(other_data + "/egne_billeder"), std::vector<std::string>{"billede_0001.jpg"});
    EXPECT_EQ(slurp(other_data + "/egne_billeder/billede_0001.jpg"), "mine");
}

// Leftovers of a copy of the game killed while storing a picture, or while
// moving the pictures, go at start once an hour old; younger ones may be a
// live copy's and stay, as does everything that is not such a leftover.
TEST_F(DataFiles, OldLeftoversInThePicturesFolderGo) {
    const std::string home = dir + "/home", data = home + "/.local/share/tavlio",
                      pictures = data + "/egne_billeder";
    ASSERT_EQ(system(("mkdir -p '" + pictures + "'").c_str()), 0);
    ASSERT_TRUE(put(dir + "/target", "x"));
    struct Case {
        const char* name;     // in the pictures' folder, or in the data directory with a leading "/"
        long age;             // seconds
        char kind;            // 'f' file, 'd' folder with a file, 'l' link to a file elsewhere
        bool goes;
    };
    const Case cases[] = {
        {".billede_0001.jpg.tavlio-a1B2c3", 7200, 'f', true},
        {".billede_9999.jpg.tavlio-zzzzzz", 3700, 'f', true},
        {".billede_0001.jpg.tavlio-a1B2c4", 10, 'f', false},
        {".billede_0001.jpg.tavlio-abc12", 7200, 'f', false},
        {".billede_12.jpg.tavlio-a1B2c3", 7200, 'f', false},
        {".billede_0000.jpg.tavlio-a1B2c3", 7200, 'f', false},
        {".foto.jpg.tavlio-a1B2c3", 7200, 'f', false},
        {"billede_0002.jpg", 7200, 'f', false},
        {"billede_0003.jpg.tavlio-a1B2c3", 7200, 'f', false},
        {".billede_0004.jpg.tavlio-Dir123", 7200, 'd', false},
        {".billede_0005.jpg.tavlio-Lnk123", 7200, 'l', false},
        {"/.egne_billeder.tavlio-Old123", 7200, 'd', true},
        {"/.egne_billeder.tavlio-New123", 10, 'd', false},
        {"/.egne_billeder.tavlio-Lnk123", 7200, 'l', false},
        {"/.andet.tavlio-Old123", 7200, 'd', false},
    };
    auto path_of = [&](const Case& c) { return c.name[0] == '/' ? data + c.name : pictures + "/" + c.name; };
    for (const Case& c : cases) {
        const std::string path = path_of(c);
        if (c.kind == 'f') {
            ASSERT_TRUE(put(path, "x"));
        } else if (c.kind == 'd') {
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
            ASSERT_TRUE(put(path + "/billede_0001.jpg", "x"));
        } else {
            ASSERT_EQ(symlink((dir + "/target").c_str(), path.c_str()), 0);
        }
        age(path, c.age);
    }
    // While another copy stores a picture (it holds the folder's lock) even
    // an old leftover stays.
    const int lock = open(pictures.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    char settings[1024], results[1024];
    ASSERT_TRUE(prepare_data_directory(home.c_str(), nullptr, settings, results));
    EXPECT_NE(mode_of(pictures + "/.billede_0001.jpg.tavlio-a1B2c3"), 0u) << "removed under another copy's lock";
    close(lock);

    ASSERT_TRUE(prepare_data_directory(home.c_str(), nullptr, settings, results));
    for (const Case& c : cases) EXPECT_EQ(mode_of(path_of(c)) == 0, c.goes) << c.name;
    EXPECT_EQ(slurp(dir + "/target"), "x");
}

}  // namespace
