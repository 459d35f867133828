// The process reset: every piece of process-wide engine state, dirtied and
// checked one by one. Each piece names the source file that holds it; the
// engine.process_state check fails on an engine source with process-wide
// state that this file does not name.
//
// Process-wide state a reset keeps on purpose:
//   "jni/Jni.cpp"           the Java VM, handed over once when the library loads
//   "jni/UseJavaVM.cpp"     the real Java bridge, installed with the VM
//   "app/ProcessState.cpp"  the program's reset hooks, added once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/WinSize.h"
#include "engine/engine.h"
#include "harness/CaseName.h"

using namespace engine;

namespace {

using harness::PrintTo;

struct Piece {
    const char* name;
    const char* file;
    bool wiring;  // kept by Director::reset()
    void (*dirty)();
    bool (*fresh)();
};

int g_calls = 0;
void count() { ++g_calls; }
// Runs `use` and tells whether it reached what counts into g_calls.
bool reaches(void (*use)()) {
    int before = g_calls;
    use();
    return g_calls != before;
}
// Lines logged while `use` runs (not printed).
int linesLogged(void (*use)()) {
    int lines = 0;
    setLogSink([&lines](const std::string&) { ++lines; });
    use();
    setLogSink(nullptr);
    return lines;
}

int g_pooled = 0;
struct Pooled : Ref {
    Pooled() { ++g_pooled; }
    ~Pooled() override { --g_pooled; }
};

struct TestApplication : Application {
    bool launch() override { return true; }
    void enterBackground() override {}
    void enterForeground() override {}
};
std::unique_ptr<TestApplication> g_application;

struct CountingAudio : AudioBackend {
    void playEffect(unsigned, const std::string&, bool, float) override { count(); }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void playMusic(const std::string&, bool, float) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
};

RecordingJavaBridge g_bridge;
int g_owner = 0;

void loadMissingParticles() { ParticleSystem::create("no-such-particles.plist"); }
void loadMissingSkeleton() { SkeletonAnimation::createWithFile("no-such-skeleton.json", "no-such-skeleton.atlas"); }

// The lrand48 and arc4random draws after srand48(42) match the C library's.
bool drawsFollowTheSeed() {
    ::srand48(42);
    long lrand = ::lrand48();
    auto hi = static_cast<uint32_t>(::lrand48());
    auto lo = static_cast<uint32_t>(::lrand48());
    Random::seed(42);
    return Random::lrand48() == lrand && Random::arc4random() == ((hi << 16) ^ lo);
}

// The pieces a new process has none of come first: checking the others makes nodes.
const Piece kPieces[] = {
    {"Director", "app/Director.cpp", false,
     [] {
         Director::getInstance()->runWithScene(Scene::create());
         Director::getInstance()->mainLoop(0);
     },
     [] { return Director::getInstanceIfExists() == nullptr; }},
    {"WinSize", "core/WinSize.cpp", false, [] { Director::getInstance()->ensureOpenGLView()->setFrameSize(100, 200); },
     [] { return winSize() == Size(); }},
    {"ActionManager", "core/ActionManager.cpp", false,
     [] { Node::create()->runAction(DelayTime::create(5)); },
     [] { return ActionManager::instanceIfExists() == nullptr; }},
    {"Scheduler", "core/Scheduler.cpp", false, [] { Node::create()->scheduleOnce([](float) {}, "later", 5); },
     [] { return Scheduler::instanceIfExists() == nullptr; }},
    {"TouchDispatcher", "input/TouchDispatcher.cpp", false,
     [] { TouchDispatcher::instance().touchesBegan({3}, {Vec2(1, 1)}, {Vec2(1, 1)}); },
     [] { return TouchDispatcher::instanceIfExists() == nullptr; }},
    {"KeypadDispatcher", "input/TouchDispatcher.cpp", false, [] { KeypadDispatcher::instance(); },
     [] { return KeypadDispatcher::instanceIfExists() == nullptr; }},
    {"AutoreleasePool", "core/Ref.cpp", false,
     [] { (new Pooled)->autorelease(); }, [] { return g_pooled == 0; }},
    {"Application", "app/Application.cpp", false,
     [] {
         g_application = std::make_unique<TestApplication>();
         addResetHook([] { g_application.reset(); });
     },
     [] { return Application::getInstance() == nullptr; }},
    {"TextureCache", "core/TextureCache.cpp", false,
     [] {
         TextureCache& t = TextureCache::instance();
         t.setPlaceholderSize("p.png", Size(5, 5));
         linesLogged([] { TextureCache::instance().addImage("p.png"); });
         t.addSearchPath("/nowhere");
     },
     [] {
         const TextureCache& t = TextureCache::instance();
         return t.textureCount() == 0 && t.placeholderSizeFor("p.png") == Size(64, 64) && t.getSearchPaths().empty();
     }},
    {"ParticleCache", "effects/ParticleCache.cpp", false, [] { linesLogged(&loadMissingParticles); },
     [] { return linesLogged(&loadMissingParticles) > 0; }},
    {"SkeletonCache", "effects/SkeletonCache.cpp", false, [] { linesLogged(&loadMissingSkeleton); },
     [] { return linesLogged(&loadMissingSkeleton) > 0; }},
    {"AudioEngine", "services/AudioEngine.cpp", false,
     [] {
         AudioEngine& a = AudioEngine::instance();
         a.playEffect("loop.wav", true);
         a.playBackgroundMusic("music.mp3", true);
         a.setEffectsVolume(0.5f);
     },
     [] {
         AudioEngine& a = AudioEngine::instance();
         return a.events().empty() && a.loopingEffects().empty() && a.currentMusic().empty() &&
                a.getEffectsVolume() == 1.0f && a.playEffect("one.wav") == 1;
     }},
    {"NotificationObservers", "services/NotificationCenter.cpp", false,
     [] { NotificationCenter::instance().addObserver(&g_owner, "ping", [](Ref*) { count(); }); },
     [] { return !reaches([] { NotificationCenter::instance().postNotification("ping"); }); }},
    {"MessageBoxesShown", "services/MessageBox.cpp", false, [] { messageBox("text", "title"); },
     [] { return shownMessageBoxes().empty(); }},
    {"Random", "services/Random.cpp", false,
     [] {
         Random::scriptLrand48({7});
         Random::scriptArc4random({7});
     },
     &drawsFollowTheSeed},
    {"LogSink", "core/Log.cpp", true, [] { setLogSink([](const std::string&) { count(); }); },
     [] {
         testing::internal::CaptureStderr();
         bool reached = reaches([] { log("to standard error"); });
         testing::internal::GetCapturedStderr();
         return !reached;
     }},
    {"AndroidLogSink", "platform/AndroidLog.cpp", true,
     [] { setAndroidLogSink([](int, const std::string&, const std::string&) { count(); }); },
     [] {
         testing::internal::CaptureStderr();
         bool reached = reaches([] { androidLog(ANDROID_LOG_INFO, "tag", "to standard error"); });
         testing::internal::GetCapturedStderr();
         return !reached;
     }},
    {"AudioBackend", "services/AudioEngine.cpp", true,
     [] { AudioEngine::instance().setBackend(std::make_unique<CountingAudio>()); },
     [] { return !reaches([] { AudioEngine::instance().playEffect("one.wav"); }); }},
    {"AudioObserver", "services/AudioEngine.cpp", true,
     [] { AudioEngine::instance().setObserver([](const AudioEvent&) { count(); }); },
     [] { return !reaches([] { AudioEngine::instance().playEffect("one.wav"); }); }},
    {"SettingsStore", "services/UserDefault.cpp", true,
     [] {
         UserDefault::instance().setStore(nullptr);
         UserDefault::instance().setIntegerForKey("kept", 5);
     },
     [] { return !UserDefault::instance().hasKey("kept"); }},
    {"SettingsObserver", "services/UserDefault.cpp", true,
     [] { UserDefault::instance().setObserver([](const std::string&, const std::string&) { count(); }); },
     [] { return !reaches([] { UserDefault::instance().setBoolForKey("written", true); }); }},
    {"NotificationPostObserver", "services/NotificationCenter.cpp", true,
     [] { NotificationCenter::instance().setPostObserver([](const std::string&) { count(); }); },
     [] { return !reaches([] { NotificationCenter::instance().postNotification("ping"); }); }},
    {"MessageBoxHandler", "services/MessageBox.cpp", true,
     [] { setMessageBoxHandler([](const std::string&, const std::string&) { count(); }); },
     [] { return !reaches([] { messageBox("text", "title"); }); }},
    {"JavaBridge", "platform/JavaBridge.cpp", true, [] { JavaBridge::setInstance(&g_bridge); },
     [] { return &JavaBridge::instance() != &g_bridge; }},
    {"JavaCallObserver", "platform/JavaBridge.cpp", true, [] { JavaBridge::setObserver([](const JavaCall&) {}); },
     [] { return !JavaBridge::hasObserver(); }},
};

class ProcessResetTest : public testing::TestWithParam<Piece> {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }
};

TEST_P(ProcessResetTest, LeavesThePieceAsANewProcessHasIt) {
    const Piece& p = GetParam();
    ASSERT_TRUE(p.fresh()) << "fresh before it is dirtied";
    p.dirty();
    ASSERT_FALSE(p.fresh()) << "dirtied";
    p.dirty();
    resetProcessState();
    EXPECT_TRUE(p.fresh());
}

// A director reset stands for a new process in a program that keeps its own
// sinks, observers, store and bridge.
TEST_P(ProcessResetTest, DirectorResetKeepsOnlyTheWiring) {
    const Piece& p = GetParam();
    p.dirty();
    Director::reset();
    EXPECT_EQ(p.fresh(), !p.wiring);
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, ProcessResetTest, testing::ValuesIn(kPieces), testing::PrintToStringParamName());

// Reset together, no piece dirties another again.
TEST(ProcessReset, LeavesEveryPieceFreshAtOnce) {
    resetProcessState();
    for (const Piece& p : kPieces) p.dirty();
    resetProcessState();
    for (const Piece& p : kPieces) EXPECT_TRUE(p.fresh()) << p.name;
    resetProcessState();
}

}  // namespace
