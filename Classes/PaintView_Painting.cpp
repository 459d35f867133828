// Colouring book: touches, painting, tabs, pencils, stickers and praise.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "GlobalState.h"
#include "PaintView.h"

using namespace engine;

namespace {

// One phase of the rainbow walk: the changing component moves by `delta` until
// it reaches `end`; the two others are held.
struct RainbowPhase {
    // A pointer to member, so that one table row can name the component it drives.
    int PaintView::*changing;
    int delta;
    // Tested for equality, so the steps must land on it exactly; steps of 1 between 0 and 255 do.
    int end;
    int PaintView::*fixedA;
    int valueA;
    int PaintView::*fixedB;
    int valueB;
};

// Red, yellow, green, cyan, blue, magenta and back to red. Each row starts at the colour where the
// row before it ended, so the walk never jumps. Six rows of 255 steps make a cycle of 1530 stamps.
constexpr RainbowPhase kRainbowWalk[6] = {
    {&PaintView::rainbowGreen, +1, 255, &PaintView::rainbowRed, 255, &PaintView::rainbowBlue, 0},
    {&PaintView::rainbowRed, -1, 0, &PaintView::rainbowGreen, 255, &PaintView::rainbowBlue, 0},
    {&PaintView::rainbowBlue, +1, 255, &PaintView::rainbowRed, 0, &PaintView::rainbowGreen, 255},
    {&PaintView::rainbowGreen, -1, 0, &PaintView::rainbowRed, 0, &PaintView::rainbowBlue, 255},
    {&PaintView::rainbowRed, +1, 255, &PaintView::rainbowGreen, 0, &PaintView::rainbowBlue, 255},
    {&PaintView::rainbowBlue, -1, 0, &PaintView::rainbowRed, 255, &PaintView::rainbowGreen, 0},
};

// The values index `tabIcons` and `tabBackgrounds`. `selectedTab` holds the value plus 1, because
// its 0 means that no tab has been opened yet.
enum Tab { kBrushTab = 0, kColorsTab = 1, kStickersTab = 2, kClearTab = 3 };

// Praise lines by a random number modulo 6; empty slots stay silent.
constexpr const char* kPraise[6] = {"aww you are so creative .mp3", "beautiful .mp3", nullptr,
                                    "great combination .mp3", "lovely .mp3", nullptr};

// Shorter than the slide, so touches return while a strip is still moving; the idle tests in
// `handleTabs` cover the rest of the slide.
constexpr float kTabLock = 0.5f;
constexpr float kStripSlide = 1.0f;
// Design point where a new sticker comes to rest and its sparkle plays; it goes through `P` when
// used.
const Vec2 kStickerDrop(378, 719);
// Limits for the position of a dragged sticker, not for its edges.
constexpr float kStickerMinX = 70, kStickerMaxX = 691, kStickerMinY = 429, kStickerMaxY = 954;

// Clips the segment from `from` to `to` to the box, moving only an end that
// lies outside it; false when no part of the segment is inside. Worked out in
// double, an end at a time, so that ends far off (up to FLT_MAX) clip cleanly.
bool clipToBox(Vec2& from, Vec2& to, const Rect& box) {
    // NaN compares false with every edge and would otherwise count as inside.
    if (std::isnan(from.x) || std::isnan(from.y) || std::isnan(to.x) || std::isnan(to.y)) return false;
    const double minX = box.getMinX(), maxX = box.getMaxX(), minY = box.getMinY(), maxY = box.getMaxY();
    // Infinite ends come down to FLT_MAX, where the differences and products below still fit a
    // double; infinities would turn into NaN there.
    auto limited = [](float v) { return std::clamp(static_cast<double>(v), -double{FLT_MAX}, double{FLT_MAX}); };
    double x[2] = {limited(from.x), limited(to.x)}, y[2] = {limited(from.y), limited(to.y)};
    enum : unsigned { kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8 };
    // The sides that end i lies beyond, as bits: 0 is inside, edges included, and a corner region
    // sets two bits.
    auto outside = [&](int i) {
        return (x[i] < minX ? kLeft : x[i] > maxX ? kRight : 0u) | (y[i] < minY ? kBelow : y[i] > maxY ? kAbove : 0u);
    };
    for (int i = 0; i < 2; ++i) {
        // Each step puts end i on an edge's line: two steps, or a few more
        // where rounding leaves it a hair outside.
        const int j = 1 - i;
        for (int step = 0; step < 4; ++step) {
            const unsigned out = outside(i);
            if (out == 0) break;
            // With both ends beyond the same side nothing can be inside. Past this test the
            // divisors below cannot be zero: an end left of the box never shares its x with one
            // that is not left of it.
            if (out & outside(j)) return false;
            if (out & (kLeft | kRight)) {
                const double edge = out & kLeft ? minX : maxX;
                // Slides end i along the segment to the edge. With minX 0, end i at (-10, 0) and
                // the other at (10, 20), y becomes 20 + (0 - 20) * (-10 / -20) = 10, so the end
                // moves to (0, 10). The old x is part of the sum, so x is overwritten only
                // afterwards.
                y[i] = y[j] + (y[i] - y[j]) * ((edge - x[j]) / (x[i] - x[j]));
                x[i] = edge;
            } else {
                const double edge = out & kBelow ? minY : maxY;
                x[i] = x[j] + (x[i] - x[j]) * ((edge - y[j]) / (y[i] - y[j]));
                y[i] = edge;
            }
        }
    }
    if (from.x != x[0] || from.y != y[0]) from = Vec2(static_cast<float>(x[0]), static_cast<float>(y[0]));
    if (to.x != x[1] || to.y != y[1]) to = Vec2(static_cast<float>(x[1]), static_cast<float>(y[1]));
    return true;
}

}  // namespace

