// The settings and results files under real file-system faults: a data
// directory that is a file, read-only or immutable, a file its user may not
// write, a full disk, no free inodes and a file-size limit. Every fault
// leaves the old file whole and nothing beside it, the game's state in memory
// is unaffected, and once the fault is gone the next write succeeds. Faults
// that need rights the environment lacks (mounts, file attributes, another
// user) are skipped. A file the player may not write is replaced by rename
// where the directory allows it.
#include "app/name_entry.h"
#include "data/pending_saves.h"
#include "data/results.h"
#include "data/settings.h"
#include "screens/map.h"
#include "text/language.h"

#include "tests/test_file_support.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {




// One of the two files the game rewrites, with what it held before and how
// the game changes and rewrites it.
struct Writer {
    const char* file;
    const char* old_text;
    const char* new_text;
    void (*load)(const std::string& path);  // the game's state, read from path
    void (*write)();                         // one change, then the rewrite
    bool (*state_changed)();                 // the change is in memory
};

const Writer kWriters[] = {
    {"resultater.txt", "rekord 0 12 0 100 A\npibo 640 470\n",
     "rekord 0 12 0 50 B\nrekord 0 12 1 100 A\npibo 640 470\n",
     [](const std::string& path) {
         set_map_mascot_position(640, 470);
         read_results(path.c_str());
     },
     [] { insert_best_time(0, 12, 50, "B"); },
     [] { return best_entries(0, 0)[0].time == 50; }},
    {"indstillinger.txt", "sprog fi\nnavn Old\n", "sprog de\nnavn New\n",
     [](const std::string& path) {
         set_settings_path(path.c_str());
         set_language(6);
         std::snprintf(remembered_name(), NAME_SIZE, "New");
     },
     [] { write_settings(); },
     [] { return current_language() == 6; }},
};

