// Salon build: ear hints, nail popup, ear tint overlays and the phase-2 shelf.
#include <iterator>

#include "Charcter_cat.h"
#include "GlobalState.h"

using namespace engine;

namespace {

using C = Charcter_cat;
using SK = Charcter_cat::ScaleKind;

// Popup nail homes, slots 1..4, in the popup's own space.
const Vec2 kPopupTopHomes[C::kNails + 1] = {{}, {172, 295}, {277, 265}, {424, 264}, {540, 313}};
// Slot 0 is a filler in both tables, so the index is the nail's own number and loops run from 1 to
// kNails.
const Vec2 kPopupBottomHomes[C::kNails + 1] = {{}, {188, 268}, {292, 239}, {407, 236}, {523, 285}};

// Row columns run: receiving field, picture, z order, x, y, scale kind, x scale, y scale, flags.
// The member pointer lets one table both describe a sprite and say where its pointer is kept.
const C::SpriteRow kEarOverlays[] = {
    {&C::earTintLeft, "Grayscaleright.png", 0, 259, 837, SK::Pair, 1, 1, C::kNoFlags},
    {&C::earTintRight, "Grayscalerleft.png", 0, 548, 837, SK::Pair, 1, 1, C::kNoFlags},
};

// Parked rows carry 0, 0 because their real place is set later, but their z order already counts:
// the applier at 100 draws over the colour panel at 50, and the straightener at 15 over the icons
// at 0 and 1.
const C::SpriteRow kShelfAndStylers[] = {
    {&C::eyeBrowDyeBox, "phase2_eyeBrowDyeBox1.png", 0, 68, 154, SK::Pair, 1, 1, C::kNoFlags},
    {&C::straightenerIcon, "phase2_panel_straighter_icon.png", 0, 248, 142, SK::Pair, 1, 1, C::kNoFlags},
    {&C::straightener, "phase2_straightener_04.png", 15, 0, 0, SK::Pair, 1, 1, C::kParked},
    {&C::curlerIcon, "phase2_panle_curver_icon.png", 0, 413, 130, SK::Pair, 1, 1, C::kNoFlags},
    {&C::nailClipperIcon, "phase2_nailClipper_icon.png", 1, 555, 141, SK::Pair, 1, 1, C::kNoFlags},
    {&C::decorationBox, "phase2_decorationBox.png", 0, 674, 136, SK::Pair, 1, 1, C::kNoFlags},
    {&C::earTintBrush, "phase2_blush_on_tool.png", 0, 90, 186, SK::Pair, 1, 1, C::kNoFlags},
    {&C::applier, "phase2_blush.png", 100, 0, 0, SK::Pair, 1, 1, C::kParked},
    {&C::p2ColorPanel, "phase2_img_hair_color_panel.png", 50, 381, 292, SK::Pair, 1, 1, C::kInvisible},
};

// The two ribbon sprites share a picture and a z order, so where they overlap the one created
// later, ribbonOnCat, is on top.
const C::SpriteRow kRibbonsAndHitAreas[] = {
    {&C::curler, "phase2_curver_use.png", 10, 0, 0, SK::Pair, 1, 1, C::kParked},
    {&C::ribbonHint, "phase2_Character_ribbon01.png", 2, 0, 0, SK::Pair, 1, 1, C::kParked},
    {&C::ribbonOnCat, "phase2_Character_ribbon01.png", 2, 0, 0, SK::Pair, 1, 1, C::kParked},
    // Behind the room picture: hit areas only.
    {&C::p2ColorPanelDoneArea, "phase2_fire.png", -12, 733, 373, SK::Uniform, 3, 3, C::kNoFlags},
    {&C::hairAreaRight, "phase2_fire.png", -12, 641, 855, SK::Uniform, 1, 1, C::kNoFlags},
    {&C::hairAreaLeft, "phase2_fire.png", -12, 156, 864, SK::Uniform, 1, 1, C::kNoFlags},
};

// Endless bounce of an ear hint: 0.4 with back-in easing, then 0.5 with bounce-out.
void runEarBounce(Node* hint) {
    if (!hint) return;
    // ScaleTo sets an absolute scale, so the design factor has to be part of the target. With a
    // factor of 2 the hint swings between 0.8 and 1.0; without it, it would shrink to 0.4 and 0.5.
    const float ds = DesignScale();
    hint->runAction(RepeatForever::create(Sequence::create(EaseBackIn::create(ScaleTo::create(0.2f, 0.4f * ds)),
                                                           EaseBounceOut::create(ScaleTo::create(0.5f, 0.5f * ds)))));
}

}  // namespace

