// Salon: the three pager strips (hair colours, ear colours, ribbons) and their
// paging buttons. At most one strip is on the layer at a time: each builder
// first removes whatever strip is still there, and the shared side pieces
// belong to the strip on the layer.
#include <cstdio>
#include <string>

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

Vec2 P(float x, float y) { return Vec2(x * POSX(), y * POSY()); }

std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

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

}  // namespace

void Charcter_cat::create_scrollview() {
    removePhase2Strip();
    removePhase1Strip();
    p1ColorPanelOpen = true;
    if (colorPanel) {
        colorPanel->removeAllChildren();
        colorPanel->setScale(POSX(), POSY());
        colorPanel->setVisible(true);
    }
    for (int i = 1; i <= kColorSamples; ++i) {
        MenuItemImage* item = MenuItemImage::create(numbered("color_sample_%d.png", i), "", this,
                                                    &Charcter_cat::Phase1_change_hair);
        colorSampleItems[i] = item;
        item->runAction(ScaleTo::create(0, kItemScale));
        item->setTag(i);
        Menu* menu = Menu::create(item);
        colorSampleMenus[i] = menu;
        menu->setPosition(P(100 + kItemSpacing * (i - 1), kRowY));
        addChild(menu, kItemZ);
    }
    colorPanelClose = colorPanel ? makeSprite("calose_bt.png", colorPanel, 100, kCloseMark, ScaleKind::None, 1, 1,
                                              kRawPosition)
                                 : nullptr;
    leftPnlMenu = addButton(this, "phase2_left_pnl.png", &Charcter_cat::Empty_Function, P(25, 292), kSideZ,
                            leftPnlItem);
    rightPnlMenu = addButton(this, "phase2_right_pnl.png", &Charcter_cat::Empty_Function, P(740, 292), kSideZ,
                             rightPnlItem);
    p1PrevMenu = addButton(this, "pre.png", &Charcter_cat::Phase1_Prev_Action, P(20, 300), kPagerZ, p1PrevItem);
    p1NextMenu = addButton(this, "next.png", &Charcter_cat::Phase1_Next_Action, P(727, 300), kPagerZ, p1NextItem);
}

void Charcter_cat::create_scrollview1() {
    removePhase1Strip();
    removePhase2Strip();
    p2ColorPanelOpen = 1;
    earBrushState = 1;
    if (p2ColorPanel) {
        p2ColorPanel->removeAllChildren();
        p2ColorPanel->setScale(POSX(), POSY());
    }
    Hide_Panel();
    if (p2ColorPanel) {
        p2ColorPanel->setVisible(true);
        p2ColorPanel->setScaleX(1.1f * DesignScale());
    }
    for (int i = 1; i <= kStripItems; ++i) {
        MenuItemImage* item = MenuItemImage::create(numbered("phase2_Image_ear_color_0%d.png", i), "", this,
                                                    &Charcter_cat::change_hair);
        p2StripItems[i - 1] = item;
        item->setScale(kItemScale);
        item->setTag(i);
        Menu* menu = Menu::create(item);
        p2StripMenus[i - 1] = menu;
        menu->setPosition(P(130 + kItemSpacing * (i - 1), kRowY));
        addChild(menu, kItemZ);
    }
    p2ColorPanelClose = p2ColorPanel ? makeSprite("phase2_Image_ear_color002.png", p2ColorPanel, 0, kCloseMark,
                                                  ScaleKind::None, 1, 1, kRawPosition)
                                     : nullptr;
    leftPnlMenu = addButton(this, "phase2_left_pnl.png", &Charcter_cat::Empty_Function, P(25, 292), kSideZ,
                            leftPnlItem);
    rightPnlMenu = addButton(this, "phase2_right_pnl.png", &Charcter_cat::Empty_Function, P(740, 292), kSideZ,
                             rightPnlItem);
    p2PrevMenu = addButton(this, "pre.png", &Charcter_cat::P1_Prev_Action, P(20, 300), kPagerZ, p2PrevItem);
    p2NextMenu = addButton(this, "next.png", &Charcter_cat::P1_Next_Action, P(727, 300), kPagerZ, p2NextItem);
}

