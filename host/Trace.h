#pragma once
// The headless program's trace: one line per observable event, each with the
// simulated time. The format is documented in the README.
#include <cstdio>
#include <map>
#include <string>

#include "engine/app/Director.h"

class Trace : public engine::SceneObserver {
public:
    explicit Trace(std::FILE* out) : out_(out) {}
    // Hooks the engine's log, Android log, audio, Java bridge, settings,
    // notifications, message boxes and scene changes.
    void attach();
    void detach();
    void line(const char* kind, const std::string& text);
    void messageBox(const std::string& text, const std::string& title);
    void sceneChanged(Change change, engine::Scene* scene) override;

    // Times each layer class was entered.
    const std::map<std::string, long>& scenesVisited() const { return scenes_; }
    void setEcho(bool echo) { echo_ = echo; }
    static std::string layerClassName(engine::Scene* scene);

private:
    std::FILE* out_;
    bool echo_ = true;
    std::map<std::string, long> scenes_;
};
