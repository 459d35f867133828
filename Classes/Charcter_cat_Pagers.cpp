// Salon: the three pager strips (hair colours, ear colours, ribbons) and their
// paging buttons. At most one strip is on the layer at a time: each builder
// first removes whatever strip is still there, and the shared side pieces
// belong to the strip on the layer.

#include "Charcter_cat.h"
#include "GlobalState.h"

using namespace engine;

namespace {

using Callback = void (Charcter_cat::*)(Ref*);

constexpr int kItemZ = 52;
constexpr int kSideZ = 53;
constexpr int kPagerZ = 54;
constexpr float kItemSpacing = 150;
constexpr float kRowY = 300;
constexpr float kItemScale = 0.95f;
constexpr float kPageStep = 130;
constexpr float kPageTime = 0.5f;
constexpr float kFirstMostX = 100;  // previous pages only while the first item is at or left of this
constexpr float kLastLeastX = 650;  // next pages only while the last item is at or right of this
const Vec2 kCloseMark(724, 170);    // in the panel's own space

// One-item menu on the salon layer; the item is handed back through `itemOut`.
Menu* addButton(Charcter_cat* salon, const char* file, Callback callback, Vec2 at, int z, MenuItemImage*& itemOut) {
    itemOut = MenuItemImage::create(file, file, salon, callback);
    itemOut->setScale(DesignScale());
    Menu* menu = Menu::create(itemOut);
    menu->setPosition(at);
    salon->addChild(menu, z);
    return menu;
}

void removeNode(Menu*& menu) {
    if (menu) menu->removeFromParentAndCleanup(true);
    menu = nullptr;
}

// Previous (+1) or next (-1) over a row of kStripItems menus. The test reads the
// row where it is now, so a tap during a slide stops it and slides on from there.
void page(Menu* const* row, int direction) {
    Menu* first = row[0];
    Menu* last = row[Charcter_cat::kStripItems - 1];
    if (!first || !last) return;
    if (direction > 0 && first->getPositionX() > kFirstMostX * POSX()) return;
    if (direction < 0 && last->getPositionX() < kLastLeastX * POSX()) return;
    for (int i = 0; i < Charcter_cat::kStripItems; ++i) {
        if (!row[i]) continue;
        row[i]->stopAllActions();
        row[i]->runAction(MoveBy::create(kPageTime, Vec2(direction * kPageStep * POSX(), 0)));
    }
}

struct StripRow {
    const char* pattern;  // picture of item i
    Callback pick;
    float firstX;
    bool instantScale;  // scaled by an instant scale-to, else at once
};
const StripRow kHairColours = {"color_sample_%d.png", &Charcter_cat::Phase1_change_hair, 100, true};
const StripRow kEarColours = {"phase2_Image_ear_color_0%d.png", &Charcter_cat::change_hair, 130, false};
const StripRow kRibbons = {"phase2_ribbon%d.png", &Charcter_cat::change_Ribin, 100, true};

// Item i (tag i) in items[i - 1], its menu in menus[i - 1], on the salon layer.
void addRow(Charcter_cat* salon, const StripRow& row, MenuItemImage** items, Menu** menus) {
    for (int i = 1; i <= Charcter_cat::kStripItems; ++i) {
        MenuItemImage* item = MenuItemImage::create(engine::format(row.pattern, i), "", salon, row.pick);
        items[i - 1] = item;
        if (row.instantScale) {
            item->runAction(ScaleTo::create(0, kItemScale));
        } else {
            item->setScale(kItemScale);
        }
        item->setTag(i);
        Menu* menu = Menu::create(item);
        menus[i - 1] = menu;
        menu->setPosition(P(row.firstX + kItemSpacing * (i - 1), kRowY));
        salon->addChild(menu, kItemZ);
        menu->setVisible(true);
    }
}

// The side pieces (owned by the strip on the layer) and the strip's pager buttons.
void addFrame(Charcter_cat* salon, Callback prev, Callback next, MenuItemImage*& prevItem, Menu*& prevMenu,
              MenuItemImage*& nextItem, Menu*& nextMenu) {
    salon->leftPnlMenu = addButton(salon, "phase2_left_pnl.png", &Charcter_cat::Empty_Function, P(25, 292), kSideZ,
                                   salon->leftPnlItem);
    salon->rightPnlMenu = addButton(salon, "phase2_right_pnl.png", &Charcter_cat::Empty_Function, P(740, 292),
                                    kSideZ, salon->rightPnlItem);
    prevMenu = addButton(salon, "pre.png", prev, P(20, 300), kPagerZ, prevItem);
    nextMenu = addButton(salon, "next.png", next, P(727, 300), kPagerZ, nextItem);
}

// Removes a strip's row (items[0..15], menus[0..15]), its pager buttons and the side
// pieces it owns, and forgets them all; nothing when the row is absent.
void removeStrip(Charcter_cat* salon, MenuItemImage** items, Menu** menus, MenuItemImage*& prevItem,
                 Menu*& prevMenu, MenuItemImage*& nextItem, Menu*& nextMenu) {
    if (!menus[0]) return;
    for (int i = 0; i < Charcter_cat::kStripItems; ++i) {
        removeNode(menus[i]);
        items[i] = nullptr;
    }
    removeNode(prevMenu);
    removeNode(nextMenu);
    prevItem = nextItem = nullptr;
    removeNode(salon->leftPnlMenu);
    removeNode(salon->rightPnlMenu);
    salon->leftPnlItem = salon->rightPnlItem = nullptr;
}

// A strip's panel without the close mark of its last opening, at the layout scale.
void clearPanel(Sprite* panel) {
    if (!panel) return;
    panel->removeAllChildren();
    panel->setScale(POSX(), POSY());
}

}  // namespace

