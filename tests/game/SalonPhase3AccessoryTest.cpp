// Phase 3: lens, pendant and food choices, feeding, and the picker closes that
// count their steps.
#include <string>

#include "SalonPhase3Support.h"
#include "harness/CaseName.h"

using engine::Vec2;
using salon_test::expectAt;

namespace {

using harness::PrintTo;

using C = Charcter_cat;
// Where panels and the food in hand are expected once put away.
const Vec2 kPark(C::kPark, C::kPark);
// Layer point at the mouth. Sliding the food tool here opens the picker, and sliding a food item
// here gets it eaten.
const Vec2 kFoodAtMouth(393, 515);

// The values index the uses table in the close test, so the order here and the order there must
// stay the same.
enum class Picker { Lens, Pendant, Food };
// OtherTag hands panelClose an item whose tag is not the close button's.
enum class Close { OutsideTouch, CloseButton, OtherTag };

struct CloseRow {
    const char* name;
    Picker picker;
    // How many items are picked, starting from the first; 0 closes the picker without a choice.
    int choices;
    Close close;
    // Expected p3StepCount after the close. Two choices still give 1, because the close counts and
    // the pick does not.
    int counted;
    bool stillOpen;  // the picker's flag after the close
};

const CloseRow kCloses[] = {
    {"lens_chosen_twice_outside_touch", Picker::Lens, 2, Close::OutsideTouch, 1, false},
    {"lens_not_chosen_outside_touch", Picker::Lens, 0, Close::OutsideTouch, 0, false},
    {"pendant_chosen_twice_close_button", Picker::Pendant, 2, Close::CloseButton, 1, false},
    {"pendant_not_chosen_close_button", Picker::Pendant, 0, Close::CloseButton, 0, false},
    {"food_chosen_close_button", Picker::Food, 1, Close::CloseButton, 1, false},
    {"lens_chosen_other_tag", Picker::Lens, 2, Close::OtherTag, 0, true},
};

class SalonPhase3CloseTest : public salon_test::Phase3ParamTest<CloseRow> {};

// Opens the picker of the row by dragging its tool, makes the choices, closes it and compares the
// step count and the open flag.
TEST_P(SalonPhase3CloseTest, ClosingCountsAChosenStepOnce) {
    const CloseRow& row = GetParam();
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    struct Use {
        engine::Sprite* icon;
        Vec2 finger;
        // A pointer rather than a copy, so the flag can be read before and after the close.
        bool* open;
        void (C::*select)(engine::Ref*);
        engine::MenuItemImage** items;
    };
    const Use uses[] = {
        {c.lensTool, {293, 615}, &c.lensPickerOpen, &C::lenseSelect, c.lensItems},
        {c.pendantTool, {401, 329}, &c.pendantPickerOpen, &C::pendalSelect, c.pendantItems},
        {c.foodTool, kFoodAtMouth, &c.foodPickerOpen, &C::foodSelect, c.foodItems},
    };
    // Lens is 0, Pendant 1 and Food 2, matching the rows above.
    const Use& use = uses[static_cast<int>(row.picker)];
    slideAndLift(centre(use.icon), use.finger);
    ASSERT_TRUE(*use.open);
    advance(1.1);
    // The handlers are called through a member pointer with items 0, 1 and so on, so an item need
    // not be within reach of a finger.
    for (int i = 0; i < row.choices; ++i) (c.*use.select)(use.items[i]);
    // No finger-up follows a direct foodSelect call, so the drag flag is cleared by hand before
    // the close.
    c.foodDragging = false;

    switch (row.close) {
        case Close::OutsideTouch: tapAt({384, 760}); break;
        case Close::CloseButton: c.panelClose(c.pickerPanelCloseItem); break;
        case Close::OtherTag: {
            // A fresh item with the close button's pictures but tag 7, so the tag is what sets it
            // apart.
            engine::MenuItemImage* other = engine::MenuItemImage::create("Phase3_calose_bt.png", "Phase3_calose_bt.png");
            other->setTag(7);
            c.panelClose(other);
            break;
        }
    }
    EXPECT_EQ(c.p3StepCount, row.counted);
    EXPECT_EQ(*use.open, row.stillOpen);
    EXPECT_TRUE(c.toolTouchEnabled);
    EXPECT_FALSE(c.p3Finished);
    if (row.close == Close::OutsideTouch) {
        expectAt(c.pickerPanel, kPark, "panel parked");
    } else {
        // OtherTag also comes through here: panelClose removes the pickers for that tag too, while
        // the count and the open flag stay as they were.
        EXPECT_EQ(c.lensScroll, nullptr) << "pickers removed";
        EXPECT_EQ(c.foodScroll, nullptr);
        EXPECT_EQ(c.pendantScroll, nullptr);
        EXPECT_EQ(c.checkBoard->getOpacity(), 255);
    }
}

INSTANTIATE_TEST_SUITE_P(SalonPhase3Closes, SalonPhase3CloseTest, ::testing::ValuesIn(kCloses),
                         ::testing::PrintToStringParamName());

class SalonPhase3AccessoryTest : public salon_test::Phase3Test {
protected:
    // ASSERT_TRUE needs a void function, and its failure leaves this helper but not the calling
    // test.
    void openFoodPicker() {
        slideAndLift(centre(salon->foodTool), kFoodAtMouth);
        ASSERT_TRUE(salon->foodPickerOpen);
        advance(1.1);
    }
    // Adds up the three praise sounds, so a test can expect one praise without knowing which was
    // played.
    int foodPraise() const {
        return countEffect("yummy .mp3") + countEffect("Phase3_delicious .mp3") + countEffect("Phase3_delightful .mp3");
    }
};

// Sets the flags by hand and calls OutClick for three pickers, taking the count from 3 through 5
// to 6. The finale must start at 5 and must not start again at 6.
TEST_F(SalonPhase3AccessoryTest, FifthStepByAPickerCloseRunsTheFinaleOnce) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    c.p3StepCount = 3;
    c.pendantPickerOpen = true;
    c.pendantChosen = true;
    c.OutClick();
    EXPECT_EQ(c.p3StepCount, 4);
    EXPECT_FALSE(c.p3Finished);

