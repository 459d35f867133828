#include "engine/input/Menu.h"

#include <algorithm>

#include "engine/core/WinSize.h"

namespace engine {

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    m->initWithItems(items);
    m->autorelease();
    return m;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    Layer::init();
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    Size s = winSize();
    setPosition(s.width / 2, s.height / 2);
    int z = 0;
    for (MenuItem* item : items) {
        if (item) addChild(item, z);
        ++z;
    }
    return true;
}

bool Menu::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& kids = getChildren();
    // Topmost first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

// Returning true claims the touch. A second finger is refused while one is tracked, and a disabled
// menu further up the tree blocks this one too.
bool Menu::ccTouchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (auto* m = dynamic_cast<const Menu*>(n); m && !m->isEnabled()) return false;
    }
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    setSelectedItem(item);
    return true;
}

// Compares addresses only, so a selected item that has already left the menu is not dereferenced.
MenuItem* Menu::heldItem() const {
    if (!selectedItem_) return nullptr;
    const auto& kids = getChildren();
    return std::find(kids.begin(), kids.end(), selectedItem_) != kids.end() ? selectedItem_ : nullptr;
}

void Menu::setSelectedItem(MenuItem* item) {
    if (item == selectedItem_) return;
    if (MenuItem* old = heldItem()) old->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::ccTouchMoved(Touch* touch) {
    if (!tracking_) return;
    setSelectedItem(itemForTouch(touch->getLocation()));
}

void Menu::ccTouchEnded(Touch* touch) {
    if (!tracking_) return;
    // Applies the final position first: a press on A that slides to B activates B, and a release
    // off the items activates nothing.
    ccTouchMoved(touch);
    tracking_ = false;
    MenuItem* item = heldItem();
    // Cleared before activate, because the callback may lead to onExit and stopTracking, which
    // must find nothing left to unselect.
    selectedItem_ = nullptr;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::ccTouchCancelled(Touch* touch) {
    (void)touch;
    stopTracking();
}

void Menu::stopTracking() {
    tracking_ = false;
    setSelectedItem(nullptr);
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == selectedItem_) setSelectedItem(nullptr);
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

}  // namespace engine
