#pragma once
// Draws the scene graph with SDL's 2D renderer: every picture as a textured quad
// under its node's full transform, pictures that are missing as labelled
// placeholder boxes.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Renderer.h"

class AssetSizes;

class SdlRenderer : public engine::Renderer {
public:
    // `renderer` is owned by the caller.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void beginFrame(const engine::Size& designSize) override;
    void endFrame() override;
    void drawTexture(engine::Texture2D* texture, const engine::AffineTransform& toWorld, const engine::Size& size,
                     const engine::Color4B& color, bool flipX, bool flipY) override;
    void drawRect(const engine::AffineTransform& toWorld, const engine::Size& size, const engine::Color4B& color) override;
    void drawPixels(const void* owner, const uint8_t* rgba, int width, int height, unsigned version,
                    const engine::AffineTransform& toWorld, const engine::Size& size, const engine::Color4B& color) override;
    void drawText(const std::string& text, float fontSize, const engine::AffineTransform& toWorld,
                  const engine::Size& size, const engine::Color4B& color) override;
    void pushClip(const engine::Rect& designRect) override;
    void popClip() override;
    void invalidate() override;

    // Colour of a placeholder, derived from its file name.
    static SDL_Color placeholderColor(const std::string& name);
    // Short label of a placeholder: the file name without extension, common
    // prefixes and underscores.
    static std::string placeholderLabel(const std::string& name);
    // Style and colour of listed placeholders (the table outlives the renderers).
    static void setPlaceholderLooks(const AssetSizes* looks);

private:
    SDL_Texture* textureFor(engine::Texture2D* texture);
    SDL_Texture* makePlaceholder(const std::string& name, int w, int h);
    void drawLabel(SDL_Surface* s, const std::string& text, SDL_Color ink, bool corner, int largest);
    void quad(SDL_Texture* tex, const engine::AffineTransform& toWorld, const engine::Size& size,
              const engine::Color4B& color, bool flipX, bool flipY);
    SDL_FPoint toPixels(const engine::Vec2& design) const;
    TTF_Font* font(int size);
    void applyClip();
    void dropTextures();

    SDL_Renderer* renderer_;
    engine::Size design_{768, 1024};
    int outW_ = 768, outH_ = 1024;
    std::map<std::string, SDL_Texture*> textures_;
    struct Canvas { SDL_Texture* tex; unsigned version; int w, h; };
    std::map<const void*, Canvas> canvases_;
    std::map<std::pair<std::string, int>, SDL_Texture*> texts_;
    std::map<int, TTF_Font*> fonts_;
    std::string fontFile_;  // found on first use
    std::vector<SDL_Rect> clips_;
};
