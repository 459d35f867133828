/*
 * Follows one touch over the menu's items and fires the item it holds. A touch-down stores its
 * point in the global `touchPoint` before any test, so an item's callback, such as the sticker
 * placing in `PaintView`, can read where the finger landed. Moves re-aim `selectedItem_`, and
 * `tracking_` marks the span from an accepted touch-down to its end or cancel.
 */
#include "MenuTouchDown.h"

#include <new>

#include "GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"

MenuTouchDown* MenuTouchDown::create() { return create(std::vector<engine::MenuItem*>{}); }

MenuTouchDown* MenuTouchDown::create(const std::vector<engine::MenuItem*>& items) {
    MenuTouchDown* menu = new (std::nothrow) MenuTouchDown();
    if (menu && menu->initWithItems(items)) {
        menu->setTouchPriority(0);
        menu->setSwallowsTouches(false);
        menu->autorelease();
        return menu;
    }
    // Not autoreleased yet at this point, so a menu that failed to initialise is deleted by hand;
    // deleting null does nothing.
    delete menu;
    return nullptr;
}

bool MenuTouchDown::ccTouchBegan(engine::Touch* touch) {
    touchLocation = touch->getLocation();
    touchPoint = touchLocation;
    // One hidden ancestor, at any height, refuses the touch.
    for (engine::Node* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    engine::MenuItem* item = itemForTouch(touchLocation);
    if (!item) return false;
    selectedItem_ = item;
    tracking_ = true;
    if (foodEatTouchFlag) {
        item->selected();
        item->activate();
    }
    return true;
}

void MenuTouchDown::ccTouchMoved(engine::Touch* touch) {
    if (!tracking_) engine::log("Assert: MenuTouchDown::ccTouchMoved -- invalid state");
    touchLocation = touch->getLocation();
    engine::MenuItem* item = itemForTouch(touchLocation);
    if (item == heldItem()) return;
    if (engine::MenuItem* old = heldItem()) old->unselected();
    // Null once the finger has slid off the items.
    selectedItem_ = item;
    if (item) item->unselected();
}

void MenuTouchDown::ccTouchEnded(engine::Touch* touch) {
    if (!tracking_) engine::log("Assert: MenuTouchDown::ccTouchEnded -- invalid state");
    touchUpLocation = touch->getLocation();
    if (engine::MenuItem* item = heldItem()) {
        item->selected();
        item->activate();
    }
    tracking_ = false;
}

void MenuTouchDown::ccTouchCancelled(engine::Touch*) {
    if (!tracking_) engine::log("Assert: MenuTouchDown::ccTouchCancelled -- invalid state");
    if (engine::MenuItem* item = heldItem()) item->unselected();
    tracking_ = false;
}