    c.lensPickerOpen = true;
    c.lensChosen = true;
    c.OutClick();
    EXPECT_EQ(c.p3StepCount, 5);
    EXPECT_TRUE(c.p3Finished);
    EXPECT_TRUE(c.finalePending());
    EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), 4);

    c.foodPickerOpen = true;
    c.foodChosen = true;
    c.OutClick();
    EXPECT_EQ(c.p3StepCount, 6);
    // This sound stands for the finale: a second run would play it again.
    EXPECT_EQ(countEffect("Phase3_necklace button tap.mp3"), 1) << "the finale ran once";
}

TEST_F(SalonPhase3AccessoryTest, LensAndPendantChoicesDressTheCat) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    // The close test drops the same tool at x 293. This point opens the picker as well, and a
    // choice changes both eyes either way.
    slideAndLift(centre(c.lensTool), {489, 615});
    advance(1.1);
    // Pictures are numbered from 1, so item 6 gives lens 7, just as item 16 gives pendant 17
    // below.
    tapAt(centre(c.lensItems[6]));
    EXPECT_EQ(c.eyeballLeft->getTextureName(), "Phase3_lense7.png");
    EXPECT_EQ(c.eyeballRight->getTextureName(), "Phase3_lense7.png");
    EXPECT_TRUE(c.checkMarkDone[12]);
    EXPECT_TRUE(playedEffect("Phase3_sparkle for eye.mp3"));

    EXPECT_FALSE(c.catPendant->isVisible());
    // Builds the pendant picker directly, without dragging the tool, so its items exist for the
    // call that follows.
    c.create_Pendent_Scroll();
    c.pendalSelect(c.pendantItems[16]);
    EXPECT_TRUE(c.catPendant->isVisible());
    EXPECT_EQ(c.catPendant->getTextureName(), "Phase3_pendant17.png");
    EXPECT_TRUE(findLog("17"));
    EXPECT_TRUE(playedEffect("Phase3_sparkle for pendant.mp3"));
}