void Charcter_cat::create_scrollviewForRibbon() {
    ribbonPanelOpen = 1;
    p2ColorPanelOpen = 1;
    if (p2ColorPanel) {
        p2ColorPanel->removeAllChildren();
        p2ColorPanel->setScale(POSX(), POSY());
    }
    removePhase1Strip();
    removePhase2Strip();
    if (p2ColorPanel) p2ColorPanel->setVisible(true);
    for (int i = 1; i <= kStripItems; ++i) {
        MenuItemImage* item = MenuItemImage::create(numbered("phase2_ribbon%d.png", i), "", this,
                                                    &Charcter_cat::change_Ribin);
        p2StripItems[i - 1] = item;
        item->runAction(ScaleTo::create(0, kItemScale));
        item->setTag(i);
        Menu* menu = Menu::create(item);
        p2StripMenus[i - 1] = menu;
        menu->setPosition(P(100 + kItemSpacing * (i - 1), kRowY));
        addChild(menu, kItemZ);
        menu->setVisible(true);
    }
    if (p2ColorPanel) {
        p2ColorPanelClose = makeSprite("phase2_Image_ear_color002.png", p2ColorPanel, 0, kCloseMark, ScaleKind::None,
                                       1, 1, kRawPosition);
        p2ColorPanel->setScaleX(1.1f * DesignScale());
    } else {
        p2ColorPanelClose = nullptr;
    }
    leftPnlMenu = addButton(this, "phase2_left_pnl.png", &Charcter_cat::Empty_Function, P(25, 292), kSideZ,
                            leftPnlItem);
    rightPnlMenu = addButton(this, "phase2_right_pnl.png", &Charcter_cat::Empty_Function, P(740, 292), kSideZ,
                             rightPnlItem);
    p2PrevMenu = addButton(this, "pre.png", &Charcter_cat::P1_Prev_Action, P(20, 300), kPagerZ, p2PrevItem);
    p2NextMenu = addButton(this, "next.png", &Charcter_cat::P1_Next_Action, P(727, 300), kPagerZ, p2NextItem);
}

void Charcter_cat::removePhase1Strip() {
    if (!colorSampleMenus[1]) return;
    for (int i = 1; i <= kColorSamples; ++i) {
        removeNode(colorSampleMenus[i]);
        colorSampleItems[i] = nullptr;
    }
    removeNode(p1PrevMenu);
    removeNode(p1NextMenu);
    p1PrevItem = p1NextItem = nullptr;
    removeNode(leftPnlMenu);
    removeNode(rightPnlMenu);
    leftPnlItem = rightPnlItem = nullptr;
}

void Charcter_cat::removePhase2Strip() {
    if (!p2StripMenus[0]) return;
    for (int i = 0; i < kStripItems; ++i) {
        removeNode(p2StripMenus[i]);
        p2StripItems[i] = nullptr;
    }
    removeNode(p2PrevMenu);
    removeNode(p2NextMenu);
    p2PrevItem = p2NextItem = nullptr;
    removeNode(leftPnlMenu);
    removeNode(rightPnlMenu);
    leftPnlItem = rightPnlItem = nullptr;
}

void Charcter_cat::Phase1_Prev_Action(Ref*) { page(&colorSampleMenus[1], +1); }
void Charcter_cat::Phase1_Next_Action(Ref*) { page(&colorSampleMenus[1], -1); }
void Charcter_cat::P1_Prev_Action(Ref*) { page(p2StripMenus, +1); }
void Charcter_cat::P1_Next_Action(Ref*) { page(p2StripMenus, -1); }
void Charcter_cat::Empty_Function(Ref*) {}
