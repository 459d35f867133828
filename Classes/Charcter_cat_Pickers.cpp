// Salon: the three phase-3 scroll pickers (lenses, foods, pendants), made anew
// at each opening; their items slide in from the left.
#include <cstddef>
#include <string>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "MenuTouchDown.h"

using namespace engine;

namespace {

constexpr int kViewZ = 81;
constexpr int kMenuZ = 100;
constexpr float kRowY = 75;
constexpr float kSlideTime = 1.0f;
const Size kViewSize(650, 150);
const Vec2 kViewPlace(57, 150);

// One row a picker: the items' pictures, count, callback and layout.
struct PickerRow {
    const char* pattern;
    int count;
    void (Charcter_cat::*callback)(Ref*);
    bool uniformScale;  // design scale; else POSX by POSY
    float startStep;    // item t starts at -450 + startStep * (t - 1)
    float contentWidth;
};

using C = Charcter_cat;
const PickerRow kLensPicker = {"Phase3_lense%d.png", C::kLenses, &C::lenseSelect, true, 100, 900};
const PickerRow kFoodPicker = {"Phase3_food%d.png", C::kFoods, &C::foodSelect, false, 100, 900};
const PickerRow kPendantPicker = {"PaintView_thumb_sticker_%d.png", C::kPendants, &C::pendalSelect, false, 80,
                                  1700};

// Builds one picker into `view`, `items` and `menus` (tag t in slot t - 1).
template <class M>
void buildPicker(Charcter_cat* salon, const PickerRow& row, ScrollView*& view, MenuItemImage** items, M** menus) {
    view = ScrollView::create(kViewSize);
    salon->addChild(view, kViewZ);
    view->setPosition(P(kViewPlace));
    view->setContentSize(Size(row.contentWidth, kViewSize.height));
    view->setDirection(ScrollDirection::Horizontal);
    for (int t = 1; t <= row.count; ++t) {
        const std::string file = engine::format(row.pattern, t);
        MenuItemImage* item = MenuItemImage::create(file, file, salon, row.callback);
        items[t - 1] = item;
        if (row.uniformScale) {
            item->setScale(DesignScale());
        } else {
            item->setScale(POSX(), POSY());
        }
        item->setTag(t);
        M* menu = M::create(item);
        menus[t - 1] = menu;
        menu->setPosition(P(-450 + row.startStep * (t - 1), kRowY));
        view->addChild(menu, kMenuZ);
    }
    for (int t = 1; t <= row.count; ++t) {
        menus[t - 1]->runAction(MoveTo::create(kSlideTime, P(50 + 100 * (t - 1), kRowY)));
    }
}

// Removes a picker's view and forgets it, its items and menus.
template <class M, std::size_t N>
void dropPicker(ScrollView*& view, MenuItemImage* (&items)[N], M* (&menus)[N]) {
    if (view) view->removeFromParentAndCleanup(true);
    view = nullptr;
    for (std::size_t i = 0; i < N; ++i) {
        items[i] = nullptr;
        menus[i] = nullptr;
    }
}

}  // namespace

void Charcter_cat::create_Lence_Scroll() {
    pickerOpen = true;
    dropPicker(lensScroll, lensItems, lensMenus);
    buildPicker(this, kLensPicker, lensScroll, lensItems, lensMenus);
}

void Charcter_cat::create_Food_Scroll() {
    pickerOpen = true;
    // The food of the last opening (parked or eaten) goes, so foods don't pile up.
    if (foodInHand) foodInHand->removeFromParentAndCleanup(true);
    foodInHand = makeSprite("Phase3_food1.png", this, 200, Vec2(), ScaleKind::Uniform, 1, 1, kParked);
    dropPicker(foodScroll, foodItems, foodMenus);
    buildPicker(this, kFoodPicker, foodScroll, foodItems, foodMenus);
}

void Charcter_cat::create_Pendent_Scroll() {
    pickerOpen = true;
    dropPicker(pendantScroll, pendantItems, pendantMenus);
    buildPicker(this, kPendantPicker, pendantScroll, pendantItems, pendantMenus);
}

void Charcter_cat::removeScrollPickers() {
    dropScrollPickers();
    pickerOpen = false;
    lensPickerOpen = false;
    foodPickerOpen = false;
    pendantPickerOpen = false;
    foodEatTouchFlag = false;
}

void Charcter_cat::dropScrollPickers() {
    dropPicker(lensScroll, lensItems, lensMenus);
    dropPicker(foodScroll, foodItems, foodMenus);
    dropPicker(pendantScroll, pendantItems, pendantMenus);
}
