// Salon pager strips (paging limits, slides, one strip at a time) and the
// phase-3 scroll pickers (slide-in, clamp, one view per picker).
#include <ostream>
#include <string>
#include <vector>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "MenuTouchDown.h"
#include "SalonFixture.h"
#include "SettingPannel.h"
#include "harness/CaseName.h"

using engine::Vec2;
using salon_test::childrenAtZ;
using salon_test::expectAt;

namespace {

using harness::PrintTo;

using C = Charcter_cat;

// One strip with the member functions that build, page and hide it, so that the same tests run on
// all three. The two phase 2 strips share their pagers, hider and references and differ in
// builder, pictures and start.
struct StripRow {
    const char* name;
    int phase;
    void (C::*build)();
    void (C::*prev)(engine::Ref*);
    void (C::*next)(engine::Ref*);
    void (C::*hide)(float);
    bool phaseOne;  // rows in colorSampleMenus 1..16, else p2StripMenus 0..15
    // Also decides whether the fresh row can page back: a row starting at 100 can do so once, one
    // starting at 130 cannot.
    float firstX;
    const char* firstPicture;
    const char* tenthPicture;
};

const StripRow kStrips[] = {
    {"hairColours", 1, &C::create_scrollview, &C::Phase1_Prev_Action, &C::Phase1_Next_Action, &C::Hide_Phase1, true,
     100, "color_sample_1.png", "color_sample_10.png"},
    {"earColours", 2, &C::create_scrollview1, &C::P1_Prev_Action, &C::P1_Next_Action, &C::Hide_Phase2, false, 130,
     "phase2_Image_ear_color_01.png", "phase2_Image_ear_color_010.png"},
    {"ribbons", 2, &C::create_scrollviewForRibbon, &C::P1_Prev_Action, &C::P1_Next_Action, &C::Hide_Phase2, false,
     100, "phase2_ribbon1.png", "phase2_ribbon10.png"},
};

class SalonFlowStripTest : public salon_test::SalonParamTest<StripRow> {
protected:
    // Tests count items from 1 to 16. The phase 1 arrays use the same numbers, while the phase 2
    // arrays start at 0 and need the shift.
    engine::Menu* menu(int i) const {  // i = 1..16
        return GetParam().phaseOne ? salon->colorSampleMenus[i] : salon->p2StripMenus[i - 1];
    }
    engine::MenuItemImage* item(int i) const {
        return GetParam().phaseOne ? salon->colorSampleItems[i] : salon->p2StripItems[i - 1];
    }
    void build() { (salon->*GetParam().build)(); }
    void prev() { (salon->*GetParam().prev)(nullptr); }
    void next() { (salon->*GetParam().next)(nullptr); }
};

TEST_P(SalonFlowStripTest, BuilderLaysOutSixteenItemsWithSidesAndPagers) {
    const StripRow& row = GetParam();
    ASSERT_NE(open(row.phase), nullptr);
    build();
    tick();
    for (int i = 1; i <= C::kStripItems; ++i) {
        ASSERT_NE(menu(i), nullptr) << i;
        EXPECT_EQ(menu(i)->getParent(), salon);
        EXPECT_EQ(menu(i)->getZOrder(), 52);
        // Items stand 150 apart, so in a row starting at 100 the sixteenth is at 2350, far to the
        // right of the pagers.
        expectAt(menu(i), {row.firstX + 150 * (i - 1), 300}, "item " + std::to_string(i));
        EXPECT_EQ(item(i)->getTag(), i);
        EXPECT_FLOAT_EQ(item(i)->getScaleX(), 0.95f);
        EXPECT_EQ(item(i)->getSelectedImage(), nullptr) << "no pressed picture";
    }
    EXPECT_EQ(item(1)->getNormalImage()->getTextureName(), row.firstPicture);
    EXPECT_EQ(item(10)->getNormalImage()->getTextureName(), row.tenthPicture);

    engine::Menu* prevMenu = row.phaseOne ? salon->p1PrevMenu : salon->p2PrevMenu;
    engine::Menu* nextMenu = row.phaseOne ? salon->p1NextMenu : salon->p2NextMenu;
    const struct {
        engine::Menu* menu;
        Vec2 at;
        int z;
    } pieces[] = {{salon->leftPnlMenu, {25, 292}, 53},
                  {salon->rightPnlMenu, {740, 292}, 53},
                  {prevMenu, {20, 300}, 54},
                  {nextMenu, {727, 300}, 54}};
    for (const auto& piece : pieces) {
        expectAt(piece.menu, piece.at, "side or pager");
        EXPECT_EQ(piece.menu->getZOrder(), piece.z);
    }
    engine::Sprite* panel = row.phaseOne ? salon->colorPanel : salon->p2ColorPanel;
    EXPECT_TRUE(panel->isVisible());
    ASSERT_EQ(panel->getChildrenCount(), 1) << "only the new close mark";
    expectAt(panel->getChildren().front(), {724, 170}, "close mark");
}

// Each page moves the whole row by 130. Taps beyond either end must leave it where it is, with the
// gaps between items unchanged.
TEST_P(SalonFlowStripTest, PagingStopsAtBothEnds) {
    const StripRow& row = GetParam();
    ASSERT_NE(open(row.phase), nullptr);
    build();
    prev();
    advance(0.6);
    // From 100 the row moves to 230 and is then refused. From 130 it is refused at once, so the
    // limit lies between those two starts.
    const float afterPrev = row.firstX <= 100 ? row.firstX + 130 : row.firstX;
    EXPECT_NEAR(menu(1)->getPositionX(), afterPrev, 1e-3f) << "a row at 100 pages back once";
    prev();
    advance(0.6);
    EXPECT_NEAR(menu(1)->getPositionX(), afterPrev, 1e-3f) << "then no more";

    build();  // a fresh row
    int pages = 0;
    // Twenty taps are more than the row allows, so the surplus ones test the stop. The waits of
    // 0.6 s let each slide finish, and a page counts only when the last item really moved.
    for (int tap = 0; tap < 20; ++tap) {
        const float before = menu(16)->getPositionX();
        next();
        advance(0.6);
        if (menu(16)->getPositionX() != before) ++pages;
    }
    EXPECT_EQ(pages, 14);
    // For a start at 100 the last item ends at 100 + 2250 - 1820 = 530, and for a start at 130 at
    // 560.
    EXPECT_NEAR(menu(16)->getPositionX(), row.firstX + 2250 - 14 * 130, 1e-2f);
    for (int i = 1; i <= C::kStripItems; ++i) {
        EXPECT_NEAR(menu(i)->getPositionX() - menu(1)->getPositionX(), 150 * (i - 1), 1e-2f) << "gaps kept";
    }
}

TEST_P(SalonFlowStripTest, TapDuringASlideStartsANewSlideFromWhereTheRowIs) {
    const StripRow& row = GetParam();
    ASSERT_NE(open(row.phase), nullptr);
    build();
    next();
    advance(0.25);
    const float midway = menu(1)->getPositionX();
    EXPECT_GT(midway, row.firstX - 130);
    EXPECT_LT(midway, row.firstX);
    next();
    advance(0.6);
    // The new target is measured from the current place. If the first slide from 100 had reached
    // 35, the second ends at -95 and not at -160, where two full pages would end.
    EXPECT_NEAR(menu(1)->getPositionX(), midway - 130, 1e-2f) << "the stopped slide is not completed";
}

TEST_P(SalonFlowStripTest, OnlyOneStripStaysOnTheLayerAndItsHiderRemovesIt) {
    const StripRow& row = GetParam();
    ASSERT_NE(open(row.phase), nullptr);
    build();
    build();
    // Sixteen items, two side pieces and two pagers make 20. A strip left underneath would double
    // that.
    EXPECT_EQ(childrenAtZ(salon, 52, 54).size(), 20u) << "a second opening replaces the first strip";
    if (!row.phaseOne) {
        // Ear colours and ribbons share the panel and the references.
        salon->create_scrollview1();
        salon->create_scrollviewForRibbon();
        EXPECT_EQ(childrenAtZ(salon, 52, 54).size(), 20u);
        EXPECT_EQ(salon->p2StripItems[0]->getNormalImage()->getTextureName(), "phase2_ribbon1.png");
    }

    (salon->*row.hide)(0);
    EXPECT_TRUE(childrenAtZ(salon, 52, 54).empty()) << "no strip left over the cat";
    for (int i = 1; i <= C::kStripItems; ++i) {
        // The references must be cleared together with the nodes, because the pagers called below
        // test them to learn whether a strip exists.
        EXPECT_EQ(menu(i), nullptr);
        EXPECT_EQ(item(i), nullptr);
    }
    EXPECT_EQ(salon->leftPnlMenu, nullptr);
    EXPECT_EQ(row.phaseOne ? salon->p1NextMenu : salon->p2NextMenu, nullptr);
    // Later users find no strip and do nothing.
    (salon->*row.hide)(0);
    prev();
    next();
    tick();
}

// The printed row becomes the test's name, so each one must print as a unique text of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Strips, SalonFlowStripTest, ::testing::ValuesIn(kStrips),
                         ::testing::PrintToStringParamName());

