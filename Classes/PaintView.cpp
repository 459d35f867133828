// Colouring book: the scene, its build and leaving it.
#include "PaintView.h"

#include "GlobalState.h"
#include "GoogleAnalytics.h"
#include "Level_Screen.h"
#include "MenuTouchDown.h"
#include "SceneLayer.h"
#include "demoClass.h"

using namespace engine;

namespace {

// Colour of each pencil by pencil number; entry 16 belongs to no pencil.
constexpr Color3B kPencilColors[PaintView::kPencilCount + 1] = {
    {0, 0, 0},       {247, 201, 48}, {210, 90, 41},  {255, 0, 0},    {180, 38, 114}, {143, 100, 44},
    {53, 31, 20},    {204, 63, 116}, {37, 96, 88},   {213, 98, 94},  {84, 41, 38},   {125, 177, 77},
    {22, 73, 140},   {129, 72, 130}, {83, 45, 109},  {61, 154, 153}, {100, 193, 235},
};

constexpr const char* kTabIconFiles[PaintView::kTabCount] = {
    "PaintView_brush_small.png", "PaintView_color.png", "PaintView_star.png", "PaintView_clean.png"};

// Number of the pencil that stands higher than the rest at the start: the pure red one, the same
// colour the brush stamp begins with.
constexpr int kRaisedPencil = 3;

// A picture at design point (x, y), drawn at the design size, at z.
Sprite* placeSprite(Layer* layer, const char* file, float x, float y, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(P(x, y));
    sprite->setScale(POSX(), POSY());
    layer->addChild(sprite, z);
    return sprite;
}

// A strip with a view of 650 by 300, waiting beside the screen at height y.
ScrollView* addStrip(Layer* layer, float y, float contentWidth) {
    ScrollView* strip = ScrollView::create(Size(650 * POSX(), 300 * POSY()));
    strip->setPosition(P(1500, y));
    strip->setContentSize(Size(contentWidth * POSX(), 300 * POSY()));
    layer->addChild(strip, 81);
    return strip;
}

}  // namespace

PaintView* PaintView::create() { return buildLayer(new PaintView()); }

Scene* PaintView::scene() { return sceneWith<PaintView>(); }

PaintView::~PaintView() {
    // The strips die with the layer; leave no dangling program-wide pointers.
    if (pencilScroll && pencilScroll->getParent() == this) pencilScroll = nullptr;
    // The parent test matters when another PaintView has been built before this one dies: the
    // globals then point to its strips and must stay. Reading the parent here is still possible
    // because the layer's children are released later, in the base class.
    if (stickerScroll && stickerScroll->getParent() == this) stickerScroll = nullptr;
}

bool PaintView::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics::sendScreen("Mirrowen_PaintView");
    startState();
    buildPage();
    buildTabs();
    buildPencils();
    buildStickers();
    buildCanvas();
    scheduleOnce(&PaintView::check_device_idel, 15.0f);
    buildBackButton();
    return true;
}

void PaintView::startState() {
    setKeypadEnabled(true);
    cleanPressed = false;
    selectedTab = 0;
    fromPaintView = true;
    demoClass::ZEPHPromotion_HideMoreButton();
    toyFlag = 1;
    AudioEngine::instance().playEffect("it's painiting time.mp3");
    paintMode = true;
    setTouchEnabled(true);
    nextStickerTag = 1;
    firstStickerTag = 1;
    stickersPlaced = true;
    praiseArmed = true;
    pencilPickAllowed = true;
    settingPanelFlag = true;
    // Left set when the salon was quit with its food picker open; while set, a
    // sticker tap would fire at touch-down and again at touch-up.
    foodEatTouchFlag = false;
    rainbowRed = 255;
    rainbowGreen = 0;
    rainbowBlue = 0;
    rainbowPhase = 1;
    for (int i = 0; i <= kPencilCount; ++i) pencilColorTable[i] = kPencilColors[i];
}

// A random page of line art on its white square, the frame and the panel.
void PaintView::buildPage() {
    pageBackground = Sprite::create("PaintView_square.png");
    pageBackground->setPosition(P(371, 694));
    pageBackground->setScale(18 * POSX(), 35 * POSY());
    addChild(pageBackground, 0);

    const unsigned page = (Random::arc4random() & 7u) + 1;
    pageSprite = Sprite::create(format("paintBook_0%u.png", page));
    pageSprite->setScale(1 * POSX(), 0.9f * POSY());
    pageSprite->setPosition(P(385, 547));
    addChild(pageSprite, 19);

    paintFrame = placeSprite(this, "PaintView_paint_frame.png", 384, 512, 40);
    panelBack = placeSprite(this, "PaintView_panel_back.png", 380, 223, 80);
    panelFront = placeSprite(this, "PaintView_panel_front.png", 380, 223, 90);

    dummyItem = MenuItemImage::create("paint_frame Dummy.png", "paint_frame Dummy.png");
    dummyItem->setScale(1.5f * POSX(), 1 * POSY());
    dummyMenu = Menu::create(dummyItem);
    dummyMenu->setPosition(P(745, 266));
    addChild(dummyMenu, 90);
}

