// The settings file store over any file and backup (input: the file's bytes,
// then optionally "\n--backup--\n" and the backup's bytes). Loading takes the
// file when it reads, else the backup when that reads, else nothing; a flush
// leaves a file that reads back those values, keeps a damaged file (and, when
// the backup was read, a damaged backup) aside byte for byte, and keeps a good
// one as the backup.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/FileSettingsStore.h"

using engine::FileSettingsStore;
using engine::SettingsFormat;
namespace fs = std::filesystem;

namespace {
const std::string kSplit = "\n--backup--\n";

// A scratch folder for one input, in memory when there is one: flushes sync.
struct Folder {
    Folder() {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string templ = (base / "settings-fuzz-XXXXXX").string();
        if (!::mkdtemp(templ.data())) std::abort();
        path = templ;
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Compared as text: NaN values are not equal to themselves.
bool same(const SettingsFormat::Values& a, const SettingsFormat::Values& b) {
    return SettingsFormat::serialize(a) == SettingsFormat::serialize(b);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find(kSplit);
    const std::string file = input.substr(0, split);
    const bool withBackup = split != std::string::npos;
    const std::string backup = withBackup ? input.substr(split + kSplit.size()) : "";

    engine::setLogSink([](const std::string&) {});
    const Folder folder;
    const fs::path path = folder.path / "settings.txt";
    write(path, file);
    if (withBackup) write(FileSettingsStore::backupPath(path.string()), backup);

    SettingsFormat::Values expected;
    const bool fileGood = SettingsFormat::parse(file, expected);
    const bool backupGood = !fileGood && withBackup && SettingsFormat::parse(backup, expected);

    FileSettingsStore store(path.string());
    if (!same(store.values(), expected)) std::abort();
    store.setIntegerForKey("fuzz", 1);
    expected["fuzz"] = 1;
    if (!store.flush()) std::abort();

    SettingsFormat::Values back;
    if (!SettingsFormat::parse(read(path), back) || !same(back, expected)) std::abort();
    const std::string backupPath = FileSettingsStore::backupPath(path.string());
    if (fileGood && read(backupPath) != file) std::abort();
    if (!fileGood && read(path.string() + ".damaged-1") != file) std::abort();
    if (backupGood && read(backupPath) != backup) std::abort();
    if (!fileGood && withBackup && !backupGood && read(backupPath + ".damaged-1") != backup) std::abort();
    return 0;
}
