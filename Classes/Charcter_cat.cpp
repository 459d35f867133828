/*
 * Builds the salon layer and supplies the helpers that create, scale, place and attach its
 * sprites, particles and progress bars. scene() wraps a layer from create() in a scene, while
 * init() runs the build pieces in a fixed order and then starts the blink and mood timers. Table
 * rows go from buildSprites through makeSprite, which calls applyPlacement and then addNode. A
 * picture or particle that can't be made is logged and skipped, so one missing asset leaves a null
 * pointer instead of stopping the build.
 */
#include "Charcter_cat.h"

#include "GlobalState.h"
#include "GoogleAnalytics.h"
#include "SceneLayer.h"
#include "SettingPannel.h"
#include "demoClass.h"

using namespace engine;

namespace {

// Blink timer: every 5 s after a first 5 s, in effect endless.
constexpr float kBlinkInterval = 5.0f;
constexpr unsigned kBlinkRepeats = 1000000000u;
constexpr float kSadDelay = 26.0f;
constexpr float kLayerSquash = 0.8f;

}  // namespace

Charcter_cat* Charcter_cat::create() { return finishCreate(new Charcter_cat()); }

Charcter_cat* Charcter_cat::finishCreate(Charcter_cat* salon) { return buildLayer(salon); }

// The scene is returned even when the layer fails to build; it is then empty and the failure shows
// only in the log.
Scene* Charcter_cat::scene() {
    Scene* scene = Scene::create();
    if (Charcter_cat* layer = create()) {
        scene->addChild(layer);
    } else {
        engine::log("Charcter_cat: the salon layer could not be built");
    }
    return scene;
}

Charcter_cat::~Charcter_cat() {
    // settingPannelPhase is shared beyond this layer, so it is cleared only while its panel is
    // still a child of this one. A panel registered since by another layer keeps its pointer.
    if (settingPannelPhase && settingPannelPhase->getParent() == this) settingPannelPhase = nullptr;
    // Passing null drops the counted reference held on the snip animation.
    keepScissorsAnimation(nullptr);
}

bool Charcter_cat::initLayerBase() { return Layer::init(); }

bool Charcter_cat::init() {
    if (!initLayerBase()) return false;

    demoClass::ZEPHPromotion_HideMoreButton();
    demoClass::setMainScreen(false);

    // The flags, counters and tool gates start at their member initialisers.

    buildSettingsPanel();
    setTouchEnabled(true);

    buildRoomAndRig();
    buildHeadLice();
    buildPawNails();

    schedule(&Charcter_cat::EyeBlink, kBlinkInterval, kBlinkRepeats, kBlinkInterval);

    // Same-z draw order of the stage depends on this order.
    buildEarHintsPopupAndOverlays();
    buildPhase1Hints();
    buildPhase1Bar();
    buildPhase1Tools();
    buildHintBubbles();
    buildShampooFoam();
    buildWaterDrops();
    buildLicePanel();
    buildPhase1Particles();
    buildPhase2Shelf();
    buildPhase3Shelf();
    buildNecklaceDesigner();
    buildMixingSet();
    buildStylingBar();
    buildTreatmentBoard();
    storeCheckMarkPlaces();

    dispatchPhase();
    buildCelebrationParticle();

    hairColorLeft = 1;
    hairColorRight = 1;

    scheduleOnce(&Charcter_cat::Sad_Expression, kSadDelay);

    GoogleAnalytics::sendScreen("Mirrowen_Charcter_cat");

    // Squashes the whole layer, children included, to 80 % of its height: a child at layer y 500
    // is drawn 400 above the layer's origin when the anchor is at the bottom.
    setScaleY(kLayerSquash);

    engine::log("ScaleingRatio %f", ScaleingRatio);
    return true;
}

void Charcter_cat::buildSettingsPanel() {
    SettingPannel* panel = SettingPannel::create();
    // On failure both the shared pointer and settingPanelFlag keep their earlier values, and
    // init() carries on without a panel.
    if (!panel) {
        engine::log("Charcter_cat: settings panel could not be created");
        return;
    }
    settingPannelPhase = panel;
    addChild(panel, 10);
    settingPanelFlag = true;
}

// Build kit ---------------------------------------------------------------------

bool Charcter_cat::addNode(Node* parent, Node* child, int z, const char* what) {
    if (!parent || !child) {
        engine::log("Charcter_cat: %s is missing, skipped", what);
        return false;
    }
    parent->addChild(child, z);
    return true;
}

