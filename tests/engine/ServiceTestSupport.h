#pragma once
// A running 768 x 1024 scene on a virtual clock, captured log lines, a renderer
// that records its calls and finger injection, for the engine service tests.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace servicetest {

inline std::string fixture(const std::string& name) { return std::string(SALON_SOURCE_DIR) + "/tests/fixtures/services/" + name; }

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
    std::vector<Call> of(const std::string& kind) const {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.kind == kind) out.push_back(c);
        }
        return out;
    }
    std::vector<Call> calls;
};

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        director_ = engine::Director::getInstance();
        engine::GLView* view = director_->ensureOpenGLView();
        view->setFrameSize(768, 1024);
        view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        director_->mainLoop(0);
        engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::Director::reset();
    }

    template <class T>
    T* add(T* node, int z = 0) {
        scene_->addChild(node, z);
        return node;
    }
    void advance(float seconds, float dt = 1.0f / 60) {
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) director_->mainLoop(dt);
    }
    // Finger `id` in design points.
    void down(engine::Vec2 p, int id = 1) { director_->getTouchDispatcher()->touchesBegan({id}, {p}, {p}); }
    void move(engine::Vec2 p, int id = 1) { director_->getTouchDispatcher()->touchesMoved({id}, {p}, {p}); }
    void up(engine::Vec2 p, int id = 1) { director_->getTouchDispatcher()->touchesEnded({id}, {p}, {p}); }
    RecordingRenderer draw() {
        RecordingRenderer r;
        scene_->visit(r, engine::AffineTransform::identity());
        return r;
    }

    engine::Director* director_ = nullptr;
    engine::Scene* scene_ = nullptr;
    std::vector<std::string> logs_;
};

}  // namespace servicetest
