// The desktop's settings file: format, damaged and unreadable files, backups,
// the temporary file, kills and two writers.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>

#include "SettingsFileFixture.h"
#include "engine/services/FileSettingsStore.h"
#include "harness/CaseName.h"

using engine::FileSettingsStore;
using engine::SettingsFormat;
namespace fs = std::filesystem;

namespace {

using harness::PrintTo;

// Drives the settings store against real files and judges it by the values read back, the captured
// log lines and the names and bytes left in the folder. A test usually sets values, flushes,
// changes the files behind the store's back and opens another store on the same path. The captured
// log keeps growing, so tests clear it just before the step whose lines they count. Tables of
// damaged files, unreadable paths, failed saves and long names run through shared test bodies. The
// last two tests use child processes to kill a writer and to let two of them compete.
class FileSettingsStoreTest : public SettingsFileFixture {};

// Keys and values that a naive line format would get wrong.
TEST_F(FileSettingsStoreTest, EveryTypeAndAwkwardTextSurviveAReload) {
    // "%41" would come back as "A" if the percent sign were not escaped. The text with the NUL
    // byte needs its length of 8, or the string would end at the NUL.
    const std::vector<std::string> texts = {
        "", "plain", "two words", "line\nbreak", "a=b", "100%", "%41", "tab\tcr\r", " lead and trail ",
        std::string("nul\0byte", 8), "caf\xc3\xa9", "end 0 0000000000000000", "s x y",
    };
    {
        // The inner scope ends this store before the reload, so the values checked below can only
        // come from the file.
        FileSettingsStore store(path_);
        for (size_t i = 0; i < texts.size(); ++i) {
            // Each text is the key for the next one, wrapping at the end, so every text is tried
            // both as a key and as a value, and a swapped pair would show.
            store.setStringForKey(texts[i], texts[(i + 1) % texts.size()]);
        }
        store.setBoolForKey("IsFirstTime", true);
        store.setBoolForKey("off", false);
        store.setIntegerForKey("levelNoSeq", 4);
        store.setIntegerForKey("min", std::numeric_limits<int>::min());
        store.setIntegerForKey("max", std::numeric_limits<int>::max());
        store.setFloatForKey("Scale_Ratio", 0.93f);
        store.setFloatForKey("tiny", 1e-40f);  // subnormal
        store.setFloatForKey("neg", -123456.789f);
        store.setFloatForKey("inf", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(store.flush());
    }
    // The first store found no file and logged that, so its line has to go before the reload is
    // checked for silence.
    logs_.clear();
    FileSettingsStore back(path_);
    EXPECT_TRUE(logs_.empty()) << logs_.front();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(back.getStringForKey(texts[i], "missing"), texts[(i + 1) % texts.size()]) << i;
    }
    EXPECT_TRUE(back.getBoolForKey("IsFirstTime", false));
    EXPECT_FALSE(back.getBoolForKey("off", true));
    EXPECT_EQ(back.getIntegerForKey("levelNoSeq", 0), 4);
    EXPECT_EQ(back.getIntegerForKey("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(back.getIntegerForKey("max", 0), std::numeric_limits<int>::max());
    // The floats are compared exactly, so the written text must carry enough digits to give back
    // the same bits.
    EXPECT_EQ(back.getFloatForKey("Scale_Ratio", 0), 0.93f);
    EXPECT_EQ(back.getFloatForKey("tiny", 0), 1e-40f);
    EXPECT_EQ(back.getFloatForKey("neg", 0), -123456.789f);
    EXPECT_EQ(back.getFloatForKey("inf", 0), std::numeric_limits<float>::infinity());
    // The 9 are two bools, three ints and four floats, none of whose keys is among the texts.
    EXPECT_EQ(back.values().size(), texts.size() + 9);
}

// One damaged file: its whole content and the reason the store must give. The text is a
// std::string because some content is computed and some holds NUL bytes.
struct BrokenFile {
    const char* name;
    std::string text;
    const char* why;  // expected in the log line
};

// Holds one value of each stored type. The count cases below look for "end 4 " in its serialized
// form, so adding or removing an entry here means changing them too. The level tells saved states
// apart.
SettingsFormat::Values progress(int level) {
    return {{"IsFirstTime", true}, {"levelNoSeq", level}, {"Scale_Ratio", 0.5f}, {"name", std::string("a b")}};
}

// Must stay above kBrokenFiles: globals of one source file are initialized in order, and that
// table cuts its cases out of this string.
const std::string kValid = SettingsFormat::serialize(progress(3));

// A variant holds one alternative at a time, so just one of the four tests matches and each value
// goes through the setter of its own type.
void setAll(FileSettingsStore& store, const SettingsFormat::Values& values) {
    for (const auto& [key, value] : values) {
        if (auto b = std::get_if<bool>(&value)) store.setBoolForKey(key, *b);
        if (auto i = std::get_if<int>(&value)) store.setIntegerForKey(key, *i);
        if (auto f = std::get_if<float>(&value)) store.setFloatForKey(key, *f);
        if (auto t = std::get_if<std::string>(&value)) store.setStringForKey(key, *t);
    }
}

// Flips the lowest bit, which turns '3' into '2'. The position must lie inside the string, so a
// failed find must not be passed in.
std::string flipped(std::string s, size_t at) {
    s[at] ^= 0x01;
    return s;
}

// A valid file too big to be read.
std::string oversized() {
    SettingsFormat::Values v = progress(3);
    // The padding alone is as long as the limit, so the remaining text takes the file past it
    // while its format stays valid.
    v["padding"] = std::string(FileSettingsStore::kMaxFileSize, 'x');
    return SettingsFormat::serialize(v);
}

// A file with the right header but no complete end line counts as truncated; a wrong header, or an
// end line that doesn't fit the rest, counts as corrupt. FlippedValue turns "levelNoSeq 3" into
// "levelNoSeq 2", still a well-formed line, so only the checksum can reveal it. EntryDropped
// erases 15 characters, exactly "i levelNoSeq 3" and its newline.
const BrokenFile kBrokenFiles[] = {
    {"Empty", "", "empty"},
    {"HeaderOnly", "salon-settings 1\n", "truncated"},
    {"CutInsideALine", kValid.substr(0, kValid.find("levelNoSeq") + 5), "truncated"},
    {"EndLineLost", kValid.substr(0, kValid.find("end ")), "truncated"},
    {"EndLineCut", kValid.substr(0, kValid.size() - 3), "truncated"},
    {"NoFinalNewline", kValid.substr(0, kValid.size() - 1), "truncated"},
    {"FlippedValue", flipped(kValid, kValid.find("levelNoSeq 3") + 11), "corrupt"},
    {"FlippedChecksum", flipped(kValid, kValid.size() - 2), "corrupt"},
    {"CountOneHigh", [] { std::string s = kValid; return s.replace(s.find("end 4 "), 6, "end 5 "); }(), "corrupt"},
    {"CountOneLow", [] { std::string s = kValid; return s.replace(s.find("end 4 "), 6, "end 3 "); }(), "corrupt"},
    {"EntryDropped", [] { std::string s = kValid; return s.erase(s.find("i levelNoSeq"), 15); }(), "corrupt"},
    {"OtherFormat", "<?xml version=\"1.0\"?>\n<map/>\n", "corrupt"},
    {"NewerVersion", "salon-settings 2\n" + kValid.substr(kValid.find('\n') + 1), "corrupt"},
    {"TrailingData", kValid + "b x 1\n", "corrupt"},
    {"Binary", std::string("\x00\xff\x10\n\x7f", 5), "corrupt"},
    {"CrLf", [] {
         // The header line gets a carriage return as well, so the file already differs from the
         // format on its first line.
         std::string s;
         for (char c : kValid) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return s;
     }(), "corrupt"},
    {"TooBig", oversized(), "too big"},
};

// Takes the parameter through WithParamInterface because the fixture already brings the test base
// class. Each test below runs once for each entry of kBrokenFiles.
class BrokenFileTest : public FileSettingsStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenFileTest, WithoutABackupStartsFromDefaultsAndIsKeptAsideOnFlush) {
    write(path_, GetParam().text);
    FileSettingsStore store(path_);
    // One line must carry the path, the reason and the outcome. The assertion also guards the
    // logs_[0] accesses that follow.
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(path_), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find(GetParam().why), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find("starting from defaults"), std::string::npos) << logs_[0];
    EXPECT_TRUE(store.values().empty());

    store.setIntegerForKey("levelNoSeq", 1);
    ASSERT_TRUE(store.flush());
    SettingsFormat::Values back;
    ASSERT_TRUE(SettingsFormat::parse(read(path_), back));
    // Nothing is salvaged from the damaged text: even where most of its lines are intact, the new
    // file holds just the value set after the load.
    EXPECT_EQ(back, (SettingsFormat::Values{{"levelNoSeq", 1}}));
    EXPECT_EQ(read(path_ + ".damaged-1"), GetParam().text) << "the damaged file is kept, not deleted";
}

// The previous flush is the backup: a damaged file gives the player that state back.
TEST_P(BrokenFileTest, WithABackupLoadsTheLastGoodFile) {
    {
        FileSettingsStore store(path_);
        setAll(store, progress(4));
        ASSERT_TRUE(store.flush());
        store.setIntegerForKey("MyMultiLanguageID", 6);
        ASSERT_TRUE(store.flush());  // the first file is now the backup
    }
    write(path_, GetParam().text);
    logs_.clear();

    FileSettingsStore store(path_);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(GetParam().why), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find("loaded the backup " + path_ + ".bak"), std::string::npos) << logs_[0];
    // The language was set after the first flush, so the backup doesn't have it and the restored
    // state is exactly progress 4.
    EXPECT_EQ(store.values(), progress(4));

