// The process reset: every piece of process-wide engine state, dirtied and
// checked one by one (kPieces), and every mutable static or namespace-level
// variable of the engine with what the reset does with it (kStateVariables).
// The engine.process_state check fails on a variable that list lacks.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/WinSize.h"
#include "engine/engine.h"
#include "harness/CaseName.h"

using namespace engine;

namespace {

using harness::PrintTo;

// One piece of state as a pair of functions: dirty() changes it, fresh() tells whether it is as a
// new process has it. Both are plain function pointers, so the lambdas in kPieces can capture
// nothing, and what they share sits at namespace level, as g_calls and g_owner do.
struct Piece {
    const char* name;
    // Only Director::reset() makes this distinction; resetProcessState() has to clear both kinds.
    bool wiring;  // kept by Director::reset()
    // Has to work twice in a row without a reset between, as the tests call it that way.
    void (*dirty)();
    // May change the state it looks at: the cache checks load a file and the Random check draws
    // numbers.
    bool (*fresh)();
};

int g_calls = 0;
void count() { ++g_calls; }
// Runs `use` and tells whether it reached what counts into g_calls.
bool reaches(void (*use)()) {
    // Compared with the earlier count rather than zero, so all pieces can share g_calls and nobody
    // has to clear it.
    int before = g_calls;
    use();
    return g_calls != before;
}
// Lines logged while `use` runs (not printed).
int linesLogged(void (*use)()) {
    int lines = 0;
    // The sink holds a reference to the local counter, so it must be taken out again before this
    // function returns. It also replaces any sink set earlier, which is not put back.
    setLogSink([&lines](const std::string&) { ++lines; });
    use();
    setLogSink(nullptr);
    return lines;
}

// The number of Pooled objects alive. The autorelease pool holds the only reference to each, so
// zero means that the pool has let go of them all.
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

// Only playEffect counts, because that is the call with which the AudioBackend piece asks whether
// this backend is still installed.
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

// At namespace level because setInstance() takes a plain pointer: the bridge has to outlive the
// lambda that installs it, and its address is what the check compares.
RecordingJavaBridge g_bridge;
// Only its address matters: it serves as the owner of the notification observer.
int g_owner = 0;

// These two loaders name files that do not exist. The first attempt logs the failure and a
// repeated one is silent, since the cache remembers failures too; a log line therefore means that
// the cache was empty.
void loadMissingParticles() { ParticleSystem::create("no-such-particles.plist"); }
void loadMissingSkeleton() { SkeletonAnimation::createWithFile("no-such-skeleton.json", "no-such-skeleton.atlas"); }

// The lrand48 and arc4random draws after srand48(42) match the C library's.
bool drawsFollowTheSeed() {
    ::srand48(42);
    // Three draws in this order: one to compare with lrand48, then the high and low parts of one
    // arc4random. Separate statements fix the order, which operands within one expression would
    // not. lrand48 yields only 31 bits, so two draws are mixed to fill 32: hi 0x12345678 and lo
    // 0x7000abcd give 0x56780000 ^ 0x7000abcd = 0x2678abcd.
    long lrand = ::lrand48();
    auto hi = static_cast<uint32_t>(::lrand48());
    auto lo = static_cast<uint32_t>(::lrand48());
    // Seeding does not drop scripted draws, so a 7 left over from the Random piece comes out first
    // and the comparison fails.
    Random::seed(42);
    return Random::lrand48() == lrand && Random::arc4random() == ((hi << 16) ^ lo);
}

// The pieces a new process has none of come first: checking the others makes nodes.
const Piece kPieces[] = {
    {"Director", false,
     [] {
         Director::getInstance()->runWithScene(Scene::create());
         Director::getInstance()->mainLoop(0);
     },
     [] { return Director::getInstanceIfExists() == nullptr; }},
    {"WinSize", false, [] { Director::getInstance()->ensureOpenGLView()->setFrameSize(100, 200); },
     [] { return winSize() == Size(); }},
    {"ActionManager", false,
     [] { Node::create()->runAction(DelayTime::create(5)); },
     [] { return ActionManager::instanceIfExists() == nullptr; }},
    {"Scheduler", false, [] { Node::create()->scheduleOnce([](float) {}, "later", 5); },
     [] { return Scheduler::instanceIfExists() == nullptr; }},
    {"TouchDispatcher", false,
     [] { TouchDispatcher::instance().dispatch(TouchPhase::Began, {3}, {Vec2(1, 1)}, {Vec2(1, 1)}); },
     [] { return TouchDispatcher::instanceIfExists() == nullptr; }},
    {"KeypadDispatcher", false, [] { KeypadDispatcher::instance(); },
     [] { return KeypadDispatcher::instanceIfExists() == nullptr; }},
    {"AutoreleasePool", false,
     [] { (new Pooled)->autorelease(); }, [] { return g_pooled == 0; }},
    {"Application", false,
     [] {
         // On a second run the new application is constructed before the assignment destroys the
         // old one, so for a moment both exist.
         g_application = std::make_unique<TestApplication>();
         // Each run adds one more hook, and hooks stay after a reset. The extra ones find the
         // pointer already empty and do nothing.
         addResetHook([] { g_application.reset(); });
     },
     [] { return Application::getInstance() == nullptr; }},
    {"TextureCache", false,
     [] {
         TextureCache& t = TextureCache::instance();
         t.setPlaceholderSize("p.png", Size(5, 5));
         // Called for its side effect on the cache; linesLogged() is used here just to keep the
         // message about the missing image out of the output.
         linesLogged([] { TextureCache::instance().addImage("p.png"); });
         t.addSearchPath("/nowhere");
     },
     [] {
         const TextureCache& t = TextureCache::instance();
         // A file with no size set gets a 64 by 64 placeholder, so the 5 by 5 set above must be
         // forgotten along with the textures and search paths.
         return t.textureCount() == 0 && t.placeholderSizeFor("p.png") == Size(64, 64) && t.getSearchPaths().empty();
     }},
    {"ParticleCache", false, [] { linesLogged(&loadMissingParticles); },
     [] { return linesLogged(&loadMissingParticles) > 0; }},
    {"SkeletonCache", false, [] { linesLogged(&loadMissingSkeleton); },
     [] { return linesLogged(&loadMissingSkeleton) > 0; }},
    {"AudioEngine", false,
     [] {
         AudioEngine& a = AudioEngine::instance();
         a.playEffect("loop.wav", true);
         a.playBackgroundMusic("music.mp3", true);
         a.setEffectsVolume(0.5f);
     },
     [] {
         AudioEngine& a = AudioEngine::instance();
         // The first effect after a reset has to get id 1 again. This play comes last because it
         // changes the engine that the other conditions examine.
         return a.events().empty() && a.loopingEffects().empty() && a.currentMusic().empty() &&
                a.getEffectsVolume() == 1.0f && a.playEffect("one.wav") == 1;
     }},
    {"NotificationObservers", false,
     [] { NotificationCenter::instance().addObserver(&g_owner, "ping", [](Ref*) { count(); }); },
     [] { return !reaches([] { NotificationCenter::instance().postNotification("ping"); }); }},
    {"MessageBoxesShown", false, [] { messageBox("text", "title"); },
     [] { return shownMessageBoxes().empty(); }},
    {"Random", false,
     [] {
         // One scripted value for each generator. The check uses them up as it draws, so it can
         // find them only once per dirty().
         Random::scriptLrand48({7});
         Random::scriptArc4random({7});
     },
     &drawsFollowTheSeed},
    {"LogSink", true, [] { setLogSink([](const std::string&) { count(); }); },
     [] {
         // With no sink the line goes to standard error; capturing it keeps it out of the test
         // output. The capture has to end before returning, as gtest allows one at a time.
         testing::internal::CaptureStderr();
         bool reached = reaches([] { log("to standard error"); });
         testing::internal::GetCapturedStderr();
         return !reached;
     }},
    {"AndroidLogSink", true,
     [] { setAndroidLogSink([](int, const std::string&, const std::string&) { count(); }); },
     [] {
         testing::internal::CaptureStderr();
         bool reached = reaches([] { androidLog(ANDROID_LOG_INFO, "tag", "to standard error"); });
         testing::internal::GetCapturedStderr();
         return !reached;
     }},
    {"AudioBackend", true,
     [] { AudioEngine::instance().setBackend(std::make_unique<CountingAudio>()); },
     [] { return !reaches([] { AudioEngine::instance().playEffect("one.wav"); }); }},
    {"AudioObserver", true,
     [] { AudioEngine::instance().setObserver([](const AudioEvent&) { count(); }); },
     [] { return !reaches([] { AudioEngine::instance().playEffect("one.wav"); }); }},
    {"SettingsStore", true,
     [] {
         UserDefault::instance().setStore(nullptr);
         // The value has to survive Director::reset() and be gone after resetProcessState(), which
         // is how the check tells whether the store was replaced.
         UserDefault::instance().setIntegerForKey("kept", 5);
     },
     [] { return !UserDefault::instance().hasKey("kept"); }},
    {"SettingsObserver", true,
     [] { UserDefault::instance().setObserver([](const std::string&, const std::string&) { count(); }); },
     [] { return !reaches([] { UserDefault::instance().setBoolForKey("written", true); }); }},
    {"NotificationPostObserver", true,
     [] { NotificationCenter::instance().setPostObserver([](const std::string&) { count(); }); },
     [] { return !reaches([] { NotificationCenter::instance().postNotification("ping"); }); }},
    {"MessageBoxHandler", true,
     [] { setMessageBoxHandler([](const std::string&, const std::string&) { count(); }); },
     [] { return !reaches([] { messageBox("text", "title"); }); }},
    {"JavaBridge", true, [] { JavaBridge::setInstance(&g_bridge); },
     [] { return &JavaBridge::instance() != &g_bridge; }},
    {"JavaCallObserver", true, [] { JavaBridge::setObserver([](const JavaCall&) {}); },
     [] { return !JavaBridge::hasObserver(); }},
};

// What the reset does with a variable: the pieces above that dirty and check
// it (names apart by spaces), or why a new process may find it as it was.
struct Fate {
    // One of the two pointers is null: resetBy() fills the first, keptBecause() the second.
    const char* pieces;
    const char* keptBecause;
};
constexpr Fate resetBy(const char* pieces) { return {pieces, nullptr}; }
constexpr Fate keptBecause(const char* reason) { return {nullptr, reason}; }

struct StateVariable {
    // Part of the key, since names repeat: sink()::s is in both Log.cpp and AndroidLog.cpp, and
    // state()::s in both MessageBox.cpp and Random.cpp.
    const char* file;
    const char* name;  // as engine.process_state names it: `g_x`, `Class::x`, `function()::x`
    Fate fate;
};

// Every mutable static or namespace-level variable of the engine.
const StateVariable kStateVariables[] = {
    {"engine/src/app/Application.cpp", "current", resetBy("Application")},
    {"engine/src/app/Director.cpp", "g_director", resetBy("Director")},
    {"engine/src/app/ProcessState.cpp", "resetHooks()::hooks", keptBecause("the program's reset hooks, added once")},
    {"engine/src/core/ActionManager.cpp", "g_actionManager", resetBy("ActionManager")},
    {"engine/src/core/Log.cpp", "sink()::s", resetBy("LogSink")},
    {"engine/src/core/Ref.cpp", "AutoreleasePool::instance()::pool", resetBy("AutoreleasePool")},
    {"engine/src/core/Scheduler.cpp", "g_scheduler", resetBy("Scheduler")},
    {"engine/src/core/TextureCache.cpp", "TextureCache::instance()::cache", resetBy("TextureCache")},
    {"engine/src/core/WinSize.cpp", "g_source", resetBy("WinSize")},
    {"engine/src/effects/ParticleCache.cpp", "ParticleCache::instance()::cache", resetBy("ParticleCache")},
    {"engine/src/effects/SkeletonCache.cpp", "SkeletonCache::instance()::cache", resetBy("SkeletonCache")},
    {"engine/src/input/TouchDispatcher.cpp", "g_touchDispatcher", resetBy("TouchDispatcher")},
    {"engine/src/input/TouchDispatcher.cpp", "g_keypadDispatcher", resetBy("KeypadDispatcher")},
    {"engine/src/jni/Jni.cpp", "g_vm", keptBecause("the Java VM, handed over once when the library loads")},
    {"engine/src/jni/Jni.cpp", "t_attachment", keptBecause("a thread's attachment to the VM, ended with the thread")},
    {"engine/src/jni/UseJavaVM.cpp", "useJavaVM()::bridge", keptBecause("holds nothing: the real Java bridge")},
    {"engine/src/platform/AndroidLog.cpp", "sink()::s", resetBy("AndroidLogSink")},
    {"engine/src/platform/JavaBridge.cpp", "installed()::bridge", resetBy("JavaBridge")},
    {"engine/src/platform/JavaBridge.cpp", "observer()::o", resetBy("JavaCallObserver")},
    {"engine/src/platform/JavaBridge.cpp", "JavaBridge::instance()::none",
     keptBecause("holds nothing: the bridge of a process no Java VM loaded")},
    {"engine/src/services/AudioEngine.cpp", "AudioEngine::instance()::engine",
     resetBy("AudioEngine AudioBackend AudioObserver")},
    {"engine/src/services/MessageBox.cpp", "state()::s", resetBy("MessageBoxesShown MessageBoxHandler")},
    {"engine/src/services/NotificationCenter.cpp", "NotificationCenter::instance()::center",
     resetBy("NotificationObservers NotificationPostObserver")},
    {"engine/src/services/Random.cpp", "state()::s", resetBy("Random")},
    {"engine/src/services/UserDefault.cpp", "UserDefault::instance()::store",
     resetBy("SettingsStore SettingsObserver")},
};

// Splits the names at white space: "AudioEngine AudioBackend AudioObserver" gives three. A kept
// variable has a null list, which must become an empty string first, as a string cannot be built
// from null; the result is then empty.
std::vector<std::string> piecesResetting(const StateVariable& v) {
    std::vector<std::string> names;
    std::istringstream in(v.fate.pieces ? v.fate.pieces : "");
    for (std::string name; in >> name;) names.push_back(name);
    return names;
}

class ProcessResetTest : public testing::TestWithParam<Piece> {
protected:
    // Reset on both sides: before, because other tests in this process may have left state behind;
    // after, because the checks themselves create objects and Director::reset() leaves the wiring
    // dirty.
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }
};

