#pragma once
// The Java calls the bridge's observer sees and the engine's log lines, for one
// test; the observer, the log sink and any installed bridge are cleared after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"

class JavaCallFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::JavaBridge::setObserver([this](const engine::JavaCall& c) { seen_.push_back(c); });
        engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        engine::JavaBridge::setObserver(nullptr);
        engine::JavaBridge::setInstance(nullptr);
        engine::setLogSink(nullptr);
    }
    std::vector<engine::JavaCall> seen_;
    std::vector<std::string> logs_;
};