    store.setIntegerForKey("MyMultiLanguageID", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(read(path_ + ".damaged-1"), GetParam().text);
    logs_.clear();
    FileSettingsStore again(path_);
    EXPECT_TRUE(logs_.empty()) << logs_.front();
    // The level comes from the backup and the language from the new write, so the flush saved the
    // restored values together with the change.
    EXPECT_EQ(again.getIntegerForKey("levelNoSeq", 0), 4);
    EXPECT_EQ(again.getIntegerForKey("MyMultiLanguageID", 0), 2);
}

// A damaged backup is kept aside as the main file is, not deleted by a later flush.
TEST_P(BrokenFileTest, ADamagedBackupIsKeptAsideToo) {
    const std::string backup = FileSettingsStore::backupPath(path_);
    write(path_, "damaged main file");
    write(backup, GetParam().text);
    FileSettingsStore store(path_);
    ASSERT_EQ(logs_.size(), 1u);
    // When both files are bad the line gives both reasons, the backup's in parentheses.
    EXPECT_NE(logs_[0].find("starting from defaults (the backup " + backup + " is " + GetParam().why), std::string::npos)
        << logs_[0];

    store.setIntegerForKey("levelNoSeq", 1);
    ASSERT_TRUE(store.flush());
    // A second flush is needed because the first one found only a damaged file, which must not
    // become a backup. This one finds level 1 in a good file and backs that up.
    store.setIntegerForKey("levelNoSeq", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(read(path_ + ".damaged-1"), "damaged main file");
    EXPECT_EQ(read(backup + ".damaged-1"), GetParam().text);
    SettingsFormat::Values kept;
    ASSERT_TRUE(SettingsFormat::parse(read(backup), kept));
    EXPECT_EQ(kept, (SettingsFormat::Values{{"levelNoSeq", 1}})) << "the first flush is the backup";
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, ::testing::ValuesIn(kBrokenFiles), ::testing::PrintToStringParamName());

// Paths that exist but can't be read as a settings file. None may hang, none is
// replaced, and the game keeps its values in memory.
struct UnreadablePath {
    // The name is also compared in the test body, to skip the permission case for root, so
    // renaming that entry means changing the check.
    const char* name;
    // Puts the obstacle at the path. It returns void because the ASSERT macros can only be used in
    // functions that do.
    void (*make)(const std::string& path);
    const char* why;
};

// Opening a FIFO to read normally blocks until a writer comes, and /dev/zero never ends, so the
// store has to look at the kind of file before it reads. LinkLoop points at itself, which the
// system reports as too many levels of links.
const UnreadablePath kUnreadable[] = {
    {"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
    {"Folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
    {"LinkToDevZero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
    {"LinkToUrandom", [](const std::string& p) { fs::create_symlink("/dev/urandom", p); }, "not a regular file"},
    {"LinkLoop", [](const std::string& p) { fs::create_symlink(p, p); }, "Too many levels"},
    {"NoPermission",
     [](const std::string& p) {
         // The temporary stream is closed at the end of this statement, so the content is on file
         // before the permissions go.
         std::ofstream(p) << kValid;
         fs::permissions(p, fs::perms::none);
     },
     "Permission denied"},
};

class UnreadablePathTest : public FileSettingsStoreTest, public ::testing::WithParamInterface<UnreadablePath> {};

TEST_P(UnreadablePathTest, IsLoggedAndNeverOverwritten) {
    if (std::string(GetParam().name) == "NoPermission" && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    // With a good backup present, the test can tell values restored for this run from the right to
    // save over the path.
    write(FileSettingsStore::backupPath(path_), SettingsFormat::serialize(progress(4)));
    GetParam().make(path_);
    struct stat before {};
    // lstat describes the link itself; stat would follow it to the device and would fail on the
    // loop. The inode compared at the end shows whether the entry was replaced.
    ASSERT_EQ(::lstat(path_.c_str(), &before), 0);

    FileSettingsStore store(path_);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("cannot read " + path_), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find(GetParam().why), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find("will not be overwritten"), std::string::npos) << logs_[0];
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq", 0), 4) << "the backup gives the values for this run";

    store.setIntegerForKey("levelNoSeq", 5);
    logs_.clear();
    // The load has already reported the problem, so this refusal adds no line; failure() still
    // gives the reason to a caller that asks.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logs_.empty()) << "said at the load: " << logs_.front();
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq", 0), 5) << "kept in memory";
    EXPECT_EQ(store.unsaved(), (SettingsFormat::Values{{"levelNoSeq", 5}}));
    EXPECT_NE(store.failure().find(GetParam().why), std::string::npos) << store.failure();
    struct stat after {};
    ASSERT_EQ(::lstat(path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    // Not even a lock file or a temporary file is left behind by the refused save.
    EXPECT_EQ(files(), (std::vector<std::string>{"settings.txt", "settings.txt.bak"}));
}

INSTANTIATE_TEST_SUITE_P(Paths, UnreadablePathTest, ::testing::ValuesIn(kUnreadable),
                         ::testing::PrintToStringParamName());

// With neither a file nor a backup there is nothing to restore, and the one line tells this apart
// from a damaged file.
TEST_F(FileSettingsStoreTest, MissingFileLogsOnceAndStartsEmpty) {
    FileSettingsStore store(path_);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("no settings file"), std::string::npos) << logs_[0];
    EXPECT_TRUE(store.values().empty());
}

TEST_F(FileSettingsStoreTest, ParseRejectsLinesThatTheWriterNeverProduces) {
    // Lines are checked before the end line, so each of these fails on itself.
    const std::vector<std::string> bodies = {
        "i k 99999999999", "i k 1.5", "i k ", "b k 2", "b k true", "f k x", "f k 1e99", "s k a b",
        "s k %4", "s k %zz", "x k 1", "ik 1", "i k", "s k \x01", "i  k 1", "b k 1\nb k 0",
    };
    for (const std::string& body : bodies) {
        // The entry put in beforehand shows whether a failed parse writes to its output: it must
        // still be the only one afterwards.
        SettingsFormat::Values out = {{"kept", 1}};
        std::string error;
        EXPECT_FALSE(SettingsFormat::parse("salon-settings 1\n" + body + "\nend 1 0000000000000000\n", out, &error))
            << body;
        EXPECT_NE(error.find("bad line"), std::string::npos) << body << ": " << error;
        EXPECT_EQ(out.size(), 1u) << "output touched on failure: " << body;
    }
}

// Another program's temporary file, or one left by a kill, is not ours to touch.
TEST_F(FileSettingsStoreTest, FlushLeavesOtherTemporaryFilesAndNoneOfItsOwn) {
    const std::string stale(100000, 'x');
    write(path_ + ".tmp", stale);
    FileSettingsStore store(path_);
    store.setIntegerForKey("levelNoSeq", 2);
    ASSERT_TRUE(store.flush());
    // Nothing has changed since the first flush, but this one still saves, and it puts the backup
    // in the list below.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(read(path_ + ".tmp"), stale);
    EXPECT_EQ(files(), (std::vector<std::string>{"settings.txt", "settings.txt.bak", "settings.txt.lock",
                                                 "settings.txt.tmp"}));
    SettingsFormat::Values back;
    ASSERT_TRUE(SettingsFormat::parse(read(path_), back));
    EXPECT_EQ(std::get<int>(back.at("levelNoSeq")), 2);
}

// A flush killed before its rename leaves its temporary file; the next load
// removes it once no live writer can own it, and leaves a fresh one alone.
TEST_F(FileSettingsStoreTest, TemporaryFilesOfKilledFlushesAreRemovedWhenOld) {
    // A store without values still writes a valid file. The later load then has nothing to say
    // about a missing file, and the removal is its only line.
    ASSERT_TRUE(FileSettingsStore(path_).flush());
    // Both names have the form of the store's own temporary files, so age is the only thing that
    // separates them.
    const std::string old = path_ + ".tmp-0123456789abcdef", fresh = path_ + ".tmp-fedcba9876543210";
    write(old, std::string(100000, 'x'));
    write(fresh, "being written");
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
    logs_.clear();
    FileSettingsStore store(path_);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(read(fresh), "being written");
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("removed 1 temporary file"), std::string::npos) << logs_[0];
}

// With the settings file gone and its backup in place (a save killed between
// its two renames where hard links fail), the backup's values come back.
TEST_F(FileSettingsStoreTest, MissingFileWithABackupLoadsTheBackup) {
    {
        FileSettingsStore store(path_);
        setAll(store, progress(3));
        ASSERT_TRUE(store.flush());
    }
    // Renaming produces the state such a kill leaves: a complete backup and no main file.
    fs::rename(path_, path_ + ".bak");
    logs_.clear();
    FileSettingsStore store(path_);
    EXPECT_EQ(store.values(), progress(3));
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("loaded the backup " + path_ + ".bak"), std::string::npos) << logs_[0];
}

// Links planted where the store writes: their targets stay as they were.
TEST_F(FileSettingsStoreTest, PlantedLinksAreNotFollowed) {
    const std::string victim = (dir_ / "victim").string();
    write(victim, "keep me");
    // The names cover the plain temporary name, the backup, the first damaged copy and the lock.
    for (const char* name : {"settings.txt.tmp", "settings.txt.bak", "settings.txt.damaged-1", "settings.txt.lock"}) {
        fs::create_symlink(victim, dir_ / name);
    }
    write(path_, "damaged");
    FileSettingsStore store(path_);
    store.setIntegerForKey("levelNoSeq", 2);
    logs_.clear();
    ASSERT_TRUE(store.flush());
    // The second save finds a good file to back up, which replaces the planted backup link with a
    // real file. It also shows that the note about the lock isn't repeated.
    store.setIntegerForKey("levelNoSeq", 3);
    ASSERT_TRUE(store.flush());

    EXPECT_EQ(read(victim), "keep me");
    // The link holds number 1, so the copy moves on to number 2.
    EXPECT_EQ(read(path_ + ".damaged-2"), "damaged");
    EXPECT_TRUE(fs::is_symlink(dir_ / "settings.txt.tmp"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "settings.txt.lock"));
    // A link in the lock's place is not used as a lock: the saves go ahead without one.
    EXPECT_EQ(std::count_if(logs_.begin(), logs_.end(),
                            [](const std::string& l) { return l.find("without the lock") != std::string::npos; }),
              1)
        << "said once";
    EXPECT_FALSE(fs::is_symlink(path_ + ".bak"));
    EXPECT_EQ(FileSettingsStore(path_).getIntegerForKey("levelNoSeq", 0), 3);
}

// Each launch that finds a damaged file keeps one copy, numbered past every
// taken name; only the newest kMaxDamagedCopies of ours stay, and names that
// are not ours (links, to a regular file or to nothing) are left alone.
TEST_F(FileSettingsStoreTest, DamagedCopiesAreBoundedOldestFirst) {
    const std::string victim = (dir_ / "victim").string();
    write(victim, "keep me");
    fs::create_symlink(victim, path_ + ".damaged-1");
    fs::create_symlink(dir_ / "nowhere", path_ + ".damaged-2");
    // Three more than the store keeps, so exactly three copies have to be removed again.
    const int launches = FileSettingsStore::kMaxDamagedCopies + 3;
    for (int i = 1; i <= launches; ++i) {
        // This overwrites the good file of the previous round, so every round starts from a
        // damaged one. The links hold 1 and 2, so round i gives copy i + 2.
        write(path_, "damaged " + std::to_string(i));
        FileSettingsStore store(path_);
        store.setIntegerForKey("levelNoSeq", i);
        ASSERT_TRUE(store.flush());
    }
    // With launches = kMaxDamagedCopies + 3 this gives 6: copies 3, 4 and 5 are gone and 6 to
    // launches + 2 remain.
    const int first = 3 + launches - FileSettingsStore::kMaxDamagedCopies;  // copies are 3 to launches + 2
    for (int n = 1; n < 3 + launches; ++n) {
        const std::string name = path_ + ".damaged-" + std::to_string(n);
        if (n >= first) {
            EXPECT_EQ(read(name), "damaged " + std::to_string(n - 2)) << n;
        } else {
            // symlink_status looks at the link itself. A plain exists would follow number 2 to its
            // missing target and report nothing there.
            EXPECT_EQ(fs::exists(fs::symlink_status(name)), n <= 2) << n;
        }
    }
    EXPECT_TRUE(fs::is_symlink(path_ + ".damaged-1"));
    EXPECT_TRUE(fs::is_symlink(path_ + ".damaged-2"));
    EXPECT_EQ(read(victim), "keep me");
    EXPECT_EQ(FileSettingsStore(path_).getIntegerForKey("levelNoSeq", 0), launches);
    EXPECT_NE(std::find_if(logs_.begin(), logs_.end(),
                           [](const std::string& l) { return l.find("removed 1 old damaged copy") != std::string::npos; }),
              logs_.end());
}

// Taken names never stop a save: a copy takes the next free name, and with none
// left the save still replaces the damaged file (one log line).
TEST_F(FileSettingsStoreTest, TakenDamagedNamesNeverStopASave) {
    // The links lead nowhere, so a check that follows them would take these names for free.
    for (int n = 1; n <= 1000; ++n) fs::create_symlink(dir_ / "gone", path_ + ".damaged-" + std::to_string(n));
    write(path_, "damaged");
    {
        FileSettingsStore store(path_);
        store.setIntegerForKey("levelNoSeq", 4);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(read(path_ + ".damaged-1001"), "damaged");
    EXPECT_EQ(FileSettingsStore(path_).getIntegerForKey("levelNoSeq", 0), 4);

    // Copies are numbered past the highest taken name and gaps are not filled, so this one link
    // uses up the numbers although 1002 is free.
    fs::create_symlink(dir_ / "gone", path_ + ".damaged-999999999");
    write(path_, "damaged again");
    FileSettingsStore store(path_);
    store.setIntegerForKey("levelNoSeq", 5);
    logs_.clear();
    ASSERT_TRUE(store.flush());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("could not keep the damaged file " + path_ + " aside (no free name)"), std::string::npos)
        << logs_[0];
    EXPECT_EQ(FileSettingsStore(path_).getIntegerForKey("levelNoSeq", 0), 5);
    // The 1001 links are the 1000 from the loop and the one with the highest number. There is no
    // backup among the files, because both saves found a damaged file to replace.
    EXPECT_EQ(files().size(), 1001u + 3u);  // the links, the file, the first copy, the lock file
}

// A save looks at the file as it is now, not as it was loaded: one damaged since
// is kept aside without taking the good backup's place, and another program's
// good save over a file damaged at load becomes the backup, not a damaged copy.
TEST_F(FileSettingsStoreTest, ASaveJudgesTheFileAsItIsNow) {
    const std::string backup = FileSettingsStore::backupPath(path_);
    {
        FileSettingsStore first(path_);
        setAll(first, progress(4));
        ASSERT_TRUE(first.flush());
        // Saving the same values again is what moves progress 4 into the backup.
        ASSERT_TRUE(first.flush());  // the backup holds progress 4
    }
    FileSettingsStore loaded(path_);
    // The store has already loaded the good file, so a save that trusted its memory of that load
    // would back up this damaged text over progress 4.
    write(path_, "damaged after the load");
    loaded.setIntegerForKey("MyMultiLanguageID", 2);
    ASSERT_TRUE(loaded.flush());
    EXPECT_EQ(read(path_ + ".damaged-1"), "damaged after the load");
    // The backup has the same format as the main file, so a store can be opened on it directly.
    EXPECT_EQ(FileSettingsStore(backup).getIntegerForKey("levelNoSeq", 0), 4) << "the good backup stays";

    write(path_, "damaged before both loads");
    FileSettingsStore a(path_);
    // Both stores load while the file is damaged. By the time b saves, a has put a good file
    // there, so b must look again to treat it as a backup.
    FileSettingsStore b(path_);
    a.setIntegerForKey("levelNoSeq", 5);
    ASSERT_TRUE(a.flush());
    b.setIntegerForKey("levelNoSeq", 2);
    ASSERT_TRUE(b.flush());
    EXPECT_EQ(read(path_ + ".damaged-2"), "damaged before both loads");
    EXPECT_FALSE(fs::exists(path_ + ".damaged-3")) << "a's good save is no damaged copy";
    EXPECT_EQ(FileSettingsStore(backup).getIntegerForKey("levelNoSeq", 0), 5) << "a's save is the backup";

    // What can no longer be read is left as it is, as at a load.
    fs::remove(path_);
    // b has read and saved this path before, so only a check made during the save can notice the
    // FIFO.
    ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
    logs_.clear();
    EXPECT_FALSE(b.flush());
    EXPECT_TRUE(fs::is_fifo(path_));
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("it can no longer be read: not a regular file"), std::string::npos) << logs_[0];
}

// A folder where the backup goes: the saves go on without one, said once.
TEST_F(FileSettingsStoreTest, ABackupThatIsAFolderIsLoggedOnce) {
    fs::create_directory(path_ + ".bak");
    FileSettingsStore store(path_);
    // Cleared after the load, so the one line expected below has to come from the three saves.
    logs_.clear();
    for (int level = 1; level <= 3; ++level) {
        store.setIntegerForKey("levelNoSeq", level);
        // The second and third saves both have an earlier good file to back up, so logging each
        // failure would give more than one line.
        ASSERT_TRUE(store.flush());
    }
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("no backup of " + path_ + " kept"), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find("Is a directory"), std::string::npos) << logs_[0];
    EXPECT_TRUE(fs::is_directory(path_ + ".bak"));
    EXPECT_EQ(FileSettingsStore(path_).getIntegerForKey("levelNoSeq", 0), 3);
}

TEST_F(FileSettingsStoreTest, FlushCreatesTheFolderAndReportsFailure) {
    // Two folder levels are missing, so creating just the last one would not be enough.
    FileSettingsStore deep((dir_ / "new" / "deeper" / "settings.txt").string());
    deep.setBoolForKey("IsFirstTime", true);
    EXPECT_TRUE(deep.flush());

    write((dir_ / "file").string(), "x");
    FileSettingsStore blocked((dir_ / "file" / "settings.txt").string());  // a file where the folder should be
    logs_.clear();
    blocked.setBoolForKey("IsFirstTime", true);
    EXPECT_FALSE(blocked.flush());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("could not save"), std::string::npos) << logs_[0];
    EXPECT_TRUE(blocked.getBoolForKey("IsFirstTime", false));  // still in memory

    FileSettingsStore big(path_);
    // The value alone reaches the limit, and its key and the rest of the format take the file past
    // it.
    big.setStringForKey("padding", std::string(FileSettingsStore::kMaxFileSize, 'x'));
    logs_.clear();
    EXPECT_FALSE(big.flush()) << "a file too big to be read back is not written";
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("limit"), std::string::npos) << logs_[0];
    EXPECT_FALSE(fs::exists(path_));