// One place is chosen in the order kParked, kRawPosition, then the design point converted by P().
// A row with both kParked and kRawPosition therefore ends at (kPark, kPark), whatever its x and y.
// `node` must not be null.
void Charcter_cat::applyPlacement(Node* node, Vec2 position, ScaleKind scale, float sx, float sy, unsigned flags) {
    switch (scale) {
        case ScaleKind::None: break;
        case ScaleKind::Pair: node->setScale(sx * POSX(), sy * POSY()); break;
        // Uniform reads only sx; a row's sy has no effect here.
        case ScaleKind::Uniform: node->setScale(sx * DesignScale()); break;
        case ScaleKind::Raw: node->setScale(sx, sy); break;
    }
    if (flags & kParked) {
        node->setPosition(kPark, kPark);
    } else if (flags & kRawPosition) {
        node->setPosition(position);
    } else {
        node->setPosition(P(position));
    }
    if (flags & kInvisible) node->setVisible(false);
    if (flags & kFlipX) {
        // Nodes that aren't sprites, such as particles and bars, ignore kFlipX.
        if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setFlipX(true);
    }
}

Sprite* Charcter_cat::makeSprite(const std::string& file, Node* parent, int z, Vec2 position, ScaleKind scale,
                                 float sx, float sy, unsigned flags) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite) {
        engine::log("Charcter_cat: picture %s could not be made, skipped", file.c_str());
        return nullptr;
    }
    applyPlacement(sprite, position, scale, sx, sy, flags);
    if (!addNode(parent, sprite, z, file.c_str())) return nullptr;
    return sprite;
}

Sprite* Charcter_cat::buildSprite(const SpriteRow& row, Node* parent) {
    Sprite* sprite = makeSprite(row.file, parent, row.z, Vec2(row.x, row.y), row.scale, row.sx, row.sy, row.flags);
    // The member is written on failure too, so it becomes null and later code must test it before
    // use.
    this->*row.member = sprite;
    return sprite;
}

void Charcter_cat::buildSprites(const SpriteRow* rows, int count, Node* parent) {
    // Rows are added in table order, which decides what is drawn on top among siblings of equal z.
    for (int i = 0; i < count; ++i) buildSprite(rows[i], parent);
}

ParticleSystem* Charcter_cat::makeParticle(const char* plist, Node* parent, int z, Vec2 position, ScaleKind scale,
                                           float sx, float sy, unsigned flags) {
    ParticleSystem* particle = ParticleSystem::create(plist);
    if (!particle) {
        engine::log("Charcter_cat: particle %s could not be made, skipped", plist);
        return nullptr;
    }
    applyPlacement(particle, position, scale, sx, sy, flags);
    if (!addNode(parent, particle, z, plist)) return nullptr;
    return particle;
}

ParticleSystem* Charcter_cat::burst(const char* plist, int z, Vec2 position, ScaleKind scale, unsigned flags) {
    ParticleSystem* particle = makeParticle(plist, this, z, position, scale, 1, 1, flags);
    // The burst removes itself when finished, so a caller that keeps the pointer needs a counted
    // reference, as the RefPtr members do.
    if (particle) particle->setAutoRemoveOnFinish(true);
    return particle;
}

ProgressTimer* Charcter_cat::makeBar(const char* file, Node* parent, int z, Vec2 position, ScaleKind scale,
                                     bool rawPosition) {
    Sprite* picture = Sprite::create(file);
    ProgressTimer* bar = picture ? ProgressTimer::create(picture) : nullptr;
    if (!bar) {
        engine::log("Charcter_cat: progress bar %s could not be made, skipped", file);
        return nullptr;
    }
    if (!addNode(parent, bar, z, file)) return nullptr;
    applyPlacement(bar, position, scale, 1, 1, rawPosition ? kRawPosition : kNoFlags);
    bar->setType(ProgressTimerType::Bar);
    bar->setMidpoint(Vec2(0, 0));
    // With midpoint x 0 and change only along x, the bar keeps its full height and grows
    // rightwards: 40 % shows the left two fifths of the picture.
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(0);
    return bar;
}

void Charcter_cat::runPulse(Node* node) {
    if (!node) return;
    const float ds = DesignScale();
    // The scales are absolute, so the pulse replaces whatever scale the node had: at a design
    // scale of 0.5 it swings between 0.4 and 0.5.
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.8f * ds),
                                                           ScaleTo::create(0.5f, 1.0f * ds))));
}
