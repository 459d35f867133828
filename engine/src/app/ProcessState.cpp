#include "engine/app/ProcessState.h"

#include <algorithm>
#include <vector>

#include "effects/ParticleCache.h"
#include "effects/SkeletonCache.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TextureCache.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/AndroidLog.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/MessageBox.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"

namespace engine {

namespace {
std::vector<void (*)()>& resetHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

void resetProcessState(Wiring wiring) {
    // The director first: its nodes leave the timers, actions and handlers as they go.
    delete Director::getInstanceIfExists();
    AutoreleasePool::instance().drain();
    ActionManager::dropInstance();
    Scheduler::dropInstance();
    TouchDispatcher::dropInstance();
    KeypadDispatcher::dropInstance();
    TextureCache::instance().reset();
    ParticleCache::instance().reset();
    SkeletonCache::instance().reset();
    AudioEngine::instance().reset();
    NotificationCenter::instance().reset();
    clearMessageBoxes();
    Random::reset();
    for (auto hook : resetHooks()) hook();
    if (wiring == Wiring::Keep) return;

    setLogSink(nullptr);
    setAndroidLogSink(nullptr);
    AudioEngine::instance().setBackend(nullptr);
    AudioEngine::instance().setObserver(nullptr);
    UserDefault::instance().reset();
    UserDefault::instance().setObserver(nullptr);
    NotificationCenter::instance().setPostObserver(nullptr);
    setMessageBoxHandler(nullptr);
    JavaBridge::setInstance(nullptr);
    JavaBridge::setObserver(nullptr);
}

void addResetHook(void (*hook)()) {
    auto& hooks = resetHooks();
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

}  // namespace engine