// Reads the first touch only; callers must have turned away an empty set.
Vec2 PaintView::touchInLayer(const TouchSet& touches) const {
    return convertToNodeSpace(touches.front()->getLocation());
}

// Painting --------------------------------------------------------------------

void PaintView::setMulticolor() {
    // Keeps the table index below within its six rows.
    if (rainbowPhase < 1 || rainbowPhase > 6) rainbowPhase = 1;
    const RainbowPhase& p = kRainbowWalk[rainbowPhase - 1];
    this->*p.fixedA = p.valueA;
    this->*p.fixedB = p.valueB;
    this->*p.changing += p.delta;
    // Phase 6 wraps to 1, as 6 % 6 + 1 = 1.
    if (this->*p.changing == p.end) rainbowPhase = rainbowPhase % 6 + 1;
}

// Takes a point in texture coordinates, already lowered by `kStampOffsetY`. The rainbow pen makes
// one colour step per stamp, so its colour changes with the distance drawn and not with time.
void PaintView::stampAt(const Vec2& texturePoint) {
    if (rainbowPen == 1) {
        setMulticolor();
        brushStamp->setColor(Color3B(static_cast<uint8_t>(rainbowRed), static_cast<uint8_t>(rainbowGreen),
                                     static_cast<uint8_t>(rainbowBlue)));
    }
    brushStamp->setPosition(texturePoint);
    paintTexture->stamp(brushStamp);
}

// A tap at layer y 390, the lowest that paints, is stamped at texture y 200.
void PaintView::paintTap(const Vec2& point) {
    paintTexture->begin();
    stampAt(Vec2(point.x, point.y - kStampOffsetY));
    paintTexture->end();
}

void PaintView::paintStroke(const Vec2& previousPoint, const Vec2& currentPoint) {
    // Only the part that can touch the canvas (grown by the brush's half size) is
    // stamped, so no move costs more than one across it.
    const Rect brush = brushStamp->boundingBox();
    // Half the longer side serves both axes, so a brush that only overlaps the canvas edge is
    // still stamped.
    const float reach = std::max(brush.size.width, brush.size.height) / 2;
    // The box is in layer coordinates, where the texture starts at y 190: with a height of 1024
    // and a reach of 10 it runs from y 180 to 1224.
    const Rect canvas(-reach, kStampOffsetY - reach, static_cast<float>(paintTexture->getPixelWidth()) + 2 * reach,
                      static_cast<float>(paintTexture->getPixelHeight()) + 2 * reach);
    Vec2 previous = previousPoint, current = currentPoint;
    if (!clipToBox(previous, current, canvas)) return;
    const float d = previous.distance(current);
    const int n = static_cast<int>(d);
    paintTexture->begin();
    // Stamps one unit apart, ending exactly on the current point. A distance of 2.5 gives n = 2
    // and t = 0.8, 0.4 and 0, so three stamps.
    for (int i = n; i >= 0; --i) {
        // A finger that has not moved gives distance 0: one stamp, and no division by zero.
        const float t = d == 0 ? 0.0f : static_cast<float>(i) / d;
        stampAt(Vec2(current.x + (previous.x - current.x) * t,
                     current.y - kStampOffsetY + (previous.y - current.y) * t));
    }
    paintTexture->end();
}

// Tabs ------------------------------------------------------------------------

void PaintView::lightTab(int lit) {
    for (int j = 0; j < kTabCount; ++j)
        tabBackgrounds[j]->setTexture(j == lit ? "PaintView_button_on.png" : "PaintView_button_off.png");
}

// A strip parked at once must not be carried back by a slide still under way.
static void parkStrip(ScrollView* strip, const Vec2& at) {
    strip->stopAllActions();
    strip->setPosition(at);
}

