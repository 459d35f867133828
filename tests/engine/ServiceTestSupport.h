/*
 * Turns drawing into data that a test can read. Renderer calls are appended in order to one list
 * of records, and a fixture keeps a scene running on the harness. A test adds nodes to that scene,
 * lets time pass and calls draw(), which visits the scene from the identity transform into a fresh
 * recorder. Each recording therefore holds one pass only, with transforms in the scene's own
 * space.
 */
#pragma once
// A renderer that records its calls and a running scene on the headless
// harness, for the engine service tests.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "harness/Harness.h"

namespace servicetest {

inline std::string fixture(const std::string& name) { return harness::Session::fixturesDir() + "/services/" + name; }

// Fields that a kind of call doesn't have keep their defaults: a "rect" has a null texture, and
// only "pixels" sets version. The texture pointer is not owned, so read it while the texture is
// still alive.
struct RecordingRenderer : engine::Renderer {
    struct Call {
        std::string kind;  // "texture", "rect", "pixels", "text", "push", "pop"
        engine::Texture2D* texture = nullptr;
        engine::AffineTransform toWorld;
        engine::Size size;
        engine::Color4B color;
        engine::Rect clip;
        unsigned version = 0;
        std::string text;
    };
    void drawTexture(engine::Texture2D* t, const engine::AffineTransform& m, const engine::Size& s,
                     const engine::Color4B& c, bool, bool) override {
        calls.push_back({"texture", t, m, s, c, {}, 0, {}});
    }
    void drawRect(const engine::AffineTransform& m, const engine::Size& s, const engine::Color4B& c) override {
        calls.push_back({"rect", nullptr, m, s, c, {}, 0, {}});
    }
    void drawPixels(const void*, const uint8_t*, int, int, unsigned version, const engine::AffineTransform& m,
                    const engine::Size& s, const engine::Color4B& c) override {
        calls.push_back({"pixels", nullptr, m, s, c, {}, version, {}});
    }
    void drawText(const std::string& text, float, const engine::AffineTransform& m, const engine::Size& s,
                  const engine::Color4B& c) override {
        calls.push_back({"text", nullptr, m, s, c, {}, 0, text});
    }
    void pushClip(const engine::Rect& r) override { calls.push_back({"push", nullptr, {}, {}, {}, r, 0, {}}); }
    void popClip() override { calls.push_back({"pop", nullptr, {}, {}, {}, {}, 0, {}}); }
    // Returns copies in call order, so the result may outlive a temporary recorder, as in
    // draw().of("texture").
    std::vector<Call> of(const std::string& kind) const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.kind == kind) out.push_back(c);
        }
        return out;
    }
    std::vector<Call> calls;
};

// A running scene to add nodes to, on the shared headless harness.
class ServiceFixture : public harness::HeadlessTest {
protected:
    // An override must call this before add() or draw(), since scene_ is null until then. Clearing
    // the logs last keeps start-up lines out of a test's counts.
    void SetUp() override {
        scene_ = run(engine::Scene::create());
        clearLogs();
    }
    template <class T>
    T* add(T* node, int z = 0) {
        scene_->addChild(node, z);
        return node;
    }
    RecordingRenderer draw() {
        RecordingRenderer r;
        scene_->visit(r, engine::AffineTransform::identity());
        return r;
    }

    engine::Scene* scene_ = nullptr;
};

}  // namespace servicetest
