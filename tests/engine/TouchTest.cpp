// Touch dispatch: conversion, precedence, swallowing, switching off, deferred
// changes, and the return key.
#include <gmock/gmock.h>

#include "harness/Harness.h"

using namespace engine;

namespace {

// A layer that records what reaches it.
class Probe : public Layer {
public:
    static Probe* create(std::string name, std::vector<std::string>* log) {
        auto* p = new Probe();
        p->init();
        p->name = std::move(name);
        p->log = log;
        p->autorelease();
        return p;
    }
    // Targeted with a priority and a swallow flag.
    static Probe* targeted(std::string name, std::vector<std::string>* log, int priority, bool swallows) {
        Probe* p = create(std::move(name), log);
        p->setTouchMode(TouchMode::OneByOne);
        p->setTouchPriority(priority);
        p->setSwallowsTouches(swallows);
        p->setTouchEnabled(true);
        return p;
    }
    void ccTouchesBegan(const TouchSet& t) override {
        note("began", t);
        if (onTouchesBegan) onTouchesBegan();
    }
    void ccTouchesMoved(const TouchSet& t) override { note("moved", t); }
    void ccTouchesEnded(const TouchSet& t) override { note("ended", t); }
    void ccTouchesCancelled(const TouchSet& t) override { note("cancelled", t); }
    bool ccTouchBegan(Touch* t) override {
        log->push_back(name + " began");
        last = t->getLocation();
        if (onBegan) onBegan(t);
        return claims;
    }
    void ccTouchMoved(Touch* t) override {
        log->push_back(name + " moved");
        last = t->getLocation();
        previous = t->getPreviousLocation();
    }
    void ccTouchEnded(Touch*) override { log->push_back(name + " ended"); }
    void ccTouchCancelled(Touch* t) override {
        log->push_back(name + " cancelled");
        if (onCancelled) onCancelled(t);
    }
    void keyBackClicked() override { log->push_back(name + " back"); }

