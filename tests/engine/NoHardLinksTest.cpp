// The settings file on a file system without hard links (FAT, some network and
// user-space mounts): this test program's own link() fails as such a file
// system does, with EPERM, EOPNOTSUPP or ENOSYS. Its unlink() and rename() can
// hold a forked writer at one step of a save.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "SettingsFileFixture.h"
#include "engine/services/FileSettingsStore.h"
#include "harness/CaseName.h"

namespace {
int linkError = 0;  // what link() fails with; 0: it works

// A step to hold: before unlink() or rename() onto `target`, report a byte on
// `report`, then wait for one on `resume`, or for good when there is none.
struct Hold {
    const char* target = nullptr;
    int report = -1;
    int resume = -1;
};
Hold holdUnlink, holdRename;

void arrive(Hold& hold, const char* path) {
    if (hold.target == nullptr || std::strcmp(path, hold.target) != 0) return;
    hold.target = nullptr;
    char c = 1;
    if (::write(hold.report, &c, 1) != 1) ::_exit(4);
    if (hold.resume < 0) {
        for (;;) ::pause();
    }
    if (::read(hold.resume, &c, 1) != 1) ::_exit(4);
}
}  // namespace

extern "C" int link(const char* from, const char* to) noexcept {
    if (linkError != 0) {
        errno = linkError;
        return -1;
    }
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int unlink(const char* path) noexcept {
    arrive(holdUnlink, path);
    return ::unlinkat(AT_FDCWD, path, 0);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    arrive(holdRename, to);
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

using engine::FileSettingsStore;
using harness::PrintTo;

struct LinkError {
    const char* name;
    int error;
};

class NoHardLinksTest : public SettingsFileFixture, public ::testing::WithParamInterface<LinkError> {
protected:
    void SetUp() override {
        SettingsFileFixture::SetUp();
        linkError = GetParam().error;
    }
    void TearDown() override {
        linkError = 0;
        SettingsFileFixture::TearDown();
    }
    void save(int level) {
        FileSettingsStore store(path_);
        store.setIntegerForKey("levelNoSeq", level);
        ASSERT_TRUE(store.flush());
    }
};

TEST_P(NoHardLinksTest, TheLastGoodFileIsStillKeptAndLoadedWhenTheFileIsDamaged) {
    save(1);
    save(2);
    save(3);
    EXPECT_EQ(files(), (std::vector<std::string>{"settings.txt", "settings.txt.bak", "settings.txt.lock"}));
    write(path_, "salon-settings 1\ni levelNoSeq 3\n");  // cut short
    logs_.clear();

    FileSettingsStore store(path_);
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq", -1), 2);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("loaded the backup"), std::string::npos) << logs_[0];

    // The damaged file is moved aside, and the backup keeps the last good state.
    store.setIntegerForKey("levelNoSeq", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(files(), (std::vector<std::string>{"settings.txt", "settings.txt.bak", "settings.txt.damaged-1",
                                                 "settings.txt.lock"}));
    EXPECT_EQ(FileSettingsStore(path_).getIntegerForKey("levelNoSeq", -1), 4);
}

INSTANTIATE_TEST_SUITE_P(Errors, NoHardLinksTest,
                         ::testing::Values(LinkError{"Eperm", EPERM}, LinkError{"Eopnotsupp", EOPNOTSUPP},
                                           LinkError{"Enosys", ENOSYS}),
                         ::testing::PrintToStringParamName());

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe() {
        for (int f : fd) {
            if (f >= 0) ::close(f);
        }
    }
    void closeWrite() {
        ::close(fd[1]);
        fd[1] = -1;
    }
    bool send() {
        char c = 1;
        return ::write(fd[1], &c, 1) == 1;
    }
    bool receive() {  // false once every writer is gone
        char c = 0;
        return ::read(fd[0], &c, 1) == 1;
    }
};

// A writer in a child process: loads the file, says so, and saves when told.
struct Writer {
    Pipe toChild, fromChild;
    Child child;

    template <class Holds>
    void start(const std::string& path, Holds holds) {
        child.pid = forkChild([&] {
            FileSettingsStore store(path);
            store.setIntegerForKey("levelNoSeq", 1);
            if (!fromChild.send() || !toChild.receive()) ::_exit(3);
            holds(fromChild.fd[1], toChild.fd[0]);
            ::_exit(store.flush() ? 0 : 2);
        });
        ASSERT_GE(child.pid, 0);
        fromChild.closeWrite();
        ASSERT_TRUE(fromChild.receive()) << "loaded";
    }
};

class TwoWritersTest : public NoHardLinksTest {
protected:
    void SetUp() override {
        NoHardLinksTest::SetUp();
        backup_ = FileSettingsStore::backupPath(path_);
        FileSettingsStore store(path_);
        store.setIntegerForKey("levelNoSeq", 4);
        store.setIntegerForKey("MyMultiLanguageID", 6);
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.flush());
    }
    // What both writers loaded is still in the file or its backup.
    void expectNothingLost() {
        logs_.clear();
        FileSettingsStore next(path_);
        EXPECT_EQ(next.getIntegerForKey("levelNoSeq", 0), 4) << (logs_.empty() ? "" : logs_[0]);
        EXPECT_EQ(next.getIntegerForKey("MyMultiLanguageID", 0), 6);
    }
    std::string backup_;
};

// Two programs loaded the same file. The first is held inside its save just
// before it clears the backup's name; the second saves meanwhile; each is then
// killed just before its new file replaces the old.
TEST_P(TwoWritersTest, ASecondSaveWaitsForTheFirstToReplaceTheFile) {
    Writer first;  // the second's pipes are made after this fork, so it never holds them
    first.start(path_, [&](int report, int resume) {
        holdUnlink = {backup_.c_str(), report, resume};
        holdRename = {path_.c_str(), report, -1};
    });
    Writer second;
    second.start(path_, [&](int report, int) { holdRename = {path_.c_str(), report, -1}; });

    ASSERT_TRUE(first.toChild.send());
    ASSERT_TRUE(first.fromChild.receive()) << "first held before clearing the backup's name";
    ASSERT_TRUE(second.toChild.send());
    const bool secondReachedItsReplace = second.fromChild.receive();  // else its save gave up
    ASSERT_TRUE(first.toChild.send());
    ASSERT_TRUE(first.fromChild.receive()) << "first held before its replace";
    ::kill(first.child.pid, SIGKILL);
    ::kill(second.child.pid, SIGKILL);
    first.child.wait();
    const int status = second.child.wait();

    EXPECT_FALSE(secondReachedItsReplace) << "the second save ran inside the first";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "the second save reports its failure: " << status;
    expectNothingLost();
}

// The first is killed between moving the file to the backup and renaming its
// new file into place; the second, which loaded the same file, is killed just
// before its own replace.
TEST_P(TwoWritersTest, ASaveAfterAKilledOneKeepsTheOnlyCopy) {
    Writer first;
    first.start(path_, [&](int report, int) { holdRename = {path_.c_str(), report, -1}; });
    Writer second;
    second.start(path_, [&](int report, int) { holdRename = {path_.c_str(), report, -1}; });

    ASSERT_TRUE(first.toChild.send());
    ASSERT_TRUE(first.fromChild.receive()) << "first held before its replace";
    ::kill(first.child.pid, SIGKILL);
    first.child.wait();
    ASSERT_TRUE(second.toChild.send());
    ASSERT_TRUE(second.fromChild.receive()) << "second held before its replace";
    ::kill(second.child.pid, SIGKILL);
    second.child.wait();
    expectNothingLost();
}

INSTANTIATE_TEST_SUITE_P(Errors, TwoWritersTest, ::testing::Values(LinkError{"Eperm", EPERM}),
                         ::testing::PrintToStringParamName());

}  // namespace
