#pragma once
// Image menus. A menu claims a touch only when it, all its ancestors and the
// item under the finger are visible and enabled, and fires the item when the
// touch ends inside it. Menus take touches at priority kMenuPriority and swallow.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Layer.h"
#include "engine/core/Sprite.h"

namespace engine {

constexpr int kMenuPriority = -128;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void activate();
    // The item's box in its parent's space.
    Rect rect() const { return boundingBox(); }

protected:
    MenuItem();
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Normal and pressed pictures; the item takes the normal picture's size.
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback cb = nullptr);
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (T::*fn)(Ref*)) {
        return create(normal, selected, [target, fn](Ref* sender) { (target->*fn)(sender); });
    }
    void selected() override;
    void unselected() override;
    // Opacity and colour reach both pictures.
    void setOpacity(int opacity) override;
    void setColor(const Color3B& c) override;
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);

protected:
    MenuItemImage() = default;
    bool initWithImages(const std::string& normal, const std::string& selected, Callback cb);

private:
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
};

class Menu : public Layer {
public:
    static Menu* create(const std::vector<MenuItem*>& items);
    // Items, optionally ending in a null (null items are skipped).
    template <class... I>
    static Menu* create(MenuItem* first, I... rest) {
        return create(std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }
    bool initWithItems(const std::vector<MenuItem*>& items);
    void addChild(Node* child) override { Layer::addChild(child); }
    void addChild(Node* child, int z) override { Layer::addChild(child, z); }
    void addChild(Node* child, int z, int tag) override { Layer::addChild(child, z, tag); }
    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    // The enabled, visible item under a world point, or null.
    MenuItem* itemForTouch(const Vec2& worldPoint) const;
    // True when this node and every ancestor is visible.
    bool isVisibleInTree() const;

protected:
    Menu() = default;
    void touchesDropped() override { stopTracking(); }
    void setSelectedItem(MenuItem* item);
    void stopTracking();
    // The pressed item while it is still one of the menu's children (a plain
    // pointer, which subclasses may set; it may have been taken away since).
    MenuItem* heldItem() const;
    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
