// Salon build: phase-3 shelf, picker panel, necklace designer and colour-mixing set.
#include <iterator>

#include "Charcter_cat.h"
#include "GlobalState.h"

using namespace engine;

namespace {

using C = Charcter_cat;
using SK = Charcter_cat::ScaleKind;

// Tools share their icon's place, such as pendantTool over pendantIcon at 240, 123. The tool is
// created later and lies on top, so the icon shows once the tool is moved away. The picker panel
// starts at y -277, below the screen, 500 units under the pickerPanelPos set in buildPhase3Shelf.
const C::SpriteRow kShelf[] = {
    {&C::necklaceTool, "Phase3_necklace.png", 0, 96, 123, SK::Pair, 1, 1, C::kNoFlags},
    {&C::pendantIcon, "Phase3_pendant.png", 0, 240, 123, SK::Pair, 1, 1, C::kNoFlags},
    {&C::pendantTool, "Phase3_pendant.png", 0, 240, 123, SK::Pair, 1, 1, C::kNoFlags},
    {&C::lensesBox, "Phase3_lenses_box.png", 0, 390, 123, SK::Pair, 1, 1, C::kNoFlags},
    {&C::lensIcon, "Phase3_lenseIcon.png", 0, 390, 123, SK::Pair, 1, 1, C::kNoFlags},
    {&C::paintTube, "Phase3_paintTube.png", 0, 550, 123, SK::Pair, 1, 1, C::kNoFlags},
    {&C::lensTool, "Phase3_lense14.png", 0, 390, 123, SK::Uniform, 1, 1, C::kInvisible},
    {&C::treatsIcon, "Phase3_treats.png", 0, 670, 123, SK::Pair, 1, 1, C::kNoFlags},
    {&C::foodTool, "Phase3_food6.png", 0, 670, 123, SK::Pair, 1, 1, C::kInvisible},
    {&C::dropIndicator, "Phase3_Indication.png", 1000, 0, 0, SK::Uniform, 1, 1, C::kParked},
    {&C::pickerPanel, "Phase3_panal_neckless.png", 80, 380, -277, SK::Pair, 1.02f, 1, C::kNoFlags},
    {&C::pickerDummy, "Phase3_dummy.png", 500, 0, 0, SK::Pair, 1.2f, 1, C::kParked},
};

// The close button and the inner panel sit one z order above the popup, so they stay visible on it
// once placed.
const C::SpriteRow kDesignerPanels[] = {
    {&C::necklacePopup, "Phase3_popupPanel_neckless.png", 10, 0, 0, SK::Uniform, 1, 1, C::kParked},
    {&C::p3PopupClose, "Phase3_calose_bt.png", 11, 0, 0, SK::Uniform, 1, 1, C::kParked},
    {&C::necklacePopupPanel, "Phase3_panal_neckless.png", 11, 0, 0, SK::Uniform, 1, 1, C::kParked},
};

// The backdrop's 9 keeps it behind the panels and the glassware, which start at 10.
const C::SpriteRow kMixingPanels[] = {
    {&C::mixingBackdrop, "phase2_PopUp_Bg.png", 9, 0, 0, SK::Uniform, 1, 1, C::kParked},
    {&C::mixingPanel, "Phase3_mixingPanel.png", 10, 0, 0, SK::Uniform, 1, 1, C::kParked},
    {&C::formulaPanel, "Phase3_formula_panel.png", 10, 0, 0, SK::Uniform, 1, 1, C::kParked},
};

// Created in the order middle, right, left.
const C::SpriteRow kUpperPaints[] = {
    {&C::upperBottleColorMiddle, "Phase3_Top_red.png", 10, 381, 670, SK::Uniform, 1, 1, C::kInvisible},
    {&C::upperBottleColorRight, "Phase3_Top_red.png", 10, 496, 671, SK::Uniform, 1, 1, C::kInvisible},
    {&C::upperBottleColorLeft, "Phase3_Top_red.png", 10, 269, 673, SK::Uniform, 1, 1, C::kInvisible},
};

// Paint inside bottle `bottle`, in the bottle's own space.
struct BottleFill {
    engine::Sprite* Charcter_cat::*member;
    // Index into paintBottles, from 1 to kBottles. That slot must be filled before this table is
    // used, as the bottle becomes the paint's parent.
    int bottle;
    const char* file;
    float x, y;
};
const BottleFill kBottleFills[] = {
    {&C::bottleFillPurple, 1, "Phase3_Big_purple.png", 49, 66},
    {&C::bottleFillGreen, 2, "Phase3_Big_green.png", 49, 68},
    {&C::bottleFillRed, 3, "Phase3_Big_red.png", 50, 49},
    {&C::bottleFillLightBlue, 4, "Phase3_Big_light-blue.png", 50, 63},
    {&C::bottleFillOrange, 5, "orange.png", 50, 68},
};

}  // namespace