    // A store without a path has nowhere to save: both flushes fail, but only one line is logged
    // for the two.
    FileSettingsStore unbound;
    logs_.clear();
    EXPECT_FALSE(unbound.flush());
    EXPECT_FALSE(unbound.flush());
    EXPECT_EQ(logs_.size(), 1u);

    // Its owner says so itself.
    auto memory = FileSettingsStore::inMemoryOnly();
    memory->setIntegerForKey("levelNoSeq", 2);
    logs_.clear();
    EXPECT_FALSE(memory->flush());
    EXPECT_TRUE(logs_.empty()) << logs_.front();
    EXPECT_EQ(memory->getIntegerForKey("levelNoSeq", 0), 2);
}

// A lock held by another program, or a file that can no longer be read: the
// save fails, says why, and the writes since the last save stay unsaved until
// a save succeeds.
struct FailedSave {
    const char* name;
    // Puts the obstacle in place. lockFd carries an open descriptor over to mend, because the lock
    // lasts only while that descriptor is open.
    void (*cause)(const std::string& path, int& lockFd);
    void (*mend)(const std::string& path, int& lockFd);
    const char* why;
};

const FailedSave kFailedSaves[] = {
    {"LockHeld",
     [](const std::string& path, int& fd) {
         // There is no O_CREAT, so the lock file must already exist; the test saves once before it
         // calls this.
         fd = ::open(FileSettingsStore::lockPath(path).c_str(), O_RDWR | O_CLOEXEC);
         ASSERT_GE(fd, 0);
         // flock locks belong to the open file, not to the process, so this second open blocks the
         // store as another program would.
         ASSERT_EQ(::flock(fd, LOCK_EX), 0);
     },
     [](const std::string&, int& fd) { ::close(fd); },
     "another program holds "},
    {"NoLongerReadable",
     [](const std::string& path, int&) {
         fs::remove(path);
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
     },
     [](const std::string& path, int&) { fs::remove(path); },
     "it can no longer be read: not a regular file"},
};

