#pragma once
// A fresh folder for a settings file, the engine's log lines, file helpers and
// forked writers.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

class SettingsFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (std::filesystem::path(::testing::TempDir()) / "settings-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so templ must be a writable buffer
        // and is read only afterwards.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        path_ = (dir_ / "settings.txt").string();
        // The sink captures this, so it must be gone before the fixture is.
        engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        std::error_code ec;
        // A test may have taken away the folder's permissions; without them the removal could
        // fail. The error code keeps clean-up from throwing.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // Names in the folder, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir_;
    std::string path_;
    std::vector<std::string> logs_;
};

// A forked process, never left running when an assertion returns early.
struct Child {
    pid_t pid = -1;
    int status = 0;
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    int wait() {
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
    bool running() {
        if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) pid = -1;
        return pid > 0;
    }
};

// Runs `body` in a child process that logs nothing and exits 0 when it returns.
template <class Body>
pid_t forkChild(Body body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        engine::setLogSink([](const std::string&) {});
        body();
        ::_exit(0);
    }
    return pid;
}