class SalonFlowStripPanelTest : public salon_test::SalonTest {};

TEST_F(SalonFlowStripPanelTest, EarColourStripDimsTheBoardButtonAndWidensThePanel) {
    ASSERT_NE(open(2), nullptr);
    salon->earBrushState = 0;
    salon->create_scrollview1();
    EXPECT_EQ(salon->earBrushState, 1);
    EXPECT_EQ(salon->p2ColorPanelOpen, 1);
    EXPECT_EQ(salon->checkBoard->getOpacity(), 150);
    EXPECT_TRUE(settingPannelPhase->panelHidden);
    EXPECT_FLOAT_EQ(salon->p2ColorPanel->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(salon->p2ColorPanel->getScaleY(), 1.0f);

    // Opened over the ear colours without closing them first: the shared panel must keep its width
    // of 1.1 and not grow again.
    salon->create_scrollviewForRibbon();
    EXPECT_EQ(salon->ribbonPanelOpen, 1);
    EXPECT_FLOAT_EQ(salon->p2ColorPanel->getScaleX(), 1.1f);
}

// Scroll pickers -----------------------------------------------------------------------

struct PickerRow {
    const char* name;
    void (C::*build)();
    int count;
    const char* lastPicture;
    // The distance between items before the slide. After it they stand 100 apart in each picker,
    // which is why contentWidth is 100 times count.
    float startStep;
    float contentWidth;
    bool touchDown;
};

const PickerRow kPickers[] = {
    {"lenses", &C::create_Lence_Scroll, 9, "Phase3_lense9.png", 100, 900, false},
    {"foods", &C::create_Food_Scroll, 9, "Phase3_food9.png", 100, 900, true},
    {"pendants", &C::create_Pendent_Scroll, 17, "PaintView_thumb_sticker_17.png", 80, 1700, false},
};

class SalonFlowScrollPickerTest : public salon_test::SalonParamTest<PickerRow> {
protected:
    engine::ScrollView* view() const {
        // Copied into a std::string because comparing the const char* directly would compare
        // addresses and not text.
        const std::string name = GetParam().name;
        return name == "lenses" ? salon->lensScroll : name == "foods" ? salon->foodScroll : salon->pendantScroll;
    }
    engine::Menu* menu(int t) const {
        const std::string name = GetParam().name;
        if (name == "lenses") return salon->lensMenus[t - 1];
        if (name == "foods") return salon->foodMenus[t - 1];
        return salon->pendantMenus[t - 1];
    }
};

TEST_P(SalonFlowScrollPickerTest, ItemsSlideInTogetherInOneSecondAndTheViewClamps) {
    const PickerRow& row = GetParam();
    ASSERT_NE(open(3), nullptr);
    // Cleared first so that the true expected below can only come from the builder.
    salon->pickerOpen = false;
    (salon->*row.build)();
    EXPECT_TRUE(salon->pickerOpen);
    engine::ScrollView* v = view();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getParent(), salon);
    EXPECT_EQ(v->getZOrder(), 81);
    expectAt(v, {57, 150}, "view");
    EXPECT_EQ(v->getViewSize(), engine::Size(650, 150));
    EXPECT_EQ(v->getContentSizeOfContainer(), engine::Size(row.contentWidth, 150));

    for (int t = 1; t <= row.count; ++t) {
        ASSERT_NE(menu(t), nullptr);
        expectAt(menu(t), {-450 + row.startStep * (t - 1), 75}, "start " + std::to_string(t));
        EXPECT_EQ(menu(t)->getZOrder(), 100);
        EXPECT_EQ(dynamic_cast<MenuTouchDown*>(menu(t)) != nullptr, row.touchDown);
        auto* item = dynamic_cast<engine::MenuItemImage*>(menu(t)->getChildren().front());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTag(), t);
        if (t == row.count) {
            EXPECT_EQ(item->getNormalImage()->getTextureName(), row.lastPicture);
        }
    }
    // All items arrive together although they travel different distances. The last lens goes from
    // 350 to 850, the last pendant from 830 to 1650. Looks at 0.5 s and 1.05 s bracket the one
    // second.
    advance(0.5);
    EXPECT_GT(menu(row.count)->getPositionX(), -450 + row.startStep * (row.count - 1)) << "still sliding";
    advance(0.55);
    for (int t = 1; t <= row.count; ++t) expectAt(menu(t), {50.0f + 100 * (t - 1), 75}, "end " + std::to_string(t));

    // The lowest offset is the view width minus the content width: -250 for 900 and -1050 for
    // 1700. A positive offset would open a gap before the first item and is held at 0.
    v->setContentOffset({-5000, 0});
    EXPECT_FLOAT_EQ(v->getContentOffset().x, 650 - row.contentWidth) << "last item reachable, no further";
    v->setContentOffset({300, 0});
    EXPECT_FLOAT_EQ(v->getContentOffset().x, 0);
}