// The shelf table comes first because it creates pickerPanel, which the close menu is then
// attached to.
void Charcter_cat::buildPhase3Shelf() {
    buildSprites(kShelf, std::size(kShelf), this);
    runPulse(dropIndicator);

    pickerPanelCloseItem = MenuItemImage::create("Phase3_calose_bt.png", "Phase3_calose_bt.png", this,
                                                 &Charcter_cat::panelClose);
    // The tag sits on the item because a menu passes the item, not itself, to the callback as the
    // sender.
    if (pickerPanelCloseItem) pickerPanelCloseItem->setTag(100);
    pickerPanelCloseMenu = pickerPanelCloseItem ? Menu::create(pickerPanelCloseItem) : nullptr;
    if (pickerPanelCloseMenu) pickerPanelCloseMenu->setPosition(709, 172);
    // The 200 ranks the button only among the panel's own children; against the rest of the layer
    // the panel's 80 decides.
    if (!addNode(pickerPanel, pickerPanelCloseMenu, 200, "picker panel close button")) pickerPanelCloseMenu = nullptr;

    // One z order above the worn necklaces at 0, so the pendant hangs in front of them although it
    // is created first.
    catPendant = makeSprite("Phase3_pendant1.png", this, 1, Vec2(395, 380), ScaleKind::Pair, 1, 1, kInvisible);

    pickerPanelPos = P(380, 223);
    pickerDummyPos = P(743, 213);
    // Only the corner is scaled, not the size: with both factors at 2 the target starts at 776,
    // 1220 and is still 10 by 10. It extends right and up from that corner.
    mouthTarget = Rect(388 * POSX(), 610 * POSY(), 10, 10);

    for (int n = 1; n <= kNecklaces; ++n) {
        wornNecklaces[n] = makeSprite(engine::format("Phase3_Char_necklace-%d.png", n), this, 0, Vec2(),
                                      ScaleKind::Uniform, 1, 1, kParked);
    }
}

// Bases, chains and diamonds share z order 11, so creation order alone stacks them. Three separate
// loops put the bases at the bottom, the chains over them and the diamonds on top; merging the
// loops would let a later base cover an earlier necklace's chain.
void Charcter_cat::buildNecklaceDesigner() {
    buildSprites(kDesignerPanels, std::size(kDesignerPanels), this);
    for (int n = 1; n <= kNecklaces; ++n) {
        necklaceBases[n] = makeSprite(engine::format("Phase3_necklace_base%d.png", n), this, 11, Vec2(),
                                      ScaleKind::Uniform, 1, 1, kParked);
    }
    for (int n = 1; n <= kNecklaces; ++n) {
        // The number goes in twice: necklace 2 loads Phase3_neck2_necklace_02.png.
        necklaceChains[n] = makeSprite(engine::format("Phase3_neck%d_necklace_0%d.png", n, n), this, 11, Vec2(),
                                       ScaleKind::Uniform, 1, 1, kParked);
    }
    for (int n = 1; n <= kNecklaces; ++n) {
        for (int d = 1; d <= kDiamondsPerNecklace; ++d) {
            // Diamonds lie in one flat array from slot 1, necklace after necklace. With 5 per
            // necklace, diamond 2 of necklace 3 would go to 5 * 2 + 2 = 12. Code that turns a slot
            // back into n and d has to undo this same formula.
            necklaceDiamonds[kDiamondsPerNecklace * (n - 1) + d] =
                makeSprite(engine::format("Phase3_neck%d_diamond%d.png", n, d), this, 11, Vec2(), ScaleKind::Uniform,
                           1, 1, kParked);
        }
    }
}

