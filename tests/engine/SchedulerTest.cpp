// Timer rules: next-tick delays, keep-first requests, waiting, pausing, dropping.
#include <gmock/gmock.h>

#include "harness/Harness.h"

using namespace engine;

namespace {

// A node whose timer callbacks note the frame they ran in, so tests can compare whole firing
// sequences instead of just counting calls.
class Clocked : public Node {
public:
    static Clocked* create() {
        auto* c = new Clocked();
        // The pool drops the creation reference later, so a node that must outlive a tick needs a
        // parent or a retain.
        c->autorelease();
        return c;
    }
    void once(float) { fired.push_back(frame()); }
    void again(float) { fired.push_back(frame()); }
    void rescheduleSelf(float) {
        fired.push_back(frame());
        // The firing is recorded before the check, so the first and second calls ask for another
        // and the third ends the chain.
        if (fired.size() < 3) scheduleOnce(&Clocked::rescheduleSelf, 0.5f);
    }
    void requestFromTimer(float) { scheduleOnce(&Clocked::once, 0); }
    // Every 0.1 s; stops itself at its third firing, or then swaps itself for
    // one every 0.5 s.
    void selfStopping(float) {
        fired.push_back(frame());
        // Firings four and later return here, which lets the replacement timer keep running after
        // the swap.
        if (fired.size() != 3) return;
        // The old timer goes first because the new one uses the same callback, and so the same
        // identity, with a different interval.
        unschedule(&Clocked::selfStopping);
        if (swapAtThird) schedule(&Clocked::selfStopping, 0.5f);
    }
    bool swapAtThird = false;
    void removeSelf(float) { removeFromParent(); }
    static int frame() { return static_cast<int>(Director::getInstance()->getTotalFrames()); }
    std::vector<int> fired;
};

class SchedulerTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        scene = run(Scene::create());
        node = Clocked::create();
        scene->addChild(node);
        // Taken after the scene is running, so frames spent on starting it do not count in
        // firedFrames().
        start = Clocked::frame();
    }
    // Frames since the test's node was added.
    std::vector<int> firedFrames() const {
        std::vector<int> out;
        for (int f : node->fired) out.push_back(f - start);
        return out;
    }
    Scene* scene = nullptr;
    Clocked* node = nullptr;
    int start = 0;
};

TEST_F(SchedulerTest, DelayZeroFiresOnTheNextTick) {
    node->scheduleOnce(&Clocked::once, 0);
    // A zero delay must not call back from inside scheduleOnce itself.
    EXPECT_TRUE(node->fired.empty());
    tick();
    EXPECT_THAT(firedFrames(), testing::ElementsAre(1));
    tick(5);
    EXPECT_THAT(firedFrames(), testing::ElementsAre(1)) << "a one-shot fires once";
    EXPECT_FALSE(node->isScheduled(&Clocked::once));
}

TEST_F(SchedulerTest, ATimerRequestedDuringATickStartsCountingOnTheNextOne) {
    node->scheduleOnce(&Clocked::requestFromTimer, 0);
    tick(3);
    // Frame 1 runs requestFromTimer, and the timer it asks for fires in frame 2 rather than later
    // in the same tick.
    EXPECT_THAT(firedFrames(), testing::ElementsAre(2));

    // Requested by an action's call-back, which runs in the same frame before the timers.
    node->fired.clear();
    // Moves the origin so that the second half counts from 1 again.
    start = Clocked::frame();
    node->runAction(CallFunc::create([this] { node->scheduleOnce(&Clocked::once, 0); }));
    tick(3);
    EXPECT_THAT(firedFrames(), testing::ElementsAre(2));
}