// The brush-size, colours and stickers tabs: touches rest for a moment, one
// strip slides in and the other is parked at once.
void PaintView::openTab(int tab) {
    const bool pencils = tab != kStickersTab;
    selectedTab = tab + 1;
    // Only the timer on the next line turns touches on again, so the two belong together.
    setTouchEnabled(false);
    scheduleOnce(&PaintView::setTouchOn, kTabLock);
    AudioEngine::instance().playEffect("tap button.mp3");
    paintMode = pencils;
    if (pencils) {
        pencilScroll->runAction(MoveTo::create(kStripSlide, pencilStripShown));
        parkStrip(stickerScroll, P(1500, 85));
    } else {
        parkStrip(pencilScroll, P(1500, 50));
        stickerScroll->runAction(MoveTo::create(kStripSlide, stickerStripShown));
    }
    lightTab(tab);
}

bool PaintView::handleTabs(const Vec2& point) {
    auto hit = [&](int tab) { return tabIcons[tab]->boundingBox().containsPoint(point); };
    // While its strip is sliding, a tab ignores taps, so slides do not pile up. A parked strip has
    // had its actions stopped and is idle at once.
    const bool pencilIdle = pencilScroll->numberOfRunningActions() == 0;
    const bool stickerIdle = stickerScroll->numberOfRunningActions() == 0;

    if (hit(kBrushTab) && pencilIdle) {
        openTab(kBrushTab);
        // Each accepted tap flips the size, including one that comes back from the stickers tab.
        bigBrush = !bigBrush;
        tabIcons[kBrushTab]->setTexture(bigBrush ? "PaintView_brushBig.png" : "PaintView_brush_small.png");
        brushStamp->setScale((bigBrush ? 0.5f : 0.2f) * DesignScale());
        return true;
    }
    if (hit(kColorsTab) && pencilIdle) {
        openTab(kColorsTab);
        return true;
    }
    if (hit(kStickersTab) && stickerIdle) {
        openTab(kStickersTab);
        return true;
    }
    // Moves no strip, so it need not wait for one. `selectedTab` stays as it was, which lets
    // `ccTouchesEnded` light the former tab again.
    if (hit(kClearTab)) {
        cleanPressed = true;
        AudioEngine::instance().playEffect("tap button.mp3");
        clearPage();
        lightTab(kClearTab);
        return true;
    }
    return false;
}

void PaintView::clearPage() {
    // The live tags run from `firstStickerTag` up to, but not including, `nextStickerTag`, so this
    // has to happen before both are reset. Without stickers the loop does not run.
    for (int tag = firstStickerTag; tag < nextStickerTag; ++tag) removeChildByTag(tag);
    paintTexture->clear(0, 0, 0, 0);
    stickersPlaced = false;
    firstStickerTag = 1;
    nextStickerTag = 1;
}

// Touches ---------------------------------------------------------------------

void PaintView::ccTouchesBegan(const TouchSet& touches) {
    if (touches.empty()) return;
    touchLocation = touchInLayer(touches);
    draggingSticker = false;

    // The first touch after a rest starts the praise timer. Clearing the flag keeps later touches
    // from starting it over, until `check_device_idel` sets it again.
    if (toyFlag == 1) {
        toyFlag = 0;
        schedule(&PaintView::appreciationSound, 5.0f, kRepeatForever, 5.0f);
    }

    handleTabs(touchLocation);

    if (stickersPlaced) {
        // Highest tag first, so where stickers overlap the one placed last is picked.
        for (int tag = nextStickerTag - 1; tag >= 1; --tag) {
            Node* sticker = getChildByTag(tag);
            if (sticker && sticker->boundingBox().containsPoint(touchLocation)) {
                draggingSticker = true;
                draggedStickerTag = tag;
                log("tag %d", tag);
                break;
            }
        }
    }

    if (paintMode) {
        // Touches below the line belong to the tool panel and leave no paint.
        if (touchLocation.y < kPaintLine) return;
        paintTap(touchLocation);
    }
    log("ccp(POSX*%3.0f,POSY*%3.0f)", touchLocation.x, touchLocation.y);
}

void PaintView::ccTouchesMoved(const TouchSet& touches) {
    if (touches.empty()) return;
    touchLocation = touchInLayer(touches);
    if (paintMode) {
        if (touchLocation.y < kPaintLine) return;
        const Touch* touch = touches.front();
        paintStroke(convertToNodeSpace(touch->getPreviousLocation()), touchLocation);
    } else if (draggingSticker) {
        dragSticker(touchLocation);
    }
}

void PaintView::dragSticker(const Vec2& point) {
    Node* sticker = getChildByTag(draggedStickerTag);
    // The tag may be that of a sticker `clearPage` has already removed.
    if (!sticker) return;
    sticker->setPosition(std::clamp(point.x, kStickerMinX, kStickerMaxX),
                         std::clamp(point.y, kStickerMinY, kStickerMaxY));
}

