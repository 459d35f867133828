// The settings file on a file system without hard links (FAT, some network and
// user-space mounts): this test program's own link() fails as such a file
// system does, with EPERM or EOPNOTSUPP.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "SettingsFileFixture.h"
#include "engine/services/FileSettingsStore.h"
#include "harness/CaseName.h"

namespace {
int linkError = 0;  // what link() fails with; 0: it works
}  // namespace

extern "C" int link(const char* from, const char* to) noexcept {
    if (linkError != 0) {
        errno = linkError;
        return -1;
    }
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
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
    EXPECT_EQ(files(), (std::vector<std::string>{"settings.txt", "settings.txt.bak"}));
    write(path_, "salon-settings 1\ni levelNoSeq 3\n");  // cut short
    logs_.clear();

    FileSettingsStore store(path_);
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq", -1), 2);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("loaded the backup"), std::string::npos) << logs_[0];

    // The damaged file is moved aside, and the backup keeps the last good state.
    store.setIntegerForKey("levelNoSeq", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(files(), (std::vector<std::string>{"settings.txt", "settings.txt.bak", "settings.txt.damaged-1"}));
    EXPECT_EQ(FileSettingsStore(path_).getIntegerForKey("levelNoSeq", -1), 4);
}

INSTANTIATE_TEST_SUITE_P(Errors, NoHardLinksTest,
                         ::testing::Values(LinkError{"Eperm", EPERM}, LinkError{"Eopnotsupp", EOPNOTSUPP}),
                         ::testing::PrintToStringParamName());

}  // namespace