    void note(const char* what, const TouchSet& t) {
        log->push_back(name + " " + what + (t.size() > 1 ? " x" + std::to_string(t.size()) : ""));
        if (!t.empty()) last = t.front()->getLocation();
    }
    std::string name;
    std::vector<std::string>* log = nullptr;
    bool claims = true;
    std::function<void(Touch*)> onBegan;
    std::function<void()> onTouchesBegan;
    std::function<void(Touch*)> onCancelled;
    Vec2 last, previous;
};

class TouchTest : public harness::HeadlessTest {
protected:
    void SetUp() override { scene = run(Scene::create()); }
    template <class T>
    T* add(T* layer) {
        scene->addChild(layer);
        return layer;
    }
    Scene* scene = nullptr;
    std::vector<std::string> got;
};

TEST_F(TouchTest, ViewPixelsBecomeDesignPointsWithYUp) {
    // At this size a design point is two pixels wide and one pixel high, so x is halved on the way
    // in and y is only flipped: 200 / 2 = 100 and 1024 - 124 = 900.
    openView(1536, 1024);  // wider than the design: exact fit stretches x by 2
    Probe* p = add(Probe::create("layer", &got));
    p->setTouchEnabled(true);
    // This helper takes design points, so the first check is a round trip through the view. The
    // moves below hand over raw pixels and test the conversion by itself.
    touchDown(Vec2(100, 900));
    EXPECT_NEAR(p->last.x, 100, 1e-3f);
    EXPECT_NEAR(p->last.y, 900, 1e-3f);
    // Straight from the device: pixel (200, 124) with y down is design (100, 900).
    view()->handleTouchesMove({0}, {Vec2(200, 124)});
    EXPECT_NEAR(p->last.x, 100, 1e-3f);
    EXPECT_NEAR(p->last.y, 900, 1e-3f);
    view()->handleTouchesMove({0}, {Vec2(0, 1024)});
    EXPECT_NEAR(p->last.y, 0, 1e-3f);
}

TEST_F(TouchTest, TargetedGoFirstByPriorityThenLaterRegisteredFirst) {
    Probe* standard = add(Probe::create("layer", &got));
    standard->setTouchEnabled(true);
    // Both have priority 0, so the order between them rests on registration alone: "second" came
    // later and is asked earlier. The standard layer registered before all of them and still comes
    // last.
    add(Probe::targeted("first", &got, 0, false));
    add(Probe::targeted("second", &got, 0, false));
    add(Probe::targeted("menu", &got, kMenuPriority, false));
    tap(Vec2(10, 10));
    EXPECT_THAT(got, testing::ElementsAre("menu began", "second began", "first began", "layer began", "menu ended",
                                          "second ended", "first ended", "layer ended"));
}

TEST_F(TouchTest, ASwallowedTouchNeverReachesTheOthers) {
    Probe* standard = add(Probe::create("layer", &got));
    standard->setTouchEnabled(true);
    add(Probe::targeted("older", &got, kMenuPriority, true));
    Probe* newer = add(Probe::targeted("newer", &got, kMenuPriority, true));
    // Two steps from x 10 to x 50 give moves at 30 and 50, so at the last move the previous
    // location is x 30.
    drag(Vec2(10, 10), Vec2(50, 10), 2);
    EXPECT_THAT(got, testing::ElementsAre("newer began", "newer moved", "newer moved", "newer ended"));
    EXPECT_NEAR(newer->previous.x, 30, 1e-3f) << "each touch carries its previous location";

    // Not claimed: it goes on down the line.
    got.clear();
    // The swallow flag counts only for a claimed touch. Once newer declines, older is asked,
    // claims the touch and swallows it, so the standard layer still hears nothing.
    newer->claims = false;
    tap(Vec2(10, 10));
    EXPECT_THAT(got, testing::ElementsAre("newer began", "older began", "older ended"));

    // Swallowed at began, the finger stays away from the layer even after the
    // handler that took it is gone.
    got.clear();
    newer->claims = true;
    touchDown(Vec2(10, 10));
    // The handler itself gets no moved or ended after this either, which is why "newer began" is
    // the whole log.
    newer->setTouchEnabled(false);
    touchMove(Vec2(20, 10));
    touchUp(Vec2(20, 10));
    EXPECT_THAT(got, testing::ElementsAre("newer began"));
}

// Two fingers at once: the swallowing handler claims the left one only, so the
// layer hears the right one alone; a cancelled finger ends for whoever holds
// it and is forgotten after.
TEST_F(TouchTest, SeveralFingersAndACancelledOne) {
    Probe* standard = add(Probe::create("layer", &got));
    standard->setTouchEnabled(true);
    Probe* grab = add(Probe::targeted("grab", &got, 0, true));
    grab->onBegan = [grab](Touch* t) { grab->claims = t->getLocation().x < 30; };
    auto both = [this](void (GLView::*handler)(const std::vector<int>&, const std::vector<Vec2>&), float dy) {
        (view()->*handler)({0, 1}, {view()->designToView(Vec2(10, 10 + dy)), view()->designToView(Vec2(50, 50 + dy))});
    };
    both(&GLView::handleTouchesBegin, 0);
    EXPECT_THAT(got, testing::ElementsAre("grab began", "grab began", "layer began"));
    got.clear();
    both(&GLView::handleTouchesMove, 5);
    EXPECT_THAT(got, testing::ElementsAre("grab moved", "layer moved"));
    EXPECT_NEAR(standard->last.y, 55, 1e-3f);

    got.clear();
    touchCancel(Vec2(10, 15), 0);
    touchMove(Vec2(10, 30), 0);  // no longer down
    touchUp(Vec2(10, 30), 0);
    EXPECT_THAT(got, testing::ElementsAre("grab cancelled"));

    got.clear();
    touchCancel(Vec2(50, 55), 1);
    touchUp(Vec2(50, 55), 1);
    EXPECT_THAT(got, testing::ElementsAre("layer cancelled"));

    // Both fingers for the layer when nobody claims.
    got.clear();
    grab->onBegan = nullptr;
    grab->claims = false;
    both(&GLView::handleTouchesBegin, 0);
    both(&GLView::handleTouchesEnd, 0);
    EXPECT_THAT(got, testing::ElementsAre("grab began", "grab began", "layer began x2", "layer ended x2"));
}

TEST_F(TouchTest, ASwitchedOffLayerMissesMovesAndUpsAndNothingIsReplayed) {
    Probe* p = add(Probe::create("layer", &got));
    p->setTouchEnabled(true);
    touchDown(Vec2(10, 10));
    p->setTouchEnabled(false);
    touchMove(Vec2(20, 10));
    touchUp(Vec2(20, 10));
    p->setTouchEnabled(true);
    tick();
    // The frame before this check would have let a held-back move or up show itself. Switching
    // touch on again does not resume the old touch; it takes a new down, as the tap below shows.
    EXPECT_THAT(got, testing::ElementsAre("layer began"));
    tap(Vec2(5, 5));
    EXPECT_THAT(got, testing::ElementsAre("layer began", "layer began", "layer ended"));

    // Off the running scene nothing arrives either.
    got.clear();
    p->removeFromParent();
    tap(Vec2(5, 5));
    EXPECT_TRUE(got.empty());
}

TEST_F(TouchTest, ChangesDuringADispatchTakeEffectAfterIt) {
    Probe* late = Probe::targeted("late", &got, -1000, false);
    late->retain();
    Probe* first = add(Probe::targeted("first", &got, 0, false));
    first->onBegan = [&](Touch*) {
        if (!late->getParent()) scene->addChild(late);  // registers now, hears from the next touch
        first->removeFromParent();                      // freed once its call-back returns
    };
    late->release();
    tap(Vec2(10, 10));
    // The up of this tap reaches nobody: "first" left the scene during began, and "late" was not
    // yet listening when the finger went down.
    EXPECT_THAT(got, testing::ElementsAre("first began"));
    tap(Vec2(10, 10));
    EXPECT_THAT(got, testing::ElementsAre("first began", "late began", "late ended"));
}

// A handler that ends the touch it is handed, from inside its own began: the
// handlers after it never see that touch again, and the next finger is a
// finger like any other.
TEST_F(TouchTest, ATouchCancelledInsideItsOwnBeganReachesNoOneAfter) {
    Probe* second = add(Probe::create("second", &got));
    second->setTouchEnabled(true);
    Probe* first = add(Probe::create("first", &got));
    first->setTouchEnabled(true);
    first->onTouchesBegan = [this] { view()->cancelAllTouches(); };
    touchDown(Vec2(10, 10));
    EXPECT_THAT(got, testing::ElementsAre("first began", "first cancelled", "second cancelled"));

    got.clear();
    first->onTouchesBegan = nullptr;
    tap(Vec2(20, 20));
    EXPECT_THAT(got, testing::ElementsAre("first began", "second began", "first ended", "second ended"));
}

// A swallowing handler that ends its touch inside its own began holds nothing
// after: the next finger, whatever memory it gets, reaches the layer under it.
TEST_F(TouchTest, ATouchEndedInsideItsOwnBeganIsNeitherClaimedNorSwallowed) {
    Probe* under = add(Probe::create("under", &got));
    under->setTouchEnabled(true);
    Probe* grab = add(Probe::targeted("grab", &got, 0, true));
    int fingers = 0;
    grab->onBegan = [&](Touch* t) {
        // The first finger: claimed, after it is ended. The next: not claimed.
        grab->claims = fingers++ == 0;
        if (grab->claims) view()->handleTouchesEnd({t->getID()}, {t->getLocationInView()});
    };
    // No checks between the two fingers: they could take the freed touch's memory.
    touchDown(Vec2(10, 10));
    tap(Vec2(20, 20));
    EXPECT_THAT(got, testing::ElementsAre("grab began", "under ended", "grab began", "under began", "under ended"));
}

// A down for a finger already down cancels the old one first; what the
// handler of that cancel sends meets the new finger as the view knows it: an
// up ends it, a down starts it over, and after all fingers are up each claim
// has had its one end and the next finger is a finger like any other.
struct InsideTheCancel {
    const char* name;
    std::function<void(GLView*, Touch*)> send;
};
void PrintTo(const InsideTheCancel& c, std::ostream* os) { *os << c.name; }

class TouchCancelOfADownAgainTest : public TouchTest, public testing::WithParamInterface<InsideTheCancel> {};

TEST_P(TouchCancelOfADownAgainTest, LeavesNoFingerDownAfterAllAreUp) {
    Probe* grab = add(Probe::targeted("grab", &got, 0, true));
    bool sent = false;
    grab->onCancelled = [&](Touch* t) {
        if (!std::exchange(sent, true)) GetParam().send(view(), t);
    };
    const Vec2 at = view()->designToView(Vec2(10, 10));
    view()->handleTouchesBegin({0}, {at});
    view()->handleTouchesBegin({0, 1}, {at, view()->designToView(Vec2(50, 50))});  // the up of 0 was lost
    ASSERT_TRUE(sent);
    view()->cancelAllTouches();
    long claims = std::count(got.begin(), got.end(), "grab began");
    long ends = std::count(got.begin(), got.end(), "grab ended") + std::count(got.begin(), got.end(), "grab cancelled");
    EXPECT_EQ(claims, ends) << testing::PrintToString(got);

    got.clear();
    grab->onCancelled = nullptr;
    tap(Vec2(10, 10));
    EXPECT_THAT(got, testing::ElementsAre("grab began", "grab ended"));
}

const InsideTheCancel kInsideTheCancel[] = {
    {"UpOfTheSameFinger", [](GLView* v, Touch* touch) { v->handleTouchesEnd({0}, {touch->getLocationInView()}); }},
    {"UpOfTheOtherFinger", [](GLView* v, Touch* touch) { v->handleTouchesEnd({1}, {touch->getLocationInView()}); }},
    {"DownOfTheSameFinger", [](GLView* v, Touch* touch) { v->handleTouchesBegin({0}, {touch->getLocationInView()}); }},
    {"CancelOfAll", [](GLView* v, Touch*) { v->cancelAllTouches(); }},
};

std::string caseName(const testing::TestParamInfo<InsideTheCancel>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Sends, TouchCancelOfADownAgainTest, testing::ValuesIn(kInsideTheCancel), caseName);

TEST_F(TouchTest, ReturnKeyReachesEveryLayerOfTheRunningSceneThatAskedForIt) {
    Probe* a = add(Probe::create("a", &got));
    Probe* b = add(Probe::create("b", &got));
    add(Probe::create("deaf", &got));
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    backKey();
    // The order between layers of one scene is left open, so the check is unordered. "deaf" is in
    // the scene too but never asked for the key.
    EXPECT_THAT(got, testing::UnorderedElementsAre("a back", "b back"));

    got.clear();
    Scene* cover = Scene::create();
    Probe* top = Probe::create("top", &got);
    top->setKeypadEnabled(true);
    cover->addChild(top);
    director()->pushScene(cover);
    // The frame lets the pushed scene become the running one. Layers a and b still have the keypad
    // enabled, yet they stay silent while their scene is covered.
    tick();
    backKey();
    EXPECT_THAT(got, testing::ElementsAre("top back"));
}

}  // namespace