class WriteFaults : public ::testing::Test {
protected:
    std::string dir;
    std::vector<std::string> mounts;
    std::vector<std::string> immutable;
    void SetUp() override {
        char tmpl[] = "/tmp/tavlio_faults_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        reset_pending_saves();
        for (const std::string& path : immutable) set_immutable(path, false);
        for (auto m = mounts.rbegin(); m != mounts.rend(); ++m) umount2(m->c_str(), MNT_DETACH);
        read_results("");
        set_settings_path("");
        std::string cmd = "rm -rf '" + dir + "'";
        (void)!system(cmd.c_str());
    }
    // A mount namespace of this process's own, so that mounts made by the
    // test vanish with it whatever happens; false without the rights.
    bool own_mounts() {
        static bool done = false, ok = false;
        if (!done) {
            done = true;
            ok = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        }
        return ok;
    }
    bool mount_tmpfs(const std::string& at, const char* options) {
        if (!own_mounts() || mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0) return false;
        mounts.push_back(at);
        return true;
    }
    bool mount_read_only(const std::string& at) {
        if (!own_mounts() || mount(at.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        mounts.push_back(at);
        return mount(nullptr, at.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    static bool set_immutable(const std::string& path, bool on) {
        int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return ok;
    }
    // Fills the file system under at until it has no room for another page
    // (or no inode for another file, when inodes is set).
    static void fill(const std::string& at, bool inodes) {
        for (int i = 0; i < 100000; ++i) {
            std::string path = at + "/filler" + std::to_string(i);
            int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0) return;
            if (!inodes) {
                static char block[4096];
                while (write(fd, block, sizeof block) > 0) {
                }
                while (write(fd, block, 1) > 0) {
                }
            }
            close(fd);
            if (!inodes) return;
        }
    }
    // Loads the writer's state from old text in data, runs its write under
    // the fault that is already in place, and checks that the old file and
    // the directory are as they were and the state in memory changed.
    void write_under_fault(const Writer& w, const std::string& data, const char* fault) {
        std::string path = data + "/" + w.file;
        std::vector<std::string> before = entries(data);
        std::string old_text = slurp(path);
        w.load(path);
        w.write();
        EXPECT_TRUE(w.state_changed()) << w.file << ", " << fault;
        EXPECT_EQ(slurp(path), old_text) << w.file << ", " << fault << ": the old file changed";
        EXPECT_EQ(entries(data), before) << w.file << ", " << fault << ": something was left beside it";
    }
};

TEST_F(WriteFaults, DataDirectoryThatIsAFile) {
    for (const Writer& w : kWriters) {
        std::string not_a_dir = dir + "/tavlio";
        ASSERT_TRUE(put(not_a_dir, "a file, not a directory\n"));
        w.load(not_a_dir + "/" + w.file);
        w.write();
        EXPECT_TRUE(w.state_changed()) << w.file;
        EXPECT_EQ(slurp(not_a_dir), "a file, not a directory\n") << w.file;
        EXPECT_EQ(entries(dir), std::vector<std::string>{"tavlio"}) << w.file;
    }
}

TEST_F(WriteFaults, ReadOnlyMountedDataDirectory) {
    for (const Writer& w : kWriters) ASSERT_TRUE(put(dir + "/" + w.file, w.old_text));
    if (!mount_read_only(dir)) GTEST_SKIP() << "no rights to mount here";
    for (const Writer& w : kWriters) write_under_fault(w, dir, "read-only mount");
}

// A directory that takes no new file while its files stay writable (an
// immutable directory): the files are not rewritten in place, which no
// fault could be kept from cutting short; the old ones stay as they were.
TEST_F(WriteFaults, ImmutableDataDirectoryKeepsTheOldFiles) {
    for (const Writer& w : kWriters) ASSERT_TRUE(put(dir + "/" + w.file, w.old_text));
    if (!set_immutable(dir, true)) GTEST_SKIP() << "the file system or the user cannot set the immutable flag";
    immutable.push_back(dir);
    for (const Writer& w : kWriters) write_under_fault(w, dir, "immutable directory");
}

// Files the player may not write in the player's own directory (root's,
// left by a run under sudo, and one the player made read-only) are
// replaced by a rename, as the directory allows; the new file is the
// player's. Root may write any file, so the write runs as another user.
TEST_F(WriteFaults, FilesThePlayerMayNotWriteAreReplaced) {
    const uid_t nobody = 65534;
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of another user";
    struct Case { const char* what; uid_t owner; mode_t mode; };
    const Case cases[] = {{"root's file", 0, 0644}, {"a read-only file of the player's", nobody, 0444}};
    ASSERT_EQ(chown(dir.c_str(), nobody, nobody), 0);
    for (const Case& c : cases) {
        for (const Writer& w : kWriters) {
            std::string path = dir + "/" + w.file;
            ASSERT_TRUE(put(path, w.old_text));
            ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
            ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
                w.load(path);
                w.write();
                _exit(w.state_changed() ? 0 : 3);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << w.file;
            if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot become another user";
            EXPECT_EQ(WEXITSTATUS(status), 0) << w.file << ", " << c.what;
            EXPECT_EQ(slurp(path), w.new_text) << w.file << ", " << c.what << ": not replaced";
            struct stat st;
            ASSERT_EQ(stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, nobody) << w.file << ", " << c.what;
            EXPECT_EQ(entries(dir), std::vector<std::string>{w.file}) << w.file << ", " << c.what;
            unlink(path.c_str());
        }
    }
}

// A full disk: the old file stays whole; after space is freed the next write
// goes through. Both ways a disk fills: no room for data, no free inode.
TEST_F(WriteFaults, FullDisk) {
    struct Case { const char* what; const char* options; bool inodes; };
    const Case cases[] = {
        {"no room for data", "size=64k,nr_inodes=64", false},
        {"no free inode", "size=1m,nr_inodes=8", true},
    };
    for (const Case& c : cases) {
        std::string disk = dir + "/" + (c.inodes ? "inodes" : "space");
        ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
        if (!mount_tmpfs(disk, c.options)) GTEST_SKIP() << "no rights to mount a file system here";
        for (const Writer& w : kWriters) ASSERT_TRUE(put(disk + "/" + w.file, w.old_text));
        fill(disk, c.inodes);
        for (const Writer& w : kWriters) write_under_fault(w, disk, c.what);
        // Room again: the same change is saved.
        std::string cmd = "rm -f '" + disk + "'/filler*";
        ASSERT_EQ(system(cmd.c_str()), 0);
        for (const Writer& w : kWriters) {
            std::string path = disk + "/" + w.file;
            ASSERT_TRUE(put(path, w.old_text));
            w.load(path);
            w.write();
            EXPECT_EQ(slurp(path), w.new_text) << w.file << ", " << c.what << ", after space was freed";
        }
    }
}

// A file-size limit (RLIMIT_FSIZE) stops the write part-way, as a full disk
// does, without needing any rights. Run in a child that ignores SIGXFSZ.
TEST_F(WriteFaults, FileSizeLimit) {
    for (const Writer& w : kWriters) {
        std::string path = dir + "/" + w.file;
        ASSERT_TRUE(put(path, w.old_text));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit = {10, 10};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
            w.load(path);
            w.write();
            _exit(w.state_changed() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << w.file << ": the write was not survived";
        EXPECT_EQ(WEXITSTATUS(status), 0) << w.file;
        EXPECT_EQ(slurp(path), w.old_text) << w.file << ": a write cut short replaced the file";
        EXPECT_EQ(entries(dir), std::vector<std::string>{w.file}) << w.file;
        unlink(path.c_str());
    }
}

// A data file that is a symbolic link (to a synchronised folder, say) is
// rewritten where it points; the link stays a link.
TEST_F(WriteFaults, SymbolicLinkIsWrittenThrough) {
    ASSERT_EQ(mkdir((dir + "/elsewhere").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir + "/data").c_str(), 0755), 0);
    for (const Writer& w : kWriters) {
        std::string target = dir + "/elsewhere/" + w.file;
        std::string link = dir + "/data/" + w.file;
        ASSERT_TRUE(put(target, w.old_text));
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        w.load(link);
        w.write();
        struct stat st;
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << w.file << ": the link was replaced by a file";
        EXPECT_EQ(slurp(target), w.new_text) << w.file;
    }
    EXPECT_EQ(entries(dir + "/elsewhere"), (std::vector<std::string>{"indstillinger.txt", "resultater.txt"}));
}

}  // namespace
