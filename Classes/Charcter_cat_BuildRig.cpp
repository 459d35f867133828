// Salon build: the room, the cat rig, the head lice and the paw nails.
#include <iterator>

#include "Charcter_cat.h"
#include "GlobalState.h"

using namespace engine;

namespace {

using C = Charcter_cat;
using SK = Charcter_cat::ScaleKind;

// Inside bodyHolder, in drawing order: the face covers the eyeballs and lies
// under the eyelids, lips and tail.
const C::SpriteRow kBodyRig[] = {
    {&C::catBody, "body1.png", 0, 381, 262, SK::Pair, 1, 1, C::kNoFlags},
    {&C::eyeWhiteLeft, "char1_white_part_L.png", 0, 260, 614, SK::Uniform, 1, 1, C::kNoFlags},
    {&C::eyeWhiteRight, "char1_white_part_R.png", 0, 461, 614, SK::Uniform, 1, 1, C::kNoFlags},
    {&C::eyeballLeft, "char1_eyeball_L.png", 0, 266, 603, SK::Uniform, 1, 1, C::kNoFlags},
    {&C::eyeballRight, "char1_eyeball_R.png", 0, 461, 603, SK::Uniform, 1, 1, C::kNoFlags},
    {&C::catFace, "char1_face.png", 0, 378, 576, SK::Pair, 1, 1, C::kNoFlags},
    {&C::eyelidLeft, "char1_eye_ani_L_1.png", 0, 258, 622, SK::Uniform, 1, 1, C::kNoFlags},
    {&C::eyelidRight, "char1_eye_ani_R_1.png", 0, 465, 619, SK::Uniform, 1, 1, C::kNoFlags},
    {&C::lips, "char1_lips_17.png", 0, 365, 527, SK::Pair, 1, 1, C::kNoFlags},
    {&C::catTail, "char1_tail.png", 0, 72, 255, SK::Pair, 1, 1, C::kNoFlags},
};

// On the salon layer, after the body rig.
const C::SpriteRow kLayerRig[] = {
    {&C::hairLeft, "hair_straight_up_long_left_color1.png", 0, 231, 621, SK::Pair, 1, 1, C::kNoFlags},
    {&C::hairRight, "hair_straight_up_long_right_color1.png", 0, 518, 609, SK::Pair, 1, 1, C::kNoFlags},
    {&C::bodyHairLeft, "body_hair_hair_straight_up_long_left_color.png", 0, 254, 604, SK::Pair, 1, 1, C::kNoFlags},
    {&C::bodyHairRight, "body_hair_hair_straight_up_long_right_color.png", 0, 536, 581, SK::Pair, 1, 1, C::kNoFlags},
    {&C::faceDirtLeft, "face_dirt_hair_straight_up_long_left_color.png", 0, 229, 621, SK::Pair, 1, 1, C::kNoFlags},
    {&C::faceDirtRight, "face_dirt_hair_straight_up_long_right_color.png", 0, 520, 609, SK::Pair, 1, 1, C::kNoFlags},
    {&C::bodyDirtLeft, "body_dirt_hair_hair_straight_up_long_left_color.png", 0, 254, 604, SK::Pair, 1, 1, C::kNoFlags},
    {&C::bodyDirtRight, "body_dirt_hair_straight_up_long_right_color.png", 0, 536, 581, SK::Pair, 1, 1, C::kNoFlags},
    {&C::earLeft, "char1_ear_L.png", 0, 258, 829, SK::Pair, 1, 1, C::kNoFlags},
    {&C::earRight, "char1_ear_R.png", 0, 548, 829, SK::Pair, 1, 1, C::kNoFlags},
    {&C::eyebrowLeft, "char1_eyebrow_L_5.png", 0, 281, 807, SK::Pair, 1, 1, C::kNoFlags},
    {&C::eyebrowRight, "char1_eyebrow_R_5.png", 0, 505, 807, SK::Pair, 1, 1, C::kNoFlags},
    {&C::shelf, "shalf.png", 0, 385, 56, SK::Pair, 1, 1.2f, C::kNoFlags},
    {&C::catPaw, "paw1.png", 0, 398, 323, SK::Pair, 1, 1, C::kNoFlags},
    {&C::catChest, "chest1.png", 0, 391, 409, SK::Pair, 1, 1, C::kNoFlags},
};

// Design coordinates, slots 1 to kHeadLice; buildHeadLice converts them before use.
const Vec2 kHeadLiceStarts[C::kHeadLice + 1] = {{}, {351, 897}, {454, 935}, {420, 864}, {395, 929}, {501, 920}};
// Degrees, clockwise when positive, for the louse of the same slot.
const float kHeadLiceRotations[C::kHeadLice + 1] = {0, 95, 180, -90, -180, 0};

// Nail i of each paw (slots 1..4): paw A on the left, paw B on the right.
const Vec2 kNailBottomsLeft[C::kNails + 1] = {{}, {295, 177}, {331, 165}, {365, 172}, {391, 180}};
// Tops sit 6 or 7 units above their bottoms. Tops 1 and 2 are shifted 4 and 3 to the left, 3 and 4
// by 3 and 1 to the right, which matches the mirroring of nails 3 and 4 in buildPawNails. Move a
// top and its bottom together to keep the nail whole.
const Vec2 kNailTopsLeft[C::kNails + 1] = {{}, {291, 183}, {328, 172}, {368, 179}, {392, 187}};
const Vec2 kNailBottomsRight[C::kNails + 1] = {{}, {415, 179}, {444, 169}, {475, 168}, {510, 181}};
// Same pattern as the left paw: 1 and 2 lean left by 4 and 5, 3 and 4 lean right by 4.
const Vec2 kNailTopsRight[C::kNails + 1] = {{}, {411, 186}, {439, 177}, {479, 175}, {514, 187}};

// Returns null after logging when the layer can't be made, so callers test the result before they
// position it.
LayerColor* makeHolder(const Color4B& color, float width, float height) {
    LayerColor* holder = LayerColor::create(color, width, height);
    if (!holder) engine::log("Charcter_cat: cat holder layer could not be made, skipped");
    return holder;
}

}  // namespace