TEST_P(SalonFlowScrollPickerTest, ReopeningReplacesTheViewInsteadOfStackingIt) {
    const PickerRow& row = GetParam();
    ASSERT_NE(open(3), nullptr);
    (salon->*row.build)();
    (salon->*row.build)();
    EXPECT_EQ(childrenAtZ(salon, 81, 81).size(), 1u);
    EXPECT_EQ(childrenAtZ(salon, 81, 81).front(), view());
}

INSTANTIATE_TEST_SUITE_P(Pickers, SalonFlowScrollPickerTest, ::testing::ValuesIn(kPickers),
                         ::testing::PrintToStringParamName());

TEST_F(SalonFlowStripPanelTest, FoodPickerParksANewFoodEachTimeWithoutPilingUp) {
    ASSERT_NE(open(3), nullptr);
    for (int opening = 1; opening <= 3; ++opening) {
        salon->create_Food_Scroll();
        ASSERT_NE(salon->foodInHand, nullptr);
        expectAt(salon->foodInHand, {C::kPark, C::kPark}, "food to drag");
        EXPECT_EQ(salon->foodInHand->getParent(), salon);
        EXPECT_EQ(salon->foodInHand->getZOrder(), 200);
        EXPECT_EQ(salon->foodInHand->getTextureName(), "Phase3_food1.png");
        int foods = 0;
        // Filters by picture as well as by depth, since other nodes may share depth 200 and must
        // not be counted as foods.
        for (engine::Node* child : childrenAtZ(salon, 200, 200)) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            foods += sprite && sprite->getTextureName() == "Phase3_food1.png" ? 1 : 0;
        }
        EXPECT_EQ(foods, 1) << "the earlier foods are gone, opening " << opening;
    }
}

}  // namespace
