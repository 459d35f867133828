#pragma once
// The colouring book: a random line-art page over a paint texture, a tool panel
// with four tabs, a pencil strip, a sticker strip and a back button.
#include "engine/engine.h"

class MenuTouchDown;

class PaintView : public engine::Layer {
public:
    static PaintView* create();
    static engine::Scene* scene();
    ~PaintView() override;

    bool init() override;
    void ccTouchesBegan(const engine::TouchSet& touches) override;
    void ccTouchesMoved(const engine::TouchSet& touches) override;
    void ccTouchesEnded(const engine::TouchSet& touches) override;
    void keyBackClicked() override;

    // Menu callbacks.
    void pencilSelect(engine::Ref* sender);
    void stickerSelect(engine::Ref* sender);
    void backmenuI(engine::Ref* sender);

    // One step of the rainbow walk.
    void setMulticolor();

    // Timers.
    void appreciationSound(float dt);
    void check_device_idel(float dt);
    void setTouchOn(float dt);
    void pencilTouch(float dt);
    void setSoundFlag(float dt);
    void setStickerParticle(float dt);
    void go_to_phase(float dt);

    static constexpr int kPencilCount = 16;
    static constexpr int kStickerCount = 17;
    static constexpr int kTabCount = 4;
    static constexpr int kBackTag = 1000;
    // Lowest finger y that paints, and the finger-to-texture offset.
    static constexpr float kPaintLine = 390;
    static constexpr float kStampOffsetY = 190;

    engine::Vec2 touchLocation;
    engine::Sprite* paintFrame = nullptr;
    engine::Sprite* pageBackground = nullptr;
    engine::Sprite* panelFront = nullptr;
    engine::Sprite* panelBack = nullptr;
    engine::Sprite* pageSprite = nullptr;
    engine::MenuItemImage* dummyItem = nullptr;
    engine::Menu* dummyMenu = nullptr;
    engine::Sprite* tabBackgrounds[kTabCount] = {};
    engine::Sprite* tabIcons[kTabCount] = {};
    engine::MenuItemImage* pencilTops[kPencilCount] = {};
    engine::MenuItemImage* pencilBodies[kPencilCount] = {};
    engine::Menu* pencilMenus[kPencilCount] = {};
    engine::MenuItemImage* stickerItems[kStickerCount] = {};
    MenuTouchDown* stickerMenus[kStickerCount] = {};
    engine::Sprite* brushStamp = nullptr;
    int firstStickerTag = 1;
    int nextStickerTag = 1;
    int draggedStickerTag = 0;
    bool draggingSticker = false;
    bool stickersPlaced = true;
    bool bigBrush = false;
    bool paintMode = true;
    bool praiseArmed = true;
    int rainbowPen = 0;
    bool pencilPickAllowed = true;
    engine::Vec2 pencilStripShown{50, 50};
    engine::Vec2 stickerStripShown{50, 85};
    engine::RenderTexture* paintTexture = nullptr;
    engine::Color3B pencilColorTable[kPencilCount + 1];
    int rainbowRed = 255;
    int rainbowBlue = 0;
    int rainbowGreen = 0;
    int rainbowPhase = 1;
    engine::MenuItemImage* backItem = nullptr;
    engine::Menu* backMenu = nullptr;
    bool cleanPressed = false;
    int selectedTab = 0;

protected:
    PaintView() = default;

private:
    // The build, in order.
    void startState();
    void buildPage();
    void buildTabs();
    void buildPencils();
    void buildStickers();
    void buildCanvas();
    void buildBackButton();
    // Stamps inside an open begin/end of the paint texture.
    void stampAt(const engine::Vec2& texturePoint);
    void paintTap(const engine::Vec2& point);
    void paintStroke(const engine::Vec2& previous, const engine::Vec2& current);
    bool handleTabs(const engine::Vec2& point);
    // Tab 0 brush size or 1 colours (pencil strip), 2 stickers (sticker strip).
    void openTab(int tab);
    void clearPage();
    void lightTab(int lit);
    void dragSticker(const engine::Vec2& point);
    engine::Vec2 touchInLayer(const engine::TouchSet& touches) const;
};
