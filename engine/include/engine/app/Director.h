#pragma once
// One per process: the running scene, the scene stack, the view and the main
// loop, which runs the process's action manager and scheduler.
#include <memory>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/GLView.h"

namespace engine {

// Sees scene changes as they take effect (trace, tests).
class SceneObserver {
public:
    virtual ~SceneObserver() = default;
    enum class Change { Run, Replace, Push, Pop };
    virtual void sceneChanged(Change change, Scene* scene) = 0;
};

class Director {
public:
    static Director* getInstance();
    // The director if one exists (never creates one).
    static Director* getInstanceIfExists();
    // Stands for a new process; what the program wired in stays:
    // resetProcessState(Wiring::Keep).
    static void reset();

    // Surface.
    GLView* getOpenGLView() const { return view_.get(); }
    // Creates the shared view when there is none.
    GLView* ensureOpenGLView();
    // The application has set the view up for the game.
    void setViewAttached(bool attached) { viewAttached_ = attached; }
    bool isViewAttached() const { return viewAttached_; }
    Size getWinSize() const;
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    // Scenes: changes take effect at the next frame boundary.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Replace that also drops every covered scene under the running one.
    void replaceSceneAndClearStack(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    size_t sceneStackDepth() const { return stack_.size(); }

    // Main loop: one frame of `dt` seconds: pending scene change, actions,
    // timers, drawing (skipped with the headless renderer), then the
    // autorelease pool drains. While stopped only
    // the pool drains.
    void mainLoop(float dt);
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    double getTotalTime() const { return totalTime_; }
    unsigned getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return lastDt_; }

    // Null restores the headless renderer (draws nothing).
    void setRenderer(Renderer* renderer) { renderer_ = renderer ? renderer : &nullRenderer_; }
    Renderer* getRenderer() const { return renderer_; }
    void drawScene();
    void setSceneObserver(SceneObserver* observer) { observer_ = observer; }

    // Surface recreated: graphics state is stale.
    void invalidateGraphicsState();

    Scheduler* getScheduler() { return &Scheduler::instance(); }
    ActionManager* getActionManager() { return &ActionManager::instance(); }

    ~Director();

private:
    Director();
    void setNextScene();
    struct PendingChange {
        SceneObserver::Change change;
        Scene* scene;  // retained; null for a pop
        bool clearStack = false;
    };
    void applyChange(const PendingChange& change);
    void request(SceneObserver::Change change, Scene* scene, bool clearStack, const char* what);

    std::unique_ptr<GLView> view_;
    bool viewAttached_ = false;
    Renderer nullRenderer_;
    Renderer* renderer_ = &nullRenderer_;
    SceneObserver* observer_ = nullptr;

    Scene* running_ = nullptr;
    // Requested changes, applied in order at the next frame boundary (scenes retained).
    std::vector<PendingChange> pending_;
    std::vector<Scene*> stack_;  // retained; the running scene is the last
    bool animating_ = true;
    bool skipNextDt_ = false;
    double totalTime_ = 0;
    unsigned frames_ = 0;
    float lastDt_ = 0;
};

}  // namespace engine
