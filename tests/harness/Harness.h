#pragma once
// Headless test harness: every engine and game test starts here.
//
//   #include "harness/Harness.h"
//   class MySceneTest : public harness::HeadlessTest {};
//   TEST_F(MySceneTest, TapOnPlayOpensTheNextScene) {
//       run(MyLayer::scene());            // runs it and ticks one frame
//       tap({384, 300});                  // design coordinates (768 x 1024, y up)
//       advance(0.5);                     // 30 frames of 1/60 s
//       EXPECT_TRUE(findLog("next scene"));
//   }
//
// Each test starts and ends like a new process: engine::resetProcessState()
// drops the director, every engine service and cache and whatever was wired
// in, and runs the program's reset hooks. The harness then wires in its own:
// the settings store (a fresh file in a temporary folder that is removed
// afterwards), the random numbers (seeded with 1) and the Java bridge (a
// RecordingJavaBridge). Engine log lines and Android log lines are captured
// instead of printed (set SALON_TEST_ECHO_LOG=1 to also print them).
//
// A test of a launch calls newProcess() first: the engine's and the
// program's state (the reset hooks run) start again as in a new process, with
// no view until the test opens one, and the harness's wiring is kept.
//
// The view is 768 x 1024 pixels with the 768 x 1024 exact-fit design resolution
// unless the test calls openView() with another frame size. Touches are given
// in design coordinates, converted to view pixels (origin top left, y down) and
// handed to the view, which converts them back exactly as device input would.
//
// Time is virtual: tick() runs frames of 1/60 s, advance(seconds) runs the
// nearest whole number of them. touchDown/touchMove/touchUp run no frame;
// tap() and drag() run `frames` frames between their events (default 1), as a
// finger on a device would span frames.
//
// Pictures are looked up in the repository's assets/ folder and the stand-in
// particle files in assets/particles (when they exist), so that bursts live and
// die as in the game, and in folders added with addSearchPath(); missing
// pictures get the placeholder size set with setPictureSize() or 64 x 64, and
// one "texture missing" log line.
//
// harness::Session holds all of this without GoogleTest; HeadlessTest is the
// fixture, and HeadlessParamTest<P> the parameterised fixture. Their TearDown
// drops the scenes before the test's own members go away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace harness {

using engine::Vec2;

struct AndroidLogLine {
    int priority;
    std::string tag;
    std::string text;
};

class Session {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit Session(float frameWidth = 768, float frameHeight = 1024);
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // View ------------------------------------------------------------------
    // Frame size in pixels; with `designResolution` the design resolution is
    // 768 x 1024 exact fit, else the design size is the frame size.
    void openView(float frameWidth, float frameHeight, bool designResolution = true);
    engine::Director* director() const { return engine::Director::getInstance(); }
    engine::GLView* view() const { return director()->getOpenGLView(); }
    engine::Scene* runningScene() const { return director()->getRunningScene(); }

    // Scenes ----------------------------------------------------------------
    // Runs (or replaces with) `scene` and ticks one frame so it takes effect.
    engine::Scene* run(engine::Scene* scene);
    // Wraps a layer in a new scene and runs it.
    template <class L>
    L* runLayer(L* layer) {
        engine::Scene* s = engine::Scene::create();
        s->addChild(layer);
        run(s);
        return layer;
    }
    // Scene changes as they took effect.
    struct SceneChange {
        engine::SceneObserver::Change change;
        engine::Scene* scene;  // may be gone by now: compare, don't use
    };
    const std::vector<SceneChange>& sceneChanges() const { return observer_.changes; }

    // Virtual clock ----------------------------------------------------------
    void tick(int frames = 1);
    void tickDt(float dt);
    // Runs lround(seconds * 60) frames.
    void advance(double seconds);
    // Seconds of frames run since the test started.
    double now() const { return clock_; }

