#pragma once
// The headless program's trace: one line per observable event, each with the
// simulated time. The format is documented in the README.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Director.h"

class Trace : public engine::SceneObserver {
public:
    explicit Trace(std::FILE* out) : out_(out) {}
    // Hooks the engine's log, Android log, audio, Java bridge, settings,
    // notifications, message boxes and scene changes.
    void attach();
    void detach();
    void line(const char* kind, const std::string& text);
    void sceneChanged(Change change, engine::Scene* scene) override;

    // Layer class names of the scenes seen, in order.
    const std::vector<std::string>& scenesVisited() const { return scenes_; }
    void setEcho(bool echo) { echo_ = echo; }
    static std::string layerClassName(engine::Scene* scene);

private:
    std::FILE* out_;
    bool echo_ = true;
    std::vector<std::string> scenes_;
};
