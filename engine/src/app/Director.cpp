#include "engine/app/Director.h"

#include "engine/app/ProcessState.h"
#include "engine/core/Log.h"
#include "engine/core/WinSize.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

namespace {
Director* g_director = nullptr;

Size directorWinSize() { return g_director->getWinSize(); }
}  // namespace

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::getInstanceIfExists() { return g_director; }

void Director::reset() { resetProcessState(Wiring::Keep); }

Director::Director() { setWinSizeSource(&directorWinSize); }

Director::~Director() {
    // The scenes go first: their nodes leave the timers, actions and handlers as they go.
    AutoreleasePool::instance().drain();
    for (auto& change : pending_) {
        if (change.scene) change.scene->release();
    }
    pending_.clear();
    if (running_ && running_->isRunning()) running_->onExit();
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) (*it)->cleanup();
    std::vector<Scene*> stack;
    stack.swap(stack_);
    running_ = nullptr;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) (*it)->release();
    AutoreleasePool::instance().drain();
    ActionManager::instance().removeAllActions();
    Scheduler::instance().unscheduleAll();
    TouchDispatcher::instance().removeAllDelegates();
    KeypadDispatcher::instance().removeAllDelegates();
    setWinSizeSource(nullptr);
    g_director = nullptr;
}

GLView* Director::ensureOpenGLView() {
    if (!view_) view_ = std::make_unique<GLView>();
    return view_.get();
}

Size Director::getWinSize() const { return view_ ? view_->getDesignSize() : Size(); }

Vec2 Director::convertToGL(const Vec2& viewPoint) const { return view_ ? view_->viewToDesign(viewPoint) : viewPoint; }

Vec2 Director::convertToUI(const Vec2& designPoint) const {
    return view_ ? view_->designToView(designPoint) : designPoint;
}

void Director::request(SceneObserver::Change change, Scene* scene, bool clearStack, const char* what) {
    if (!scene) {
        log("%s: null scene ignored", what);
        return;
    }
    scene->retain();
    pending_.push_back({change, scene, clearStack});
}

void Director::runWithScene(Scene* scene) { request(SceneObserver::Change::Run, scene, false, "runWithScene"); }

void Director::replaceScene(Scene* scene) { request(SceneObserver::Change::Replace, scene, false, "replaceScene"); }

void Director::replaceSceneAndClearStack(Scene* scene) {
    request(SceneObserver::Change::Replace, scene, true, "replaceSceneAndClearStack");
}

void Director::pushScene(Scene* scene) { request(SceneObserver::Change::Push, scene, false, "pushScene"); }

void Director::popScene() { pending_.push_back({SceneObserver::Change::Pop, nullptr}); }

void Director::setNextScene() {
    std::vector<PendingChange> changes;
    changes.swap(pending_);
    for (const PendingChange& change : changes) {
        applyChange(change);
        if (change.scene) change.scene->release();
    }
}

void Director::applyChange(const PendingChange& pending) {
    using Change = SceneObserver::Change;
    Change change = pending.change;
    Scene* scene = pending.scene;
    if (change == Change::Pop) {
        if (stack_.size() < 2) {
            log("popScene: no scene under the running one, ignored");
            return;
        }
        Scene* old = stack_.back();
        stack_.pop_back();
        if (old->isRunning()) old->onExit();
        old->cleanup();
        running_ = stack_.back();
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
        if (observer_) observer_->sceneChanged(Change::Pop, running_);
        old->release();
        return;
    }
    if (!running_) change = (change == Change::Push) ? Change::Run : change;
    if (change == Change::Run && running_) change = Change::Replace;
    if (change == Change::Replace && !running_) change = Change::Run;

    scene->retain();
    Scene* old = running_;
    if (old && old->isRunning()) old->onExit();
    if (change == Change::Replace) {
        old->cleanup();
        stack_.pop_back();
    }
    std::vector<Scene*> dropped;
    if (pending.clearStack) {
        // Covered scenes have exited already.
        dropped.swap(stack_);
        for (Scene* s : dropped) s->cleanup();
    }
    stack_.push_back(scene);
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    if (observer_) observer_->sceneChanged(change, scene);
    if (change == Change::Replace) old->release();
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) (*it)->release();
}

void Director::mainLoop(float dt) {
    if (animating_) {
        if (skipNextDt_) {
            dt = 0;
            skipNextDt_ = false;
        }
        if (dt < 0) dt = 0;
        if (!pending_.empty()) setNextScene();
        lastDt_ = dt;
        totalTime_ += dt;
        ++frames_;
        Scheduler& scheduler = Scheduler::instance();
        scheduler.setFrameActive(true);
        ActionManager::instance().update(dt);
        scheduler.update(dt);
        scheduler.setFrameActive(false);
        // Headless, nothing is drawn: the scene is not walked either.
        if (renderer_ != &nullRenderer_) drawScene();
    }
    AutoreleasePool::instance().drain();
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    animating_ = true;
    skipNextDt_ = true;
}

void Director::drawScene() {
    Renderer& r = *renderer_;
    r.beginFrame(getWinSize());
    if (running_) running_->visit(r, AffineTransform::identity());
    r.endFrame();
}

void Director::invalidateGraphicsState() { renderer_->invalidate(); }

}  // namespace engine