// The salon layer holds catRoot, which holds bodyHolder and headHolder. The body rig goes into
// bodyHolder, but hair, ears, brows, paw and chest go straight on the layer. Moving or scaling
// catRoot, as Sad_Expression does, therefore changes the face and body and leaves those layer
// pieces as they are.
void Charcter_cat::buildRoomAndRig() {
    background = makeSprite("backgrounds_ipad.png", this, 0, Vec2(384, -30), ScaleKind::Pair, 1, 1.5f, kRawPosition);
    // With the anchor at the middle of the lower edge, y -30 is where the picture's bottom lies,
    // and the 1.5 stretch grows upwards only.
    if (background) background->setAnchorPoint(Vec2(0.5f, 0));

    // Alpha 0 hides the colour, so the layer serves purely to group its children.
    catRoot = makeHolder(Color4B(0, 255, 2, 0), 405, 800);
    // Clearing the pointer when attaching fails means that a non-null holder is one that is in the
    // scene.
    if (!addNode(this, catRoot, 0, "catRoot")) catRoot = nullptr;

    bodyHolder = makeHolder(Color4B(0, 255, 2, 0), 22, 106);
    if (bodyHolder) bodyHolder->setPosition(P(22, 106));
    if (!addNode(catRoot, bodyHolder, 0, "bodyHolder")) bodyHolder = nullptr;

    headHolder = makeHolder(Color4B(255, 2, 2, 0), 385, 322);
    if (headHolder) {
        headHolder->setPosition(P(9.941742f, 415));
        // Rotation and scaling pivot on the middle of the lower edge.
        headHolder->setAnchorPoint(Vec2(0.5f, 0));
    }
    if (!addNode(catRoot, headHolder, 5, "headHolder")) headHolder = nullptr;

    buildSprites(kBodyRig, std::size(kBodyRig), bodyHolder);
    // Background, catRoot and these pieces share z order 0, so the order in which they were added
    // puts the room at the back, the body next and hair and ears in front.
    buildSprites(kLayerRig, std::size(kLayerRig), this);

    // Read back after building, so the homes are the converted positions in bodyHolder's space.
    // eyesFollow and eyesHome both work from them, and both skip an eyeball that is missing.
    if (eyeballLeft) eyeballHomeLeft = eyeballLeft->getPosition();
    if (eyeballRight) eyeballHomeRight = eyeballRight->getPosition();
    eyeFollowFactor = 0.02f;
}

void Charcter_cat::buildHeadLice() {
    for (int i = 1; i <= kHeadLice; ++i) {
        // Stored already converted, which is why the sprites below take the raw position flag;
        // without it the conversion would be applied twice.
        headLicePositions[i] = P(kHeadLiceStarts[i]);
    }
    // Every new salon's cat has its lice, so its phase 1 can always be finished.
    bugs_done = 1;
    for (int i = 1; i <= kHeadLice; ++i) {
        // z order 1 keeps the lice above the hair, which is at 0.
        headLice[i] = makeSprite("lice_00.png", this, 1, headLicePositions[i], ScaleKind::Pair, 0.5f, 0.5f,
                                 kRawPosition);
    }
    for (int i = 1; i <= kHeadLice; ++i) {
        if (headLice[i]) headLice[i]->setRotation(kHeadLiceRotations[i]);
    }
    // Comes last, when positions, sprites and rotations are all in place.
    lice_movement();
}

void Charcter_cat::buildPawNails() {
    // The four position arrays are filled first because the runs below read their places from
    // them.
    for (int i = 1; i <= kNails; ++i) {
        pawNailBottomPositionsLeft[i] = P(kNailBottomsLeft[i]);
        pawNailTopPositionsLeft[i] = P(kNailTopsLeft[i]);
        pawNailBottomPositionsRight[i] = P(kNailBottomsRight[i]);
        pawNailTopPositionsRight[i] = P(kNailTopsRight[i]);
    }
    struct NailRun {
        Sprite** sprites;
        const Vec2* places;
        const char* file;
    };
    // At equal z order this sequence decides the overlap: on the left paw tops are added after
    // bottoms and cover them, on the right paw bottoms are added after tops. Reordering the rows
    // changes the picture.
    const NailRun runs[] = {
        {pawNailBottomsLeft, pawNailBottomPositionsLeft, "character_nailBottom1.png"},
        {pawNailTopsLeft, pawNailTopPositionsLeft, "character_nailTop1.png"},
        {pawNailTopsRight, pawNailTopPositionsRight, "character_nailTop1.png"},
        {pawNailBottomsRight, pawNailBottomPositionsRight, "character_nailBottom1.png"},
    };
    for (const NailRun& run : runs) {
        for (int i = 1; i <= kNails; ++i) {
            Sprite* nail = makeSprite(run.file, this, 0, run.places[i], ScaleKind::Pair, 1, 1, kRawPosition);
            // A failed sprite is stored as null; hideCutPieces checks for that before it scales a
            // piece.
            run.sprites[i] = nail;
            // Both paws use the same two pictures, with nails 3 and 4 mirrored.
            if (nail && i >= 3) nail->runAction(FlipX::create(true));
        }
    }
}