// The popup has to exist before the nails, bar, clipper and close button, which are its children.
// They travel with it, so moving nailPopup alone brings them in or takes them away.
void Charcter_cat::buildEarHintsPopupAndOverlays() {
    earIndicationLeft = makeSprite("Phase3_Indication.png", this, 0, Vec2(244, 866), ScaleKind::Pair, 0.5f, 0.5f,
                                   kInvisible);
    earIndicationRight = makeSprite("Phase3_Indication.png", this, 0, Vec2(560, 866), ScaleKind::Pair, 0.5f, 0.5f,
                                    kInvisible);
    runEarBounce(earIndicationLeft);
    runEarBounce(earIndicationRight);

    // A y of 2528 is far above the ear hints at 866, so the popup starts out of sight without the
    // parked flag. Its z order of 30 keeps it over the backdrop at 1.
    nailPopup = makeSprite("phase2_Nail_popUpBkg.png", this, 30, Vec2(387, 2528), ScaleKind::Pair, 1, 1, kNoFlags);
    nailPopupBackdrop = makeSprite("phase2_PopUp_Bg.png", this, 1, Vec2(), ScaleKind::Pair, 1, 1, kParked);
    // Children inherit the popup's scale, so they take no scale of their own and give their
    // position directly in its space. Scaling here as well would apply the factor twice.
    zoomedPaw = makeSprite("phase2_cat_paw4.png", nailPopup, 0, Vec2(358, 505), ScaleKind::None, 1, 1, kRawPosition);

    // The homes go into members because reset_nail needs them again to put the pieces back. This
    // must come before the loop below, which reads the places from these members.
    for (int i = 1; i <= kNails; ++i) {
        popupNailTopHomes[i] = kPopupTopHomes[i];
        popupNailBottomHomes[i] = kPopupBottomHomes[i];
    }
    struct PopupRun {
        Sprite** sprites;
        const Vec2* homes;
        const char* file;
    };
    const PopupRun runs[] = {
        {popupNailTops, popupNailTopHomes, "phase2_nailTop1.png"},
        {popupNailBottoms, popupNailBottomHomes, "phase2_nailBottom1.png"},
    };
    // At equal z order the later child draws on top, so listing the tops first lays the bottoms
    // over them.
    for (const PopupRun& run : runs) {
        for (int i = 1; i <= kNails; ++i) {
            Sprite* nail = makeSprite(run.file, nailPopup, 0, run.homes[i], ScaleKind::None, 1, 1, kRawPosition);
            run.sprites[i] = nail;
            // One picture serves four nails: 1 and 2 stay as drawn, 3 and 4 are mirrored.
            if (nail && i >= 3) nail->runAction(FlipX::create(true));
        }
    }

    nailProgressBarBack = makeSprite("phase2_progressBarBack.png", nailPopup, 2, Vec2(333, 32), ScaleKind::None, 1,
                                     1, kRawPosition);
    // Same point as its back plate but one z order higher, so the fill covers the plate.
    // nail_timer raises it by 25 at a time.
    nailProgressBar = makeBar("phase2_progressBar_full.png", nailPopup, 3, Vec2(333, 32), ScaleKind::None, true);
    popupClipperIcon = makeSprite("phase2_nailClipper_icon.png", nailPopup, 0, Vec2(), ScaleKind::None, 1, 1,
                                  kParked);
    nailClipper = makeSprite("phase2_nailClipperuse.png", nailPopup, 5, Vec2(), ScaleKind::None, 1, 1, kParked);
    clipperBladeProbe = makeSprite("phase2_dumy2.png", nailPopup, -1, Vec2(), ScaleKind::Raw, 0.8f, 0.8f, kParked);
    // Opacity 0 keeps the probe in the scene with a position and bounds, while nothing of it is
    // drawn.
    if (clipperBladeProbe) clipperBladeProbe->setOpacity(0);

    nailPopupCloseItem = MenuItemImage::create("phase2_Image_ear_color002.png", "phase2_Image_ear_color002.png",
                                               this, &Charcter_cat::closepanel);
    nailPopupCloseMenu = nailPopupCloseItem ? Menu::create(nailPopupCloseItem) : nullptr;
    if (nailPopupCloseMenu) nailPopupCloseMenu->setPosition(610, 770);
    // A failed item gives no menu, and a menu that can't be attached is cleared, so a non-null
    // nailPopupCloseMenu is one that hangs on the popup.
    if (!addNode(nailPopup, nailPopupCloseMenu, 0, "nail popup close button")) nailPopupCloseMenu = nullptr;

    buildSprites(kEarOverlays, std::size(kEarOverlays), this);
}

// The first table creates p2ColorPanel, the parent of the close sprite below, so it has to be
// built before that sprite.
void Charcter_cat::buildPhase2Shelf() {
    buildSprites(kShelfAndStylers, std::size(kShelfAndStylers), this);
    if (applier) applier->setRotation(-70);
    p2ColorPanelClose = makeSprite("phase2_Image_ear_color002.png", p2ColorPanel, 15, Vec2(724, 170),
                                   ScaleKind::Pair, 1, 1, kRawPosition);
    buildSprites(kRibbonsAndHitAreas, std::size(kRibbonsAndHitAreas), this);
}