class FailedSaveTest : public FileSettingsStoreTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaveTest, KeepsTheWritesUnsavedUntilASaveSucceeds) {
    FileSettingsStore store(path_);
    store.setIntegerForKey("levelNoSeq", 1);
    ASSERT_TRUE(store.flush());
    // Writing the value that is already saved must not count as a change, or the list of unsaved
    // values would fill with entries that need no save.
    store.setIntegerForKey("levelNoSeq", 1);
    EXPECT_TRUE(store.unsaved().empty()) << "the same value again";
    store.setIntegerForKey("levelNoSeq", 4);
    store.setStringForKey("name", "a b");
    int lockFd = -1;
    GetParam().cause(path_, lockFd);
    logs_.clear();
    // With a wait of zero the flush gives up at once instead of waiting for the lock.
    EXPECT_FALSE(store.flush(std::chrono::milliseconds(0)));
    EXPECT_EQ(store.unsaved(), (SettingsFormat::Values{{"levelNoSeq", 4}, {"name", std::string("a b")}}));
    EXPECT_NE(store.failure().find(GetParam().why), std::string::npos) << store.failure();
    // The whole log is compared: one line, with the same reason that failure() returns.
    EXPECT_EQ(logs_, std::vector<std::string>{"UserDefault: could not save " + path_ + " (" + store.failure() + ")"});

