#pragma once
// A menu that publishes the touch-down point in `touchPoint`, fires its item at
// touch-down while `foodEatTouchFlag` is set, and fires it again at touch-up
// like an ordinary menu. It takes touches at priority 0 and never swallows
// them, so the scene's own handlers see the same touch.
#include <vector>

#include "engine/input/Menu.h"

class MenuTouchDown : public engine::Menu {
public:
    static MenuTouchDown* create();
    static MenuTouchDown* create(const std::vector<engine::MenuItem*>& items);
    // Items, optionally followed by nullptr.
    template <class... I>
    static MenuTouchDown* create(engine::MenuItem* first, I... rest) {
        std::vector<engine::MenuItem*> items;
        for (engine::MenuItem* item : {first, static_cast<engine::MenuItem*>(rest)...}) {
            if (item) items.push_back(item);
        }
        return create(items);
    }

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

    // World coordinates: last touch (down and moves) and the touch-up point.
    engine::Vec2 touchLocation;
    engine::Vec2 touchUpLocation;

protected:
    MenuTouchDown() = default;
};
