/*
 * Runs the engine without a device: a session resets the process state, plugs its own recorders
 * into the engine, opens a view and then moves time on by hand. Every frame passes through
 * tickDt(), which keeps the director and the virtual clock in step. Touches pass through send()
 * straight into the view's handlers, so a handler's direct effects show at once, while anything
 * timed waits for the next tick. The log sinks, the Java bridge and the scene observer all refer
 * to the session itself, so it must outlive their use, and shutdown() unhooks them.
 */
#include "harness/Harness.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace harness {

namespace {
// The process id keeps test programs running side by side apart, and the counter does so for
// sessions within one, as in salon-test-4321-1 and salon-test-4321-2. If a folder of that name
// already exists, create_directory returns false without an error and the loop tries the next
// number.
std::filesystem::path makeTempDir() {
    static unsigned counter = 0;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        std::filesystem::path p =
            base / ("salon-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec)) return p;
        if (ec) return base;  // cannot create: fall back to the shared folder
    }
}
}  // namespace

Session::Session(float frameWidth, float frameHeight) {
    const char* echo = std::getenv("SALON_TEST_ECHO_LOG");
    // Unset, empty and "0" leave the echo off; any other text turns it on.
    echo_ = echo && *echo && std::string(echo) != "0";
    // The folder must exist before resetEverything(), which takes the settings path from it. The
    // logs are cleared last, so a test starts without the lines of this setup.
    temp_ = makeTempDir();
    resetEverything();
    openView(frameWidth, frameHeight);
    clearLogs();
}

Session::~Session() { shutdown(); }

void Session::shutdown() {
    engine::resetProcessState();
    std::error_code ec;
    // The comparison protects the shared temporary folder, which makeTempDir() may have returned
    // as its fallback and which must not be deleted. Clearing temp_ afterwards makes the second
    // call, from the destructor after TearDown, skip the removal.
    if (!temp_.empty() && temp_ != std::filesystem::temp_directory_path()) std::filesystem::remove_all(temp_, ec);
    temp_.clear();
}

void Session::newProcess() {
    engine::Director::reset();
    engine::Random::seed(1);
}

void Session::resetEverything() {
    engine::resetProcessState();
    engine::setLogSink([this](const std::string& line) {
        logs_.push_back(line);
        if (echo_) std::fprintf(stderr, "[log] %s\n", line.c_str());
    });
    engine::setAndroidLogSink([this](int priority, const std::string& tag, const std::string& text) {
        androidLogs_.push_back({priority, tag, text});
        if (echo_) std::fprintf(stderr, "[android %d %s] %s\n", priority, tag.c_str(), text.c_str());
    });
    engine::UserDefault::instance().setFilePath(settingsPath());
    engine::Random::seed(1);
    engine::JavaBridge::setInstance(&java_);

    engine::TextureCache& textures = engine::TextureCache::instance();
    std::error_code ec;
    const std::filesystem::path assets = std::filesystem::path(SALON_SOURCE_DIR) / "assets";
    for (const std::filesystem::path& dir : {assets, assets / "particles"}) {
        // Passing the error code makes a missing folder simply skipped instead of throwing.
        if (std::filesystem::is_directory(dir, ec)) textures.addSearchPath(dir.string());
    }

    director()->setSceneObserver(&observer_);
    observer_.changes.clear();
    clock_ = 0;
}

void Session::openView(float frameWidth, float frameHeight, bool designResolution) {
    engine::GLView* v = director()->ensureOpenGLView();
    v->setFrameSize(frameWidth, frameHeight);
    if (designResolution) v->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    director()->setViewAttached(true);
}

engine::Scene* Session::run(engine::Scene* scene) {
    // Only the first scene can be started directly; later ones replace the running scene, so
    // pointers into the old one may be dead after the tick.
    if (director()->getRunningScene()) {
        director()->replaceScene(scene);
    } else {
        director()->runWithScene(scene);
    }
    tick();
    return scene;
}