void PaintView::ccTouchesEnded(const TouchSet& touches) {
    if (touches.empty()) return;
    touchLocation = touchInLayer(touches);
    // The clear tab is lit only while it is pressed; lifting the finger hands the light back to
    // the tab in `selectedTab`.
    if (cleanPressed) {
        cleanPressed = false;
        tabBackgrounds[kClearTab]->setTexture("PaintView_button_off.png");
        if (selectedTab >= 1 && selectedTab <= 3) {
            tabBackgrounds[selectedTab - 1]->setTexture("PaintView_button_on.png");
            return;
        }
    }
    // Until a tab is opened the colours tab is the lit one, as `buildTabs` left it.
    if (selectedTab == 0) tabBackgrounds[kColorsTab]->setTexture("PaintView_button_on.png");
    draggingSticker = false;
    // Starts the 15 idle seconds afresh from this touch.
    unschedule(&PaintView::check_device_idel);
    scheduleOnce(&PaintView::check_device_idel, 15.0f);
}

// Pencils and stickers ----------------------------------------------------------

void PaintView::pencilSelect(Ref* sender) {
    if (!pencilPickAllowed) return;
    const int tag = static_cast<Node*>(sender)->getTag();
    // The tag indexes `pencilColorTable` below.
    if (tag < 0 || tag >= kPencilCount) return;
    AudioEngine::instance().playEffect("pencil color tap.mp3");
    for (int j = 0; j < kPencilCount; ++j) {
        // All pencils get a move, so the one raised before sinks back without having to be
        // remembered.
        const Vec2 to = P(50.0f * (j + 1), j == tag ? 225.0f : 200.0f);
        pencilMenus[j]->runAction(EaseBounceOut::create(MoveTo::create(0.5f, to)));
    }
    if (tag != 0) {
        rainbowPen = 0;
        brushStamp->setColor(pencilColorTable[tag]);
    } else {
        // Tag 0 is the magic pen: from here on `stampAt` sets the stamp's colour itself.
        rainbowPen = 1;
    }
    // The lock lasts as long as the bounce, so a second pick cannot start new moves on pencils
    // still in motion.
    pencilPickAllowed = false;
    scheduleOnce(&PaintView::pencilTouch, 0.5f);
}

void PaintView::stickerSelect(Ref* sender) {
    const int sticker = static_cast<Node*>(sender)->getTag();
    AudioEngine::instance().playEffect("sparkle for pendant.mp3");
    // However fast stickers are tapped, a praise line is drawn at most once a second, and the
    // repeating timer is stopped so that it does not add its own.
    if (praiseArmed) {
        praiseArmed = false;
        unschedule(&PaintView::appreciationSound);
        appreciationSound(0);
        scheduleOnce(&PaintView::setSoundFlag, 1.0f);
    }
    Sprite* placed = Sprite::create(format("PaintView_thumb_sticker_%d.png", sticker));
    placed->setScale(POSX(), POSY());
    // `touchPoint` is the touch-down point in world coordinates, set by `MenuTouchDown`, so the
    // sticker appears where the finger landed and flies from there.
    placed->setPosition(convertToNodeSpace(touchPoint));
    // The rising tag is how dragging and `clearPage` find the sticker later.
    addChild(placed, 150, nextStickerTag);
    ++nextStickerTag;
    placed->runAction(MoveTo::create(0.2f, P(kStickerDrop)));
    // The delay equals the flight time, so the sparkle starts as the sticker arrives.
    scheduleOnce(&PaintView::setStickerParticle, 0.2f);
    stickersPlaced = true;
}

void PaintView::setStickerParticle(float) {
    ParticleSystem* sparkle = ParticleSystem::create("Necklace_Put_Particle.plist");
    sparkle->setScale(POSX(), POSY());
    sparkle->setPosition(P(kStickerDrop));
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle, 500);
}

// Praise and timers ---------------------------------------------------------------

void PaintView::appreciationSound(float) {
    const char* line = kPraise[Random::arc4random() % 6];
    if (line) AudioEngine::instance().playEffect(line);
}

// Runs when 15 seconds pass without being restarted: silences the repeating praise and arms
// `toyFlag` for the next touch.
void PaintView::check_device_idel(float) {
    toyFlag = 1;
    unschedule(&PaintView::appreciationSound);
}

void PaintView::setTouchOn(float) { setTouchEnabled(true); }

void PaintView::pencilTouch(float) { pencilPickAllowed = true; }

// Ends the one-second pause begun in `stickerSelect`.
void PaintView::setSoundFlag(float) { praiseArmed = true; }
