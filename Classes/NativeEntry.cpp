/*
 * Turns the host's plain calls into engine calls: a surface launches or restores the game, frames
 * advance the director, and touches, the back key and the banner room are checked before they are
 * passed on. The first `nativeSurfaceCreated` has to come first: until it has built the
 * application, pause, resume and input are logged and dropped. The four touch entries differ only
 * in the `GLView` method they hand to `touches`. What is kept here between calls sits in one
 * `Process` object, which a director reset replaces whole.
 */
#include "NativeEntry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "GameApplication.h"
#include "GlobalState.h"
#include "demoClass.h"
#include "engine/engine.h"

namespace {
struct Process {
    std::unique_ptr<GameApplication> application;
    bool badFrameTimeLogged = false;
    // The touch event being handed on; kept so a moving finger allocates nothing.
    std::vector<int> touchIds;
    // Runs parallel to `touchIds`: the point at index i belongs to the id at index i.
    std::vector<engine::Vec2> touchPoints;
};

// Built on first use, so it does not depend on the order in which globals are initialised.
Process& process() {
    static Process p;
    return p;
}

std::unique_ptr<GameApplication>& application() { return process().application; }

// A director reset stands for a new process: the application goes with it.
void dropApplication() { process() = Process{}; }

// After a stall the game advances by no more than this: a gap of 2 seconds becomes a step of 0.1.
constexpr float kLongestFrame = 0.1f;

// A frame lasts 0 to kLongestFrame seconds; NaN, infinite and negative times
// are logged (once a process) and clamped.
float frameSeconds(float seconds) {
    if (std::isfinite(seconds) && seconds >= 0) return std::min(seconds, kLongestFrame);
    // NaN fails this comparison too, so it ends at 0 with the negative times; only positive
    // infinity takes the long frame.
    float used = seconds > 0 ? kLongestFrame : 0.0f;
    if (!process().badFrameTimeLogged) {
        process().badFrameTimeLogged = true;
        engine::log("frame time %g s is not a duration: using %g s", seconds, used);
    }
    return used;
}

// `out` is written only with Ok; the other results pick the log line.
enum class Parse { Ok, NoNumber, Negative, Overflow };

// Decimal integer from the leading digits (after blanks and a sign).
Parse parseBannerRoom(const char* text, int& out) {
    if (!text) return Parse::NoNumber;
    const char* p = text;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // `from_chars` accepts a minus sign of its own, so without this test "+-5" would be read as
    // -5.
    if (!std::isdigit(static_cast<unsigned char>(*p))) return Parse::NoNumber;
    const char* end = p + std::strlen(p);
    long long value = 0;
    // Stops at the first character that is not a digit: "50px" gives 50.
    std::errc ec = std::from_chars(p, end, value).ec;
    if (ec == std::errc::result_out_of_range) return negative ? Parse::Negative : Parse::Overflow;
    // "-0" gets past this test and counts as 0.
    if (negative && value != 0) return Parse::Negative;
    // The largest room accepted is therefore 2147483646.
    if (value >= INT_MAX) return Parse::Overflow;  // the room plus 1 must fit
    out = static_cast<int>(value);
    return Parse::Ok;
}

// The view that takes input, once the first surface launched the game.
engine::GLView* inputView(const char* what) {
    if (!engine::Application::getInstance()) {
        engine::log("%s before the first surface: ignored", what);
        return nullptr;
    }
    return engine::Director::getInstance()->getOpenGLView();
}

constexpr int kMaxPointers = static_cast<int>(engine::TouchGuard::kMaxPointers);

// The length of one of an event's arrays; -1 for a null one.
int lengthOf(const void* values, int count) { return values && count >= 0 ? count : -1; }

// Whether an event's three arrays, by length (-1: a null array), can be read:
// none null, one length, at most kMaxPointers. Logs one line when not.
bool arraysFit(const char* what, int ids, int xs, int ys) {
    // Has to come before the length comparison: three null arrays all have length -1 and would
    // pass as equal.
    if (ids < 0 || xs < 0 || ys < 0) {
        engine::log("%s: a null array (ids %d, xs %d, ys %d), ignored", what, ids, xs, ys);
        return false;
    }
    if (ids != xs || ids != ys) {
        engine::log("%s: %d ids, %d xs and %d ys, ignored", what, ids, xs, ys);
        return false;
    }
    if (ids > kMaxPointers) {
        engine::log("%s: %d pointers at once (at most %d), ignored", what, ids, kMaxPointers);
        return false;
    }
    return true;
}

using TouchPath = void (engine::GLView::*)(const std::vector<int>&, const std::vector<engine::Vec2>&);

// The arrays are judged before the view is looked up, so a malformed event logs one line here even
// before the first surface. After that check `idCount` is a valid bound for all three arrays.
void touches(const char* what, TouchPath path, const int* ids, int idCount, const float* xs, int xCount,
             const float* ys, int yCount) {
    if (!arraysFit(what, lengthOf(ids, idCount), lengthOf(xs, xCount), lengthOf(ys, yCount))) return;
    engine::GLView* view = inputView(what);
    if (!view) return;
    Process& p = process();
    p.touchIds.clear();
    p.touchPoints.clear();
    for (int i = 0; i < idCount; ++i) {
        p.touchIds.push_back(ids[i]);
        p.touchPoints.emplace_back(xs[i], ys[i]);
    }
    (view->*path)(p.touchIds, p.touchPoints);
}

// Both callbacks write the same key, so the second clears the flag that the first one set.
void setAdAvailable(const char* text, bool available) {
    engine::messageBox(text, text);
    engine::UserDefault::instance().setBoolForKey("isAdColonyAdAvailable", available);
    engine::UserDefault::instance().flush();
}
}  // namespace