void Session::tick(int frames) {
    for (int i = 0; i < frames; ++i) tickDt(kFrame);
}

void Session::tickDt(float dt) {
    director()->mainLoop(dt);
    clock_ += dt;
}

// Rounding matters because kFrame, as a float, lies slightly above 1/60: 1.0 / kFrame is about
// 59.999997, which truncation would turn into 59 frames instead of 60.
void Session::advance(double seconds) { tick(static_cast<int>(std::lround(seconds / kFrame))); }

// One path for the four kinds of touch, each call carrying a single finger. A view must be open.
// In the default view the design point (100, 200) becomes the pixel (100, 824), as y is flipped.
void Session::send(void (engine::GLView::*handler)(const std::vector<int>&, const std::vector<Vec2>&), Vec2 p,
                   int id) {
    engine::GLView* v = view();
    (v->*handler)({id}, {v->designToView(p)});
}

void Session::touchDown(Vec2 p, int id) { send(&engine::GLView::handleTouchesBegin, p, id); }
void Session::touchMove(Vec2 p, int id) { send(&engine::GLView::handleTouchesMove, p, id); }
void Session::touchUp(Vec2 p, int id) { send(&engine::GLView::handleTouchesEnd, p, id); }
void Session::touchCancel(Vec2 p, int id) { send(&engine::GLView::handleTouchesCancel, p, id); }

// No frame follows the release, so a test must tick before it looks for anything that needs one.
void Session::tap(Vec2 p, int frames, int id) {
    touchDown(p, id);
    tick(frames);
    touchUp(p, id);
}

void Session::drag(Vec2 from, Vec2 to, int steps, int frames, int id) { dragPath({from, to}, steps, frames, id); }

void Session::dragPath(const std::vector<Vec2>& path, int stepsPerSegment, int frames, int id) {
    if (path.empty()) return;
    touchDown(path.front(), id);
    // At least one move is made per segment, even for a count of 0. With 5 steps from x = 0 to x =
    // 100 the moves go to 20, 40, 60, 80 and 100. A path of one point makes no moves and acts as a
    // tap.
    int steps = std::max(1, stepsPerSegment);
    for (size_t i = 1; i < path.size(); ++i) {
        for (int s = 1; s <= steps; ++s) {
            tick(frames);
            float t = static_cast<float>(s) / static_cast<float>(steps);
            touchMove(path[i - 1] + (path[i] - path[i - 1]) * t, id);
        }
    }
    tick(frames);
    touchUp(path.back(), id);
}

void Session::backKey() { view()->handleBackKey(); }

// Going through the node's own transform takes its anchor, scale and parents into account. The
// result is a snapshot, so ask again for a node that moves.
Vec2 Session::centreOf(const engine::Node* node) {
    engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

int Session::countLog(const std::string& part) const {
    int n = 0;
    // A line holding the text twice counts once, and an empty text matches every line.
    for (const std::string& line : logs_) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

bool Session::findAndroidLog(const std::string& part) const {
    for (const AndroidLogLine& line : androidLogs_) {
        if (line.text.find(part) != std::string::npos || line.tag.find(part) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> Session::effectsPlayed() const {
    std::vector<std::string> out;
    for (const engine::AudioEvent& e : audioEvents()) {
        if (e.kind == engine::AudioEvent::Kind::PlayEffect) out.push_back(e.file);
    }
    return out;
}

int Session::countEffect(const std::string& file) const {
    int n = 0;
    for (const engine::AudioEvent& e : audioEvents()) {
        // File names must match in full, unlike the log searches, which accept a part.
        if (e.kind == engine::AudioEvent::Kind::PlayEffect && e.file == file) ++n;
    }
    return n;
}

bool Session::calledJava(const std::string& method) const {
    for (const engine::JavaCall& c : java_.calls) {
        if (c.method == method) return true;
    }
    return false;
}

std::string Session::fixturesDir() { return std::string(SALON_SOURCE_DIR) + "/tests/fixtures"; }

}  // namespace harness
