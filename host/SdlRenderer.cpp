#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace {
const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kMaxPlaceholderSide = 2048;
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    dropTextures();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

void SdlRenderer::dropTextures() {
    for (auto& [name, t] : textures_) SDL_DestroyTexture(t);
    textures_.clear();
    for (auto& [owner, c] : canvases_) SDL_DestroyTexture(c.tex);
    canvases_.clear();
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.first);
    texts_.clear();
}

void SdlRenderer::invalidate() { dropTextures(); }

void SdlRenderer::beginFrame(const engine::Size& designSize) {
    design_ = designSize.width > 0 && designSize.height > 0 ? designSize : engine::Size(768, 1024);
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() { SDL_RenderSetClipRect(renderer_, nullptr); }

SDL_FPoint SdlRenderer::toPixels(const engine::Vec2& p) const {
    return {p.x * static_cast<float>(outW_) / design_.width,
            (design_.height - p.y) * static_cast<float>(outH_) / design_.height};
}

SDL_Color SdlRenderer::placeholderColor(const std::string& name) {
    size_t h = std::hash<std::string>{}(name);
    // Pastel colours, readable under dark text.
    return SDL_Color{static_cast<Uint8>(110 + (h & 0x7f)), static_cast<Uint8>(110 + ((h >> 8) & 0x7f)),
                     static_cast<Uint8>(110 + ((h >> 16) & 0x7f)), 255};
}

TTF_Font* SdlRenderer::font(int size) {
    size = std::clamp(size, 6, 96);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(kFontPath, size);
    if (!f) engine::log("font missing: %s", kFontPath);
    fonts_[size] = f;
    return f;
}

SDL_Texture* SdlRenderer::makePlaceholder(const std::string& name, int w, int h) {
    w = std::clamp(w, 1, kMaxPlaceholderSide);
    h = std::clamp(h, 1, kMaxPlaceholderSide);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Color c = placeholderColor(name);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    SDL_Rect inner{1, 1, std::max(0, w - 2), std::max(0, h - 2)};
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 40, 40, 255));
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    std::string label = name.substr(0, name.rfind('.'));
    if (TTF_Font* f = font(std::clamp(std::min(w, h) / 6, 8, 18))) {
        SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(f, label.c_str(), SDL_Color{20, 20, 20, 255},
                                                           static_cast<Uint32>(std::max(8, w - 4)));
        if (text) {
            SDL_Rect dst{std::max(2, (w - text->w) / 2), std::max(2, (h - text->h) / 2), text->w, text->h};
            SDL_BlitSurface(text, nullptr, s, &dst);
            SDL_FreeSurface(text);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    return t;
}

SDL_Texture* SdlRenderer::textureFor(engine::Texture2D* texture) {
    const std::string& name = texture->getName();
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (!texture->isPlaceholder()) {
        const std::vector<uint8_t>& px = texture->pixels();
        int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        if (w > 0 && h > 0 && px.size() == static_cast<size_t>(w) * h * 4) {
            t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (t) SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        }
    }
    if (!t) t = makePlaceholder(name, texture->getPixelsWide(), texture->getPixelsHigh());
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[name] = t;
    return t;
}

void SdlRenderer::quad(SDL_Texture* tex, const engine::AffineTransform& m, const engine::Size& size,
                       const engine::Color4B& color, bool flipX, bool flipY) {
    const engine::Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    // Texture rows run top to bottom; content y runs up.
    float u0 = flipX ? 1.f : 0.f, u1 = flipX ? 0.f : 1.f;
    float vTop = flipY ? 1.f : 0.f, vBottom = flipY ? 0.f : 1.f;
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = toPixels(m.apply(corners[i]));
        v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        v[i].tex_coord = uv[i];
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void SdlRenderer::drawTexture(engine::Texture2D* texture, const engine::AffineTransform& toWorld,
                              const engine::Size& size, const engine::Color4B& color, bool flipX, bool flipY) {
    if (!texture || color.a == 0) return;
    if (SDL_Texture* t = textureFor(texture)) quad(t, toWorld, size, color, flipX, flipY);
}

void SdlRenderer::drawRect(const engine::AffineTransform& toWorld, const engine::Size& size,
                           const engine::Color4B& color) {
    if (color.a == 0) return;
    quad(nullptr, toWorld, size, color, false, false);
}

void SdlRenderer::drawPixels(const void* owner, const uint8_t* rgba, int width, int height, unsigned version,
                             const engine::AffineTransform& toWorld, const engine::Size& size,
                             const engine::Color4B& color) {
    if (!rgba || width <= 0 || height <= 0) return;
    Canvas& c = canvases_[owner];
    if (c.tex && (c.w != width || c.h != height)) {
        SDL_DestroyTexture(c.tex);
        c.tex = nullptr;
    }
    if (!c.tex) {
        c.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!c.tex) return;
        SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
        c.w = width;
        c.h = height;
        c.version = version + 1;
    }
    if (c.version != version) {
        SDL_UpdateTexture(c.tex, nullptr, rgba, width * 4);
        c.version = version;
    }
    quad(c.tex, toWorld, size, color, false, false);
}

void SdlRenderer::drawText(const std::string& text, float fontSize, const engine::AffineTransform& toWorld,
                           const engine::Size& size, const engine::Color4B& color) {
    if (text.empty()) return;
    int px = static_cast<int>(std::lround(fontSize));
    auto key = std::make_pair(text, px);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Texture* t = nullptr;
        SDL_Point dim{0, 0};
        if (TTF_Font* f = font(px)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                t = SDL_CreateTextureFromSurface(renderer_, s);
                dim = {s->w, s->h};
                SDL_FreeSurface(s);
            }
        }
        it = texts_.emplace(key, std::make_pair(t, dim)).first;
    }
    if (it->second.first) quad(it->second.first, toWorld, size, color, false, false);
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

void SdlRenderer::pushClip(const engine::Rect& r) {
    SDL_FPoint a = toPixels({r.getMinX(), r.getMaxY()});
    SDL_FPoint b = toPixels({r.getMaxX(), r.getMinY()});
    SDL_Rect rect{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                  static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &rect, &out)) out = SDL_Rect{0, 0, 0, 0};
        rect = out;
    }
    clips_.push_back(rect);
    applyClip();
}

void SdlRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}