// A happy face is already scheduled when the eating starts. It must not cut the chewing short, and
// the food must return once, at full size.
TEST_F(SalonPhase3AccessoryTest, EatingReplacesAPendingHappyFaceAndTheFoodComesBackOnce) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    openFoodPicker();
    c.scheduleOnce(&C::Ease_Happy, 0.5f);
    // Kept as an absolute time because the slide that follows uses up an amount of the half second
    // not fixed here.
    const double due = now() + 0.5;
    slide(centre(c.foodItems[3]), kFoodAtMouth);
    // The food has left the hand although the finger is still down, so the moves below must not
    // feed the cat again.
    ASSERT_FALSE(c.foodDragging);
    EXPECT_EQ(countEffect("Phase3_eating.mp3"), 1);
    EXPECT_TRUE(c.checkMarkDone[14]);
    EXPECT_NEAR(c.foodItems[3]->getScale(), 0, 1e-6);
    move(kFoodAtMouth);
    move(kFoodAtMouth + Vec2(1, 1));
    EXPECT_EQ(countEffect("Phase3_eating.mp3"), 1) << "eaten once";

    // Goes to 0.1 s past the time when the scheduled happy face would have appeared.
    advance(due + 0.1 - now());
    // rfind with start 0 returns 0 exactly when the name begins with the prefix.
    EXPECT_EQ(c.lips->getTextureName().rfind("Phase3_char1_lips_", 0), 0u)
        << "still chewing: " << c.lips->getTextureName();
    up(kFoodAtMouth);
    advance(0.4);
    // The chewing pictures contain this text too, but after Phase3_, so they do not match at
    // position 0.
    EXPECT_EQ(c.lips->getTextureName().rfind("char1_lips_", 0), 0u) << "happy after chewing";
    EXPECT_EQ(foodPraise(), 1);
    EXPECT_NEAR(c.foodItems[3]->getScale(), 1, 1e-3);
    expectAt(c.foodInHand, kPark, "parked");

    // The next pick is seen at full size.
    down(centre(c.foodItems[5]));
    tick();
    EXPECT_TRUE(c.foodDragging);
    // The hand sprite is shared between picks, so its scale must be back at 1 for the next food.
    EXPECT_NEAR(c.foodInHand->getScale(), 1, 1e-3);
    EXPECT_EQ(c.foodInHand->getTextureName(), "Phase3_food6.png");
    EXPECT_NEAR(c.foodItems[5]->getScale(), 0, 1e-6);
}

// The picker's close button removes the pickers; what was pending on an item of
// the food picker must leave it alone.
TEST_F(SalonPhase3AccessoryTest, ClosedFoodPickerIsNotTouchedByTheFoodComingBackOrTheFingerUp) {
    setPictureSize("Phase3_panal_neckless.png", {760, 300});  // brings the close button on screen
    // Comes after the picture size is set, so the salon is built with the wide panel.
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    openFoodPicker();
    slideAndLift(centre(c.foodItems[0]), kFoodAtMouth);
    // Makes sure the food's return is still pending, since the close has to happen before it.
    ASSERT_TRUE(c.isScheduled(&C::setFoodPosition));
    tapAt(centre(c.pickerPanelCloseItem));
    ASSERT_EQ(c.foodScroll, nullptr) << "closed before the food comes back";
    EXPECT_FALSE(c.foodPickerAlive());
    EXPECT_EQ(c.p3StepCount, 1);
    // Lets the pending return run while the picker no longer exists; it must still park the food
    // and play the praise.
    advance(0.3);
    expectAt(c.foodInHand, kPark, "food parked");
    EXPECT_EQ(foodPraise(), 1);

    // A food in hand while a second finger closes the picker.
    openFoodPicker();
    down(centre(c.foodItems[2]));
    tick();
    ASSERT_TRUE(c.foodDragging);
    // Called directly in place of a second finger, while the first still holds the food.
    c.panelClose(c.pickerPanelCloseItem);
    // Released away from the mouth, with the picker gone: the finger-up must end the drag and park
    // the food without using the removed item.
    up({300, 700});
    tick();
    EXPECT_FALSE(c.foodDragging);
    expectAt(c.foodInHand, kPark, "food parked by the finger-up");
}

}  // namespace
