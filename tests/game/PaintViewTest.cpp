// Colouring book: what the build shows, the tabs, and leaving.
#include <vector>

#include "Level_Screen.h"
#include "PaintViewFixture.h"
#include "harness/CaseName.h"

using namespace painttest;
using engine::Color3B;

namespace {

using harness::PrintTo;

// Checks the view as a user meets it: the opening state, the four tabs, and the ways in and out.
// Tabs drive two strips that slide between a place on screen and one off to the right. Two
// separate guards are in play: a tab switch locks touches for half a second, and a tab ignores
// taps while its strip is still sliding, which takes a second. The waits in these tests are chosen
// to land inside or outside those two spans, so changing either duration means changing the waits
// too.
class PaintViewTest : public PaintFixture<harness::HeadlessTest> {
protected:
    // Returns the pictures of all tab backgrounds in tab order. Comparing the whole list with
    // litOnly also catches a second tab that stayed lit.
    std::vector<std::string> tabPictures() const {
        std::vector<std::string> names;
        for (auto* bg : paint->tabBackgrounds) names.push_back(bg->getTextureName());
        return names;
    }
    static std::vector<std::string> litOnly(int tab) {
        std::vector<std::string> names(4, "PaintView_button_off.png");
        names[tab] = "PaintView_button_on.png";
        return names;
    }
    bool onPhaseSelection() const {
        const auto& kids = runningScene()->getChildren();
        return !kids.empty() && dynamic_cast<Level_Screen*>(kids.front()) != nullptr;
    }
};

TEST_F(PaintViewTest, EachEntryPicksOneOfEightPagesByTheLowBitsOfTheRandomValue) {
    // The lowest three bits choose the page, counted from 1: 13 ends in binary 101, which is 5 and
    // gives page 06, and 0xFFFFFFF8 ends in 000 and gives page 01.
    const struct { uint32_t random; const char* page; } cases[] = {
        {0, "paintBook_01.png"}, {7, "paintBook_08.png"}, {13, "paintBook_06.png"}, {0xFFFFFFF8u, "paintBook_01.png"}};
    for (const auto& c : cases) {
        engine::Random::scriptArc4random({c.random});
        open();
        EXPECT_EQ(paint->pageSprite->getTextureName(), c.page) << c.random;
    }
}

TEST_F(PaintViewTest, OpensWithColoursLitPencilThreeRaisedSmallRedBrushAndEmptyCanvas) {
    // Starts at 0 so that the 1 expected below can only come from opening the view.
    toyFlag = 0;
    open();
    EXPECT_EQ(tabPictures(), litOnly(1));
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_EQ(paint->brushStamp->getColor(), Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(paint->brushStamp->getScaleX(), 0.2f);
    EXPECT_FLOAT_EQ(paint->brushStamp->getScaleY(), 0.2f);
    // Pencils stand 50 units apart from x 50 on; the preselected pencil 3 is raised by 25.
    for (int i = 0; i < PaintView::kPencilCount; ++i)
        EXPECT_EQ(paint->pencilMenus[i]->getPosition(), Vec2(50.0f * (i + 1), i == 3 ? 225 : 200)) << i;
    EXPECT_EQ(paint->pencilBodies[0]->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(paint->pencilTops[0]->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(paint->pencilTops[0]->getNormalImage()->getTextureName(), "PaintView_magic_pen.png");
    EXPECT_EQ(paint->getChildByTag(1), nullptr);
    EXPECT_TRUE(fromPaintView);
    EXPECT_TRUE(settingPanelFlag);
    EXPECT_EQ(toyFlag, 1);
    EXPECT_TRUE(playedEffect("it's painiting time.mp3"));
    EXPECT_TRUE(calledJava("hideMore"));
    ASSERT_FALSE(javaCalls().empty());
    // Opening makes other Java calls too, so the screen name is looked for among all of them and
    // not at a fixed place.
    bool sent = false;
    for (const auto& call : javaCalls())
        sent |= call.method == "sendScreen" && call.args == std::vector<std::string>{"Mirrowen_PaintView"};
    EXPECT_TRUE(sent);

    // The pencil strip slides in over 1 s; the sticker strip waits off-screen.
    EXPECT_GT(pencilScroll->getPositionX(), 1400);
    advance(1.0);
    EXPECT_EQ(pencilScroll->getPosition(), Vec2(50, 50));
    EXPECT_EQ(stickerScroll->getPosition(), Vec2(1500, 85));
}

TEST_F(PaintViewTest, TabTapWhileItsStripSlidesIsIgnored) {
    open();
    // The pencil strip is still sliding in: brush-size and colours do nothing.
    advance(0.3);
    for (int tab : {0, 1}) {
        tapTab(tab);
        EXPECT_EQ(paint->selectedTab, 0) << tab;
    }
    EXPECT_FALSE(paint->bigBrush);
    EXPECT_FALSE(playedEffect("tap button.mp3"));

    advance(1.0);
    tapTab(2);
    // selectedTab is the tab index plus one, and 0 means that no tab has been chosen yet.
    EXPECT_EQ(paint->selectedTab, 3);
    advance(0.6);  // touches back on, sticker strip still sliding
    // Removes the sound of the first tab tap, so a sound found below could only come from the
    // second.
    clearAudio();
    tapTab(2);
    EXPECT_FALSE(playedEffect("tap button.mp3"));
    EXPECT_EQ(tabPictures(), litOnly(2));
}

TEST_F(PaintViewTest, TabSwitchLocksTouchesForHalfASecond) {
    openSettled();
    tapTab(1);
    // Inside the half-second lock the tap must leave no paint; the one at 0.6 s must.
    advance(0.4);
    tap({300, 600});
    EXPECT_EQ(paintedPixels(), 0);
    advance(0.2);
    tap({300, 600});
    EXPECT_GT(paintedPixels(), 0);
}

TEST_F(PaintViewTest, StripParkedDuringItsSlideStaysParked) {
    openSettled();
    tapTab(2);  // sticker strip slides in
    advance(0.6);
    tapTab(1);  // colours: pencils in, stickers out at once
    // Longer than a whole slide. A slide left running on the parked strip would by now have pulled
    // it away from x 1500.
    advance(1.5);
    EXPECT_EQ(stickerScroll->getPosition(), Vec2(1500, 85));
    EXPECT_EQ(pencilScroll->getPosition(), Vec2(50, 50));
    EXPECT_TRUE(paint->paintMode);

    tapTab(2);
    advance(0.6);
    // The brush-size tab brings the pencils back just as the colours tab does, so it has to park
    // the sticker strip as well.
    tapTab(0);
    advance(1.5);
    EXPECT_EQ(stickerScroll->getPosition(), Vec2(1500, 85));
    EXPECT_EQ(pencilScroll->getPosition(), Vec2(50, 50));
}

TEST_F(PaintViewTest, TabsLightTheirBackgroundAndClearLightsOnlyWhileHeld) {
    openSettled();
    tapTab(2);
    EXPECT_EQ(tabPictures(), litOnly(2));
    advance(1.0);
    touchDown(tabPoint(3));
    // While held, the clear tab is the only one lit; on release the light returns to the tab whose
    // strip is open.
    EXPECT_EQ(tabPictures(), litOnly(3));
    touchUp(tabPoint(3));
    EXPECT_EQ(tabPictures(), litOnly(2));
}

TEST_F(PaintViewTest, ClearBeforeAnyTabLeavesColoursLit) {
    openSettled();
    tapTab(3);
    EXPECT_EQ(tabPictures(), litOnly(1));
    // Clearing is an action and not a choice of tab, so it leaves no selection behind.
    EXPECT_EQ(paint->selectedTab, 0);
}

// Both times are in seconds from the tap or key press. At the first the colouring book must still
// be showing, at the second the phase selection must have replaced it.
struct LeaveCase {
    const char* name;
    bool backKey;
    double stillHereAfter;
    double goneAfter;
};

class PaintViewLeaveTest : public PaintFixture<harness::HeadlessParamTest<LeaveCase>> {};

TEST_P(PaintViewLeaveTest, LeadsToThePhaseSelection) {
    const LeaveCase& c = GetParam();
    openSettled();
    clearAudio();
    if (c.backKey) {
        backKey();
        EXPECT_TRUE(calledJava("showMore"));
        bool stopped = false;
        for (const auto& e : audioEvents()) stopped |= e.kind == engine::AudioEvent::Kind::StopAllEffects;
        EXPECT_TRUE(stopped);
    } else {
        tap(centreOf(paint->backItem));
        EXPECT_TRUE(playedEffect("tap button.mp3"));
    }
    advance(c.stillHereAfter);
    EXPECT_NE(dynamic_cast<PaintView*>(runningScene()->getChildren().front()), nullptr);
    // Only the difference is added, since the first wait has already passed: 0.6 - 0.4 = 0.2 s for
    // the button.
    advance(c.goneAfter - c.stillHereAfter);
    EXPECT_NE(dynamic_cast<Level_Screen*>(runningScene()->getChildren().front()), nullptr);
}

// The button leaves after about half a second, so it is checked on both sides of that. The key
// leaves on the next frame: the old scene is still there after 0 s and gone after 1/60 s.
INSTANTIATE_TEST_SUITE_P(Ways, PaintViewLeaveTest,
                         ::testing::Values(LeaveCase{"BackButtonAfterHalfASecond", false, 0.4, 0.6},
                                           LeaveCase{"BackKeyAtOnce", true, 0.0, 1.0 / 60}),
                         ::testing::PrintToStringParamName());

TEST_F(PaintViewTest, PhaseSelectionOpensTheColouringBook) {
    auto* levels = dynamic_cast<Level_Screen*>(run(Level_Screen::scene())->getChildren().front());
    ASSERT_NE(levels, nullptr);
    advance(3.0);
    tap(centreOf(levels->phaseItems[Level_Screen::kPaintItem]));
    // Waits for the scene change for at most 600 ticks. If it never comes, the loop ends and the
    // assertion below fails instead of the test hanging.
    for (int i = 0; i < 10 * 60 && !dynamic_cast<PaintView*>(runningScene()->getChildren().front()); ++i) tick();
    // This test doesn't go through open(), so it sets the pointer itself; canvasUnder reads the
    // texture through it.
    paint = dynamic_cast<PaintView*>(runningScene()->getChildren().front());
    ASSERT_NE(paint, nullptr);
    advance(1.0);
    // The drag runs straight through (300, 600), its midpoint, which is the point checked below.
    drag({200, 500}, {400, 700}, 10);
    EXPECT_EQ(canvasUnder({300, 600}), Color4B(255, 0, 0, 255));
}

}  // namespace