// Creation order matters twice here: parents come before their children (bottles before fills,
// brush before swatch), and pieces with equal z order stack in the order they are made.
void Charcter_cat::buildMixingSet() {
    buildSprites(kMixingPanels, std::size(kMixingPanels), this);
    for (int i = 1; i <= kFormulaSigns; ++i) {
        formulaSigns[i] = makeSprite("Phase3_formula.png", this, 10, Vec2(), ScaleKind::Uniform, 1, 1, kParked);
    }
    for (int i = 1; i <= kUpperBottles; ++i) {
        upperBottles[i] = makeSprite("phase3_emptyBottle.png", this, 10, Vec2(), ScaleKind::Uniform, 1, 1, kParked);
    }
    // Made after the empty bottles at the same z order, so the paint draws over the glass.
    buildSprites(kUpperPaints, std::size(kUpperPaints), this);
    // Rows have no opacity column, so the table is walked again once buildSprites has filled the
    // fields. 100 of 255 is about 39 percent, which lets the bottle show through.
    for (const SpriteRow& row : kUpperPaints) {
        if (Sprite* paint = this->*row.member) paint->setOpacity(100);
    }
    for (int i = 1; i <= kBottles; ++i) {
        paintBottles[i] = makeSprite(engine::format("Phase3_Big_Bottle%d.png", i), this, 10, Vec2(),
                                     ScaleKind::Uniform, 1, 1, kParked);
    }
    for (const BottleFill& fill : kBottleFills) {
        // The paint is a child of its bottle, so it moves and scales with it and needs neither a
        // scale nor a converted position.
        Sprite* paint = makeSprite(fill.file, paintBottles[fill.bottle], 11, Vec2(fill.x, fill.y), ScaleKind::None, 1,
                                   1, kRawPosition | kInvisible);
        this->*fill.member = paint;
        if (paint) paint->setOpacity(100);
    }
    // Unlike the paint, corks are children of the layer: moving a bottle leaves its cork behind,
    // so the two have to be placed separately.
    for (int i = 1; i <= kBottles; ++i) {
        bottleCorks[i] = makeSprite(engine::format("Phase3_Big_Cork%d.png", i), this, 11, Vec2(), ScaleKind::Uniform,
                                    1, 1, kParked);
    }
    // The paste and the upper bowl picture share z order 12 over the bowl at 10. Being made last,
    // the upper picture covers the paste, which so appears to lie inside the bowl.
    colorPaste = makeSprite("Phase3_Brush_Color_Pest_1.png", this, 12, Vec2(), ScaleKind::Uniform, 1, 1, kParked);
    mixingBowl = makeSprite("Phase3_baull.png", this, 10, Vec2(), ScaleKind::Uniform, 1, 1, kParked);
    mixingBowlUp = makeSprite("Phase3_baull_up.png", this, 12, Vec2(), ScaleKind::Uniform, 1, 1, kParked);
    for (Sprite* bowlPart : {colorPaste, mixingBowl, mixingBowlUp}) {
        if (bowlPart) bowlPart->setOpacity(160);
    }
    paintBrush = makeSprite("Phase3_Brush.png", this, 10, Vec2(), ScaleKind::Uniform, 1, 1, kParked);
    // As a child of the brush the swatch follows it without being moved itself.
    mixedSwatch = makeSprite("Phase3_color-color.png", paintBrush, 10, Vec2(24, 83), ScaleKind::None, 1, 1,
                             kRawPosition | kInvisible);
    // A sprite's colour multiplies its picture, so white leaves the picture unchanged until
    // another colour is set.
    if (mixedSwatch) mixedSwatch->setColor(Color3B(255, 255, 255));
    mixingStand = makeSprite("Phase3_stand].png", this, 10, Vec2(), ScaleKind::Uniform, 1, 1, kParked);
    if (mixingStand) mixingStand->setOpacity(160);
    paintDrop = makeSprite("Phase3_drops_blank.png", this, 10, Vec2(), ScaleKind::Uniform, 1, 1, kParked);
}