void Charcter_cat::create_scrollview() {
    removePhase2Strip();
    removePhase1Strip();
    p1ColorPanelOpen = true;
    clearPanel(colorPanel);
    if (colorPanel) colorPanel->setVisible(true);
    addRow(this, kHairColours, &colorSampleItems[1], &colorSampleMenus[1]);
    colorPanelClose = colorPanel ? makeSprite("calose_bt.png", colorPanel, 100, kCloseMark, ScaleKind::None, 1, 1,
                                              kRawPosition)
                                 : nullptr;
    addFrame(this, &Charcter_cat::Phase1_Prev_Action, &Charcter_cat::Phase1_Next_Action, p1PrevItem, p1PrevMenu,
             p1NextItem, p1NextMenu);
}

void Charcter_cat::create_scrollview1() {
    removePhase1Strip();
    removePhase2Strip();
    p2ColorPanelOpen = 1;
    earBrushState = 1;
    clearPanel(p2ColorPanel);
    Hide_Panel();
    if (p2ColorPanel) {
        p2ColorPanel->setVisible(true);
        p2ColorPanel->setScaleX(1.1f * DesignScale());
    }
    addRow(this, kEarColours, p2StripItems, p2StripMenus);
    p2ColorPanelClose = p2ColorPanel ? makeSprite("phase2_Image_ear_color002.png", p2ColorPanel, 0, kCloseMark,
                                                  ScaleKind::None, 1, 1, kRawPosition)
                                     : nullptr;
    addFrame(this, &Charcter_cat::P1_Prev_Action, &Charcter_cat::P1_Next_Action, p2PrevItem, p2PrevMenu, p2NextItem,
             p2NextMenu);
}

void Charcter_cat::create_scrollviewForRibbon() {
    ribbonPanelOpen = 1;
    p2ColorPanelOpen = 1;
    clearPanel(p2ColorPanel);
    removePhase1Strip();
    removePhase2Strip();
    if (p2ColorPanel) p2ColorPanel->setVisible(true);
    addRow(this, kRibbons, p2StripItems, p2StripMenus);
    if (p2ColorPanel) {
        p2ColorPanelClose = makeSprite("phase2_Image_ear_color002.png", p2ColorPanel, 0, kCloseMark, ScaleKind::None,
                                       1, 1, kRawPosition);
        p2ColorPanel->setScaleX(1.1f * DesignScale());
    } else {
        p2ColorPanelClose = nullptr;
    }
    addFrame(this, &Charcter_cat::P1_Prev_Action, &Charcter_cat::P1_Next_Action, p2PrevItem, p2PrevMenu, p2NextItem,
             p2NextMenu);
}

void Charcter_cat::removePhase1Strip() {
    removeStrip(this, &colorSampleItems[1], &colorSampleMenus[1], p1PrevItem, p1PrevMenu, p1NextItem, p1NextMenu);
}

void Charcter_cat::removePhase2Strip() {
    removeStrip(this, p2StripItems, p2StripMenus, p2PrevItem, p2PrevMenu, p2NextItem, p2NextMenu);
}

void Charcter_cat::Phase1_Prev_Action(Ref*) { page(&colorSampleMenus[1], +1); }
void Charcter_cat::Phase1_Next_Action(Ref*) { page(&colorSampleMenus[1], -1); }
void Charcter_cat::P1_Prev_Action(Ref*) { page(p2StripMenus, +1); }
void Charcter_cat::P1_Next_Action(Ref*) { page(p2StripMenus, -1); }
void Charcter_cat::Empty_Function(Ref*) {}