TEST_P(ProcessResetTest, LeavesThePieceAsANewProcessHasIt) {
    const Piece& p = GetParam();
    // This check and the one after dirty() prove that fresh() can answer both ways; one that never
    // changed its answer would make the final check worthless.
    ASSERT_TRUE(p.fresh()) << "fresh before it is dirtied";
    p.dirty();
    ASSERT_FALSE(p.fresh()) << "dirtied";
    // Dirtied again because the check just made may have cleaned up, as the Random one does by
    // drawing the scripted values.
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
    // WinSize has wiring false, so it must be fresh now; LogSink has wiring true, so it must still
    // be dirty.
    EXPECT_EQ(p.fresh(), !p.wiring);
}

// Runs both tests above once for each piece. The suffix comes from printing the Piece, and gtest
// accepts only unique names of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryPiece, ProcessResetTest, testing::ValuesIn(kPieces), testing::PrintToStringParamName());

// Reset together, no piece dirties another again.
TEST(ProcessReset, LeavesEveryPieceFreshAtOnce) {
    resetProcessState();
    for (const Piece& p : kPieces) p.dirty();
    resetProcessState();
    for (const Piece& p : kPieces) EXPECT_TRUE(p.fresh()) << p.name;
    // A plain TEST has no TearDown, so what the checks created is cleared here.
    resetProcessState();
}

// The list and the pieces agree: a variable is reset by pieces that exist, or
// kept with a reason, and each piece checks a listed variable.
TEST(ProcessStateList, TiesEachVariableToPiecesOrAReason) {
    std::set<std::string> pieces, named;
    for (const Piece& p : kPieces) pieces.insert(p.name);
    for (const StateVariable& v : kStateVariables) {
        const std::vector<std::string> resetting = piecesResetting(v);
        // An empty reason counts as none.
        const bool kept = v.fate.keptBecause && *v.fate.keptBecause;
        // Equality holds in just the two allowed cases: names and no reason (false, false), or no
        // names and a reason (true, true). With neither it compares true with false, with both
        // false with true, and fails.
        EXPECT_EQ(resetting.empty(), kept) << v.file << ": " << v.name << " is either reset or kept, with a reason";
        for (const std::string& name : resetting) {
            EXPECT_TRUE(pieces.count(name)) << v.file << ": " << v.name << " names no piece " << name;
            named.insert(name);
        }
    }
    // The other direction: a piece that no variable names would be tested without standing for any
    // listed state.
    for (const std::string& name : pieces) {
        EXPECT_TRUE(named.count(name)) << "no listed variable is reset by " << name;
    }
}

}  // namespace
