#pragma once
// Shared set-up of the menu scene tests: a fresh game state, an application
// object answering the device-language query, and helpers to reach the
// running layer and to time events from a scene's build.
#include <string>
#include <vector>

#include "GameApplication.h"
#include "GlobalState.h"
#include "HelloWorld.h"
#include "LanguageSelection.h"
#include "Level_Screen.h"
#include "demoClass.h"
#include "harness/Harness.h"

namespace menus {

// The running scene's first child as L, or null.
template <class L>
L* layerOf(engine::Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<L*>(scene->getChildren().front());
}

// World point of a design point inside a layer squashed to 0.9 in height.
inline engine::Vec2 squashed(float x, float y) { return {x, 0.9f * y + 51.2f}; }

template <class Base>
class MenuFixture : public Base {
protected:
    MenuFixture() {
        setDeviceLanguage("en");
        // The picker's dimmed backdrop covers the screen.
        this->setPictureSize("PopUp_Bg.png", {768, 1024});
    }

    void setDeviceLanguage(const std::string& code) {
        this->java().setStringResult(kEngineHelperClass, kDeviceLanguageMethod, code);
    }

    template <class L>
    L* running() const {
        return layerOf<L>(this->runningScene());
    }

    // Runs `scene` as a freshly built one; times given to at() count from here.
    template <class L>
    L* open(engine::Scene* scene) {
        built_ = this->now();
        this->run(scene);
        return running<L>();
    }

    // Ticks until an L runs (at most `seconds`); times count from its build.
    template <class L>
    L* waitFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
            if (L* layer = running<L>()) {
                built_ = this->now() - harness::Session::kFrame;
                return layer;
            }
            this->tick();
        }
        return running<L>();
    }

    // Advances the clock to `t` seconds after the current scene's build.
    void at(double t) {
        const double left = t - (this->now() - built_);
        if (left > 0) this->advance(left);
    }

    // Arguments of every Java call of `method`, in order.
    std::vector<std::string> javaArgs(const std::string& method) const {
        std::vector<std::string> out;
        for (const engine::JavaCall& c : this->javaCalls()) {
            if (c.method == method) out.push_back(c.args.empty() ? "" : c.args.front());
        }
        return out;
    }

    // Java calls of `method` made after the `from`-th call.
    int javaCountSince(size_t from, const std::string& method) const {
        int n = 0;
        for (size_t i = from; i < this->javaCalls().size(); ++i) n += this->javaCalls()[i].method == method;
        return n;
    }

    GameApplication app;
    double built_ = 0;
};

using MenuTest = MenuFixture<harness::HeadlessTest>;
template <class P>
using MenuParamTest = MenuFixture<harness::HeadlessParamTest<P>>;

}  // namespace menus