    // Touches (design coordinates) and the return key --------------------------
    void touchDown(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchUp(Vec2 p, int id = 0);
    void touchCancel(Vec2 p, int id = 0);
    // Down, `frames` frames, up.
    void tap(Vec2 p, int frames = 1, int id = 0);
    // Down at `from`, `steps` moves ending at `to` with `frames` frames before
    // each move, `frames` frames, up at `to`.
    void drag(Vec2 from, Vec2 to, int steps = 10, int frames = 1, int id = 0);
    // Like drag, through every point of `path`, `stepsPerSegment` moves a segment.
    void dragPath(const std::vector<Vec2>& path, int stepsPerSegment = 5, int frames = 1, int id = 0);
    void backKey();
    // World (design) position of a node's content centre: where to tap it.
    static Vec2 centreOf(const engine::Node* node);

    // Recorders ---------------------------------------------------------------
    const std::vector<std::string>& logs() const { return logs_; }
    bool findLog(const std::string& part) const { return countLog(part) > 0; }
    int countLog(const std::string& part) const;
    void clearLogs() { logs_.clear(); androidLogs_.clear(); }
    const std::vector<AndroidLogLine>& androidLogs() const { return androidLogs_; }
    bool findAndroidLog(const std::string& part) const;

    const std::vector<engine::AudioEvent>& audioEvents() const { return engine::AudioEngine::instance().events(); }
    // Files of the effects played, in order.
    std::vector<std::string> effectsPlayed() const;
    bool playedEffect(const std::string& file) const { return countEffect(file) > 0; }
    // Times the effect `file` was played.
    int countEffect(const std::string& file) const;
    void clearAudio() { engine::AudioEngine::instance().clearEvents(); }

    engine::RecordingJavaBridge& java() { return java_; }
    const std::vector<engine::JavaCall>& javaCalls() const { return java_.calls; }
    bool calledJava(const std::string& method) const;

    // (title, text) of every message box shown.
    const std::vector<std::pair<std::string, std::string>>& messageBoxes() const {
        return engine::shownMessageBoxes();
    }

    // Files -------------------------------------------------------------------
    const std::filesystem::path& tempDir() const { return temp_; }
    std::string settingsPath() const { return (temp_ / "settings.txt").string(); }
    engine::UserDefault& settings() const { return engine::UserDefault::instance(); }
    void addSearchPath(const std::string& dir) { engine::TextureCache::instance().addSearchPath(dir); }
    void setPictureSize(const std::string& file, engine::Size size) {
        engine::TextureCache::instance().setPlaceholderSize(file, size);
    }
    // The repository's folder of test fixtures.
    static std::string fixturesDir();

    // Drops every scene and restores the engine's defaults (the destructor
    // does it too); safe to call twice.
    void shutdown();
    // A new process: engine::Director::reset() drops the director (view and
    // scenes), resets the engine's caches and services (the texture cache's
    // search paths and sizes too) and runs the reset hooks; the random numbers
    // are seeded with 1 again. The log sinks, settings store and Java bridge
    // stay wired in.
    void newProcess();

private:
    struct Observer : engine::SceneObserver {
        void sceneChanged(Change change, engine::Scene* scene) override { changes.push_back({change, scene}); }
        std::vector<SceneChange> changes;
    };
    void resetEverything();
    void send(void (engine::GLView::*handler)(const std::vector<int>&, const std::vector<Vec2>&), Vec2 p, int id);

    engine::RecordingJavaBridge java_;
    Observer observer_;
    std::vector<std::string> logs_;
    std::vector<AndroidLogLine> androidLogs_;
    std::filesystem::path temp_;
    double clock_ = 0;
    bool echo_ = false;
};

// TearDown drops the scenes while the test's own members still exist (a
// fixture that overrides TearDown should call this one last).
class HeadlessTest : public ::testing::Test, public Session {
protected:
    void TearDown() override { shutdown(); }
};

template <class P>
class HeadlessParamTest : public ::testing::TestWithParam<P>, public Session {
protected:
    void TearDown() override { shutdown(); }
};

}  // namespace harness