    GetParam().mend(path_, lockFd);
    // In the NoLongerReadable case the path is now empty, so the save has to write the complete
    // file from memory.
    ASSERT_TRUE(store.flush(std::chrono::milliseconds(0))) << store.failure();
    EXPECT_TRUE(store.unsaved().empty());
    EXPECT_EQ(store.failure(), "");
    EXPECT_EQ(FileSettingsStore(path_).getStringForKey("name", ""), "a b");
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedSaveTest, ::testing::ValuesIn(kFailedSaves),
                         ::testing::PrintToStringParamName());

// A name beside the file as the README gives it: the name and the suffix, or,
// past the name limit, 16 hex digits of the name's FNV-1a 64 hash and the suffix.
std::string besideName(const std::string& name, const std::string& suffix) {
    // A 251-byte name with ".bak" makes 255 bytes and is used as it is; with ".lock" it makes 256
    // and is replaced by the hash.
    if (name.size() + suffix.size() <= FileSettingsStore::kMaxNameBytes) return name + suffix;
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    // The zero padding keeps the number at 16 digits however small it is, and the buffer has one
    // more byte for the terminator.
    std::snprintf(hex, sizeof hex, "%016" PRIx64, h);
    return hex + suffix;
}

// Settings files whose names come near or up to the 255-byte limit: each is
// saved, backed up, locked, kept aside when damaged and cleaned of temporary
// files as a short one is.
struct LongName {
    const char* name;
    size_t bytes;
};