void PaintView::buildTabs() {
    for (int j = 0; j < kTabCount; ++j) {
        const float x = static_cast<float>(160 + 150 * j);
        tabBackgrounds[j] = placeSprite(this, "PaintView_button_off.png", x, 151, 95);
        tabIcons[j] = placeSprite(this, kTabIconFiles[j], x, 151, 96);
    }
    tabBackgrounds[1]->setTexture("PaintView_button_on.png");
}

// The pencil strip slides in; the red pencil stands raised.
void PaintView::buildPencils() {
    pencilScroll = addStrip(this, 50, 830);
    pencilStripShown = P(50, 50);
    for (int i = 0; i < kPencilCount; ++i) {
        const char* top = i == 0 ? "PaintView_magic_pen.png" : "PaintView_brush_image_top.png";
        const char* body = i == 0 ? "PaintView_magic_pen.png" : "PaintView_brush_image.png";
        pencilTops[i] = MenuItemImage::create(top, top);
        pencilTops[i]->setScale(POSX(), POSY());
        // The top only covers the body: a tap on the pencil must reach the body.
        pencilTops[i]->setEnabled(false);
        pencilBodies[i] = MenuItemImage::create(body, body, this, &PaintView::pencilSelect);
        pencilBodies[i]->setScale(POSX(), POSY());
        pencilBodies[i]->setColor(pencilColorTable[i]);
        pencilBodies[i]->setTag(i);
        pencilMenus[i] = Menu::create(pencilBodies[i], pencilTops[i]);
        pencilMenus[i]->setPosition(P(50.0f * (i + 1), 200));
        pencilScroll->addChild(pencilMenus[i], 100);
    }
    pencilMenus[kRaisedPencil]->setPosition(P(200, 225));
    pencilScroll->runAction(MoveTo::create(1.0f, pencilStripShown));
}

// The sticker strip waits beside the screen until its tab is opened.
void PaintView::buildStickers() {
    stickerScroll = addStrip(this, 85, 1360);
    stickerStripShown = P(50, 85);
    for (int i = 1; i <= kStickerCount; ++i) {
        const std::string file = format("PaintView_thumb_sticker_%d.png", i);
        MenuItemImage* item = MenuItemImage::create(file, file, this, &PaintView::stickerSelect);
        item->setScale(POSX(), POSY());
        item->setTag(i);
        MenuTouchDown* menu = MenuTouchDown::create(item, nullptr);
        menu->setPosition(P(50.0f + 80.0f * (i - 1), 200));
        stickerScroll->addChild(menu, 100);
        stickerItems[i - 1] = item;
        stickerMenus[i - 1] = menu;
    }
}

// The brush stamp (small and red) and the paint texture under the page.
void PaintView::buildCanvas() {
    brushStamp = Sprite::create("PaintView_brus.png");
    brushStamp->setScale(0.2f * POSX(), 0.2f * POSY());
    brushStamp->setColor(Color3B(255, 0, 0));
    addChild(brushStamp, -10);

    paintTexture = RenderTexture::create(768, 1024);
    paintTexture->setAnchorPoint(Vec2(0.5f, 0.5f));
    paintTexture->setPosition(P(384, 693));
    addChild(paintTexture, 18);
}

void PaintView::buildBackButton() {
    backItem = MenuItemImage::create("settingPanelmenu.png", "settingPanelmenu.png", this, &PaintView::backmenuI);
    backItem->setTag(kBackTag);
    backItem->setScale(1 * POSX(), 0.85f * POSY());
    backMenu = Menu::create(backItem);
    backMenu->setPosition(P(700, 950));
    addChild(backMenu, 100);
}

void PaintView::backmenuI(Ref* sender) {
    AudioEngine::instance().playEffect("tap button.mp3");
    auto* item = static_cast<Node*>(sender);
    // Leaving waits half a second after the tap, unlike the back key, which changes the scene at
    // once. The tag check keeps other senders from starting the timer.
    if (item && item->getTag() == kBackTag) scheduleOnce(&PaintView::go_to_phase, 0.5f);
}

void PaintView::go_to_phase(float) {
    // When the book was opened from Level_Screen, leaveTo has already cleared the scenes beneath,
    // so a plain replace is enough.
    Director::getInstance()->replaceScene(Level_Screen::scene());
}

void PaintView::keyBackClicked() {
    // Brings back the button that init hid; Level_Screen::init shows it too, which covers the way
    // out through the on-screen button.
    demoClass::ZEPHPromotion_ShowMoreButton();
    AudioEngine::instance().stopAllEffects();
    Director::getInstance()->replaceScene(Level_Screen::scene());
}