void nativeSurfaceCreated(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    // The attached view tells a first surface from a later one; `width` and `height` are used only
    // for the first.
    if (!director->isViewAttached()) {
        director->ensureOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        engine::addResetHook(&dropApplication);
        // Destroys any old application before the next is built; assigning the result of
        // `make_unique` alone would construct the new one while the old was still alive.
        application().reset();
        application() = std::make_unique<GameApplication>();
        application()->run();
        // A launch posts no foreground event; only a surface made again does.
        return;
    }
    if (engine::GLView* view = director->getOpenGLView()) {
        if (size_t held = view->cancelAllTouches())
            engine::log("touches cancelled: %zu left down when the surface was made again", held);
    }
    director->invalidateGraphicsState();
    engine::NotificationCenter::instance().postNotification("event_come_to_foreground");
}

void nativeDrawFrame(float seconds) { engine::Director::getInstance()->mainLoop(frameSeconds(seconds)); }

void nativePause() {
    if (engine::Application* app = engine::Application::getInstance()) {
        app->enterBackground();
    } else {
        engine::log("nativePause before the first surface: ignored");
    }
}

void nativeResume() {
    if (engine::Application* app = engine::Application::getInstance()) {
        app->enterForeground();
    } else {
        engine::log("nativeResume before the first surface: ignored");
    }
}

void nativeTouchesBegin(const int* ids, int idCount, const float* xs, int xCount, const float* ys, int yCount) {
    touches("nativeTouchesBegin", &engine::GLView::handleTouchesBegin, ids, idCount, xs, xCount, ys, yCount);
}

void nativeTouchesMove(const int* ids, int idCount, const float* xs, int xCount, const float* ys, int yCount) {
    touches("nativeTouchesMove", &engine::GLView::handleTouchesMove, ids, idCount, xs, xCount, ys, yCount);
}

void nativeTouchesEnd(const int* ids, int idCount, const float* xs, int xCount, const float* ys, int yCount) {
    touches("nativeTouchesEnd", &engine::GLView::handleTouchesEnd, ids, idCount, xs, xCount, ys, yCount);
}

void nativeTouchesCancel(const int* ids, int idCount, const float* xs, int xCount, const float* ys, int yCount) {
    touches("nativeTouchesCancel", &engine::GLView::handleTouchesCancel, ids, idCount, xs, xCount, ys, yCount);
}

void nativeKeyBack() {
    if (engine::GLView* view = inputView("nativeKeyBack")) view->handleBackKey();
}

void nativeScaleMyView(const char* text) {
    int room = 0;
    switch (parseBannerRoom(text, room)) {
        case Parse::Ok:
            break;
        case Parse::NoNumber:
            // The precision caps what a long text can add to the log. Null text ends up in this
            // case alone, so only this line needs the fallback.
            engine::log("ScaleMyView: \"%.32s\" is not a number, ignored", text ? text : "(null)");
            return;
        case Parse::Negative:
            engine::log("ScaleMyView: negative value \"%.32s\" ignored", text);
            return;
        case Parse::Overflow:
            engine::log("ScaleMyView: value \"%.32s\" out of range, ignored", text);
            return;
    }
    // "50" stores 51 here, while the log line below reports 50.
    ScalePixels = room + 1;
    demoClass::ScaleMyView_Global();
    engine::log("%d View Scale", room);
}

void nativeIsAdColonyAdAvailable() { setAdAvailable("AdColony ad Available", true); }

void nativeAdColonyVideoShown() { setAdAvailable("AdColony Video Compelte", false); }