TEST_F(SchedulerTest, DeadlinesLandOnTheExpectedFrame) {
    struct Case {
        const char* what;
        std::function<void(Clocked*)> request;
        std::vector<int> frames;
    };
    // Frames are sixtieths of a second. The third argument counts repeats after the first firing:
    // 2 repeats at 0.5 s give three firings, and a 1.0 s delay with one repeat at 0.25 s gives 60
    // and 75.
    const std::vector<Case> cases = {
        {"two seconds are 120 frames", [](Clocked* c) { c->scheduleOnce(&Clocked::once, 2.0f); }, {120}},
        {"interval without delay waits one interval",
         [](Clocked* c) { c->schedule(&Clocked::once, 0.5f, 2, 0); }, {30, 60, 90}},
        {"delay then interval", [](Clocked* c) { c->schedule(&Clocked::once, 0.25f, 1, 1.0f); }, {60, 75}},
        {"every frame", [](Clocked* c) { c->schedule(&Clocked::once); }, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        Clocked* n = Clocked::create();
        scene->addChild(n);
        int from = Clocked::frame();
        c.request(n);
        // Stops after five firings, which ends the every-frame case. The limit of 150 ticks runs
        // past the last expected frame, 120, so a surplus firing would show up in the list.
        for (int i = 0; i < 150 && n->fired.size() < 5; ++i) tick();
        std::vector<int> got;
        for (int f : n->fired) got.push_back(f - from);
        EXPECT_EQ(got, c.frames) << c.what;
        n->removeFromParent();
    }
}

// Requesting a one-shot that is still pending keeps the first deadline.
TEST_F(SchedulerTest, RequestingAPendingOneShotKeepsTheFirstDeadline) {
    node->scheduleOnce(&Clocked::once, 1.0f);
    for (int i = 0; i < 50; ++i) {
        tick();
        node->scheduleOnce(&Clocked::once, 1.0f);  // e.g. on every finger move
    }
    // Brings the total to 80 frames, past the first deadline at 60. Had the requests restarted the
    // delay, the last one, made in frame 50, would fire at 110 and nothing would be recorded yet.
    tick(30);
    EXPECT_THAT(firedFrames(), testing::ElementsAre(60));
    // Once it has fired, a new request counts afresh.
    node->scheduleOnce(&Clocked::once, 0.5f);
    // The new request is made in frame 80, and 0.5 s is 30 frames, hence 110.
    tick(30);
    EXPECT_THAT(firedFrames(), testing::ElementsAre(60, 110));
}

TEST_F(SchedulerTest, AOneShotMayRequestItselfFromItsCallback) {
    node->scheduleOnce(&Clocked::rescheduleSelf, 0.5f);
    // Three seconds are 180 frames, enough for an unwanted fourth firing at 120 to be seen.
    advance(3);
    EXPECT_THAT(firedFrames(), testing::ElementsAre(30, 60, 90));
}

TEST_F(SchedulerTest, ARepeatingTimerMayStopOrReplaceItselfFromItsCallback) {
    for (bool swap : {false, true}) {
        Clocked* n = Clocked::create();
        scene->addChild(n);
        n->swapAtThird = swap;
        int from = Clocked::frame();
        n->schedule(&Clocked::selfStopping, 0.1f);
        advance(1.5);
        std::vector<int> got;
        for (int f : n->fired) got.push_back(f - from);
        // 0.1 s is 6 frames. After the swap in frame 18 the steps are 30 frames, giving 48 and 78;
        // the run ends at 90, before the next would be due at 108.
        const std::vector<int> expected = swap ? std::vector<int>{6, 12, 18, 48, 78} : std::vector<int>{6, 12, 18};
        EXPECT_EQ(got, expected) << (swap ? "replaced" : "stopped");
        EXPECT_EQ(n->isScheduled(&Clocked::selfStopping), swap);
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, UnschedulingWorksAndIgnoresUnknownTimers) {
    node->unschedule(&Clocked::again);  // never scheduled
    node->scheduleOnce(&Clocked::once, 0.5f);
    // A lambda has no member pointer to identify it, so the string is the key for isScheduled and
    // unschedule.
    node->schedule([this](float) { node->fired.push_back(-1); }, "lambda", 0.1f);
    EXPECT_TRUE(node->isScheduled("lambda"));
    tick(12);
    // Frame 12 is well before this timer's deadline at 30, so it is cancelled while still pending.
    node->unschedule(&Clocked::once);
    node->unschedule("lambda");
    advance(1);
    EXPECT_THAT(node->fired, testing::ElementsAre(-1, -1)) << "only the two lambda firings at 6 and 12 frames";
}

TEST_F(SchedulerTest, TimersOfANodeOutsideTheRunningSceneWaitForIt) {
    Clocked* later = Clocked::create();
    later->retain();  // kept off the tree for a while
    later->scheduleOnce(&Clocked::once, 0);
    later->runAction(MoveBy::create(0, Vec2(5, 0)));
    // A whole second passes, yet neither the zero-delay timer nor the zero-length move may take
    // effect while the node has no running scene.
    advance(1);
    EXPECT_TRUE(later->fired.empty());
    EXPECT_EQ(later->getPosition(), Vec2(0, 0));
    scene->addChild(later);
    // The scene holds its own reference by now, so the one that kept the node alive outside the
    // tree can go.
    later->release();
    tick();
    EXPECT_EQ(later->fired.size(), 1u);
    EXPECT_EQ(later->getPosition(), Vec2(5, 0));
}

TEST_F(SchedulerTest, ACoveredSceneFreezesAndGoesOnWhenUncovered) {
    node->scheduleOnce(&Clocked::once, 1.0f);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    advance(0.5);
    float x = node->getPositionX();
    // The node stays in its scene, but that scene is no longer the running one, so its timer and
    // its action both stop counting.
    director()->pushScene(Scene::create());
    advance(5);
    EXPECT_TRUE(node->fired.empty());
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_FALSE(node->isRunning());

    director()->popScene();
    tick();  // the pop takes effect and the frame runs
    // Adds up with the half second before the push to the full 1.0 s; the five covered seconds
    // count for nothing.
    advance(0.5);
    EXPECT_EQ(node->fired.size(), 1u);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
}

TEST_F(SchedulerTest, ActionsStepBeforeTimersInOneFrame) {
    node->runAction(MoveTo::create(0.2f, Vec2(100, 0)));
    // A value the move cannot produce, so a timer that never fired is told apart from one that
    // fired too early.
    float seen = -1;
    node->scheduleOnce([&](float) { seen = node->getPositionX(); }, "look", 0.2f);
    // Both are due in the same frame. The timer sees the final 100 only if the move has already
    // taken its last step in that frame.
    advance(0.2);
    EXPECT_EQ(seen, 100);
}

TEST_F(SchedulerTest, CleanupAndReleaseDropTimers) {
    // Counts are compared with this baseline, so timers that exist before the test do not matter.
    size_t before = director()->getScheduler()->timerCount();
    node->schedule(&Clocked::again, 0.1f);
    Clocked* kept = Clocked::create();
    scene->addChild(kept);
    kept->schedule(&Clocked::again, 0.1f);
    kept->scheduleUpdate();
    tick();  // the pool lets go: the parent is the only owner
    // The two interval timers are counted; the scheduleUpdate() request is not part of
    // timerCount().
    EXPECT_EQ(director()->getScheduler()->timerCount(), before + 2);

    node->removeFromParent();  // with cleanup
    EXPECT_EQ(director()->getScheduler()->timerCount(), before + 1);

    // Removed without cleanup and then released: the destructor drops the rest.
    kept->retain();
    kept->removeFromParentAndCleanup(false);
    EXPECT_EQ(director()->getScheduler()->timerCount(), before + 1);
    kept->release();
    EXPECT_EQ(director()->getScheduler()->timerCount(), before);
    advance(1);  // nothing fires on a freed node (the sanitizer run checks)
}

TEST_F(SchedulerTest, ATimerMayRemoveItsOwnNode) {
    node->schedule(&Clocked::removeSelf, 0.1f);
    // The timer fires in frame 6, removing the node while its own callback is still on the stack.
    // The remaining frames would show a scheduler that goes on using it.
    advance(1);
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

}  // namespace