class LongNameTest : public FileSettingsStoreTest, public ::testing::WithParamInterface<LongName> {
protected:
    void SetUp() override {
        // The base has to run first, since it sets up dir_; path_ is then replaced by the long
        // name.
        FileSettingsStoreTest::SetUp();
        // The extension takes 4 of the requested bytes, so the whole name has exactly that length.
        // A size below 4 would wrap around.
        name_ = std::string(GetParam().bytes - 4, 'n') + ".txt";
        path_ = (dir_ / name_).string();
    }
    std::string name_;
};

TEST_P(LongNameTest, IsSavedAsAShortOneIs) {
    {
        FileSettingsStore store(path_);
        setAll(store, progress(4));
        ASSERT_TRUE(store.flush()) << store.failure();
        // The second save creates the backup that is loaded after the damage further down.
        ASSERT_TRUE(store.flush()) << store.failure();
    }
    std::vector<std::string> want = {name_, besideName(name_, ".bak"), besideName(name_, ".lock")};
    // A hashed name sorts differently from the name it replaces, so the expected list can't be
    // written in a fixed order.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(files(), want);

    // For the longer names this file starts with the hash, so the cleanup has to recognize its own
    // files in that form too.
    const std::string stale = (dir_ / besideName(name_, ".tmp-0123456789abcdef")).string();
    write(stale, "left by a killed save");
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
    write(path_, "damaged");
    FileSettingsStore store(path_);
    EXPECT_EQ(store.values(), progress(4)) << "the backup is loaded";
    EXPECT_FALSE(fs::exists(stale));

    // Uses the store's own lockPath, so this also shows that the path it gives out is the one it
    // locks.
    int lockFd = ::open(FileSettingsStore::lockPath(path_).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
    store.setIntegerForKey("levelNoSeq", 5);
    EXPECT_FALSE(store.flush(std::chrono::milliseconds(0))) << "the lock is taken";
    ::close(lockFd);
    ASSERT_TRUE(store.flush()) << store.failure();

    const std::vector<std::string> names = files();
    // Searches by suffix, because the part before it is the name or its hash depending on the
    // length.
    auto copy = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".damaged-1"); });
    ASSERT_NE(copy, names.end());
    EXPECT_EQ(read((dir_ / *copy).string()), "damaged");
    for (const std::string& line : logs_) EXPECT_EQ(line.find("too long"), std::string::npos) << line;
    EXPECT_EQ(FileSettingsStore(path_).getIntegerForKey("levelNoSeq", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(Names, LongNameTest,
                         ::testing::Values(LongName{"TemporaryFits", 234}, LongName{"TemporaryPastTheLimit", 235},
                                           LongName{"LockPastTheLimit", 251}, LongName{"Longest", 255}),
                         ::testing::PrintToStringParamName());

// A child keeps growing and flushing the store; it is killed at unplanned
// moments. After each kill the file must hold one complete earlier state, at
// least as new as the last flush the child reported.
TEST_F(FileSettingsStoreTest, KillDuringFlushesKeepsACompleteEarlierState) {
    // The fixed seed repeats the number of reports awaited in each round, but where in a save the
    // kill lands still depends on scheduling.
    std::mt19937 rng(20240607);
    // Lives outside the loop because the rounds share one file: each child continues from the
    // count that the previous one left.
    int acknowledged = 0;
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        Child child;
        child.pid = forkChild([&] {
            ::close(fds[0]);
            FileSettingsStore store(path_);
            int n = store.getIntegerForKey("count", 0);
            for (;;) {
                ++n;
                // The newline, the equals sign and the percent signs need care in the format, and
                // the length changes with n from 0 to 39, so files cut at different places would
                // not look alike.
                store.setStringForKey("key " + std::to_string(n) + "\n=", std::string(static_cast<size_t>(n % 40), '%'));
                // The new key and the count go out in the same flush, so a complete state with
                // count n has exactly n + 1 entries.
                store.setIntegerForKey("count", n);
                // _exit ends the child without running the test program's exit handlers, and the
                // codes 2 and 3 tell a failed save from a failed report.
                if (!store.flush()) ::_exit(2);
                // Reported only after the flush has returned, so each number read by the parent
                // stands for a finished save.
                if (::write(fds[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
            }
        });
        ASSERT_GE(child.pid, 0);
        ::close(fds[1]);
        int target = std::uniform_int_distribution<int>(20, 150)(rng);
        for (int got = 0; got < target; ++got) {
            int n = 0;
            // Blocks until the next report. The parent has closed its own write end, so if the
            // child dies early the read returns 0 and the test fails instead of hanging.
            ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
            acknowledged = n;
        }
        ::close(fds[0]);
        ::kill(child.pid, SIGKILL);
        // Waits for the child to be gone before the file is opened, so nothing can change it
        // during the checks.
        int status = child.wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself: " << status;

        logs_.clear();
        FileSettingsStore check(path_);
        // Silence means that the main file itself was good: a restored backup would have left a
        // line.
        ASSERT_TRUE(logs_.empty()) << "round " << round << ": " << logs_.front();
        int count = check.getIntegerForKey("count", 0);
        // The child runs on after the last report that was read, so the file may be ahead of it
        // but must not be behind.
        ASSERT_GE(count, acknowledged) << "round " << round;
        ASSERT_EQ(check.values().size(), static_cast<size_t>(count) + 1);
        // Checks every earlier entry as well, since a right count alone would not show a lost or
        // changed value.
        for (int i = 1; i <= count; ++i) {
            ASSERT_EQ(check.getStringForKey("key " + std::to_string(i) + "\n=", "missing"),
                      std::string(static_cast<size_t>(i % 40), '%'))
                << i;
        }
    }
}

// Two programs flushing one file while a third reads it: every read sees a
// whole file written by one of them.
TEST_F(FileSettingsStoreTest, TwoWritersNeverLeaveABrokenFile) {
    // Gives the reader a valid file from the start; otherwise a read made before the first save
    // would count as broken.
    ASSERT_TRUE(FileSettingsStore(path_).flush());
    constexpr int kFlushes = 400;
    Child writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w].pid = forkChild([&] {
            FileSettingsStore store(path_);
            for (int n = 1; n <= kFlushes; ++n) {
                // Writer 0 writes 200 to 249 letters 'a' and writer 1 writes 3200 to 3249 letters
                // 'b'. The sizes are far apart, so a short file written over a long one would
                // leave a tail.
                store.setStringForKey("writer", std::string(static_cast<size_t>(200 + 3000 * w + n % 50), 'a' + w));
                store.setIntegerForKey("n", n);
                // Both writers share one lock, so a flush has to wait for its turn; giving up here
                // would end the child with a failure.
                if (!store.flush()) ::_exit(2);
            }
        });
        ASSERT_GE(writers[w].pid, 0);
    }
    int reads = 0, broken = 0;
    std::string lastError;
    for (;;) {
        bool writing = false;
        // running() stands before the || so that both children are asked on each pass. The other
        // way round, the second would be skipped while the first is still writing.
        for (Child& c : writers) writing = c.running() || writing;
        if (!writing) break;
        SettingsFormat::Values values;
        std::string error;
        ++reads;
        // Parses the raw file instead of opening a store, which could fall back on the backup and
        // hide a broken file.
        if (!SettingsFormat::parse(read(path_), values, &error)) {
            ++broken;
            lastError = error;
        }
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads; last: " << lastError;
    for (Child& c : writers) EXPECT_TRUE(WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0) << c.status;
    SettingsFormat::Values last;
    ASSERT_TRUE(SettingsFormat::parse(read(path_), last));
    // Whichever writer saved last, that was its final round, so n must be 400.
    EXPECT_EQ(std::get<int>(last.at("n")), kFlushes);
}

}  // namespace
