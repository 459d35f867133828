/*
 * Draws the engine's textures, rectangles, pixel canvases and text with an SDL_Renderer, turning
 * design space with y up into output pixels with y down. beginFrame has to run first, as it sets
 * the two sizes that toPixels scales by. The draw calls find or build a cached SDL texture and
 * pass it to quad, which uses a plain copy or two triangles. A texture without usable pixels gets
 * a painted placeholder. The texture, text and font caches keep failures as null, so they aren't
 * retried on each frame.
 */
#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "AssetSizes.h"
#include "FontFile.h"
#include "engine/core/Log.h"
#include "engine/core/Texture2D.h"

namespace {
constexpr int kMaxPlaceholderSide = 2048;
const AssetSizes* g_looks = nullptr;

// A pixel coordinate as an int; far-off values (a hostile skeleton's boxes) are
// pinned well outside any window, NaN to 0.
int pixelInt(float v) {
    // Only NaN differs from itself. It has to be caught first, since clamp lets it through and
    // converting it to int is undefined. The limits of one billion fit a 32-bit int.
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));
}

// Distance from (x, y) to the edge of a w x h box with corners of radius r;
// negative inside.
float roundedBoxDistance(float x, float y, float w, float h, float r) {
    // Measured from the centre by symmetry. In a 10 by 10 box with r 2, the centre (5, 5) gives qx
    // = qy = -3 and a distance of 0 - 3 - 2 = -5; the edge point (10, 5) gives qx = 2, qy = -3 and
    // 2 + 0 - 2 = 0.
    float qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Fills a rounded box: `fill` inside, `edge` on a border `border` pixels wide,
// both with soft edges.
void paintRoundedBox(SDL_Surface* s, SDL_Color fill, SDL_Color edge, float border, bool round = false) {
    const int w = s->w, h = s->h;
    // A sixth of the shorter side, kept within 1 to 24: a 120 by 60 box gets 10. With round set it
    // is half the shorter side, which makes a square a circle.
    const float r = round ? std::min(w, h) / 2.0f : std::clamp(std::min(w, h) / 6.0f, 1.0f, 24.0f);
    auto* base = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        // Rows are reached by pitch, which may exceed w * 4. The four bytes are written as red,
        // green, blue, alpha, so the surface must be in RGBA32 format.
        uint8_t* px = base + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x, px += 4) {
            float d = roundedBoxDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), r);
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Pixels outside the shape keep what they had, so the caller clears the surface
            // beforehand.
            if (cover <= 0) continue;
            // With a 3 pixel border, a distance of -2 is all edge colour, -3 an even mix and -4
            // all fill.
            float inBorder = border > 0 ? std::clamp(d + border + 0.5f, 0.0f, 1.0f) : 0.0f;
            float a = (fill.a * (1 - inBorder) + edge.a * inBorder) * cover;
            px[0] = static_cast<uint8_t>(fill.r * (1 - inBorder) + edge.r * inBorder);
            px[1] = static_cast<uint8_t>(fill.g * (1 - inBorder) + edge.g * inBorder);
            px[2] = static_cast<uint8_t>(fill.b * (1 - inBorder) + edge.b * inBorder);
            px[3] = static_cast<uint8_t>(std::lround(a));
        }
    }
}

SDL_Color darker(SDL_Color c) {
    return SDL_Color{static_cast<Uint8>(c.r * 0.45f), static_cast<Uint8>(c.g * 0.45f), static_cast<Uint8>(c.b * 0.45f),
                     255};
}
}  // namespace

// The pointer is kept, not a copy, and is shared by all renderers, so the table must outlive its
// use. Placeholders already cached keep their old look until the textures are dropped.
void SdlRenderer::setPlaceholderLooks(const AssetSizes* looks) { g_looks = looks; }

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Has to run while the SDL_Renderer still exists, because SDL frees a renderer's textures along
// with it. The renderer itself isn't destroyed here.
SdlRenderer::~SdlRenderer() {
    dropTextures();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

// Empties the three caches whose textures belong to the renderer; the next draw of each item
// builds it again. Fonts are independent of the renderer and stay.
void SdlRenderer::dropTextures() {
    for (auto& [name, t] : textures_) SDL_DestroyTexture(t);
    textures_.clear();
    for (auto& [owner, c] : canvases_) SDL_DestroyTexture(c.tex);
    canvases_.clear();
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t);
    texts_.clear();
}

void SdlRenderer::invalidate() { dropTextures(); }

void SdlRenderer::beginFrame(const engine::Size& designSize) {
    // An empty design size would make toPixels divide by zero, so 768 by 1024 takes its place.
    design_ = designSize.width > 0 && designSize.height > 0 ? designSize : engine::Size(768, 1024);
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    // Clips left over from an unbalanced pushClip don't reach the new frame.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() { SDL_RenderSetClipRect(renderer_, nullptr); }

// With a 768 by 1024 design on a 384 by 512 output, the point (384, 768) lands on (192, 128): x is
// halved, and y is 256 below the top, halved.
SDL_FPoint SdlRenderer::toPixels(const engine::Vec2& p) const {
    return {p.x * static_cast<float>(outW_) / design_.width,
            (design_.height - p.y) * static_cast<float>(outH_) / design_.height};
}

SDL_Color SdlRenderer::placeholderColor(const std::string& name) {
    // Seven bits of the hash per channel give values from 110 to 237, and the same name keeps its
    // colour for the whole run.
    size_t h = std::hash<std::string>{}(name);
    // Pastel colours, readable under dark text.
    return SDL_Color{static_cast<Uint8>(110 + (h & 0x7f)), static_cast<Uint8>(110 + ((h >> 8) & 0x7f)),
                     static_cast<Uint8>(110 + ((h >> 16) & 0x7f)), 255};
}

TTF_Font* SdlRenderer::font(int size) {
    // Clamped before the lookup, so all sizes above 96 share one font; quad then stretches the
    // text to the size asked for.
    size = std::clamp(size, 6, 96);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    if (fontFile_.empty()) fontFile_ = findFontFile();
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), size);
    if (!f) engine::log("font missing: %s", fontFile_.c_str());
    fonts_[size] = f;
    return f;
}

std::string SdlRenderer::placeholderLabel(const std::string& name) {
    std::string label = name.substr(0, name.rfind('.'));
    for (const char* prefix : {"Phase1_", "Phase2_", "Phase3_", "phase2_", "phase3_", "PaintView_", "char1_"}) {
        // A name that is nothing but the prefix keeps it, so the label doesn't end up empty.
        if (label.rfind(prefix, 0) == 0 && label.size() > std::strlen(prefix)) {
            label.erase(0, std::strlen(prefix));
            break;
        }
    }
    std::string out;
    for (char c : label) {
        char k = c == '_' || c == '-' ? ' ' : c;
        // Skips leading and repeated spaces: "Phase2_big--red_hat.png" becomes "big red hat".
        if (k == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += k;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.empty() ? name : out;
}

void SdlRenderer::drawLabel(SDL_Surface* s, const std::string& text, SDL_Color ink, bool corner, int largest) {
    const int w = s->w, h = s->h;
    if (w < 40 || h < 20) return;
    // The largest size at which the words fit the width unbroken and the
    // wrapped text fits the box (or the smallest size).
    SDL_Surface* best = nullptr;
    // Starts at a fifth of the shorter side: a 200 by 100 box starts at 20 when largest is 22, and
    // at 16 when largest is 16. The size then drops by one until the text fits.
    for (int size = std::clamp(std::min(w, h) / 5, 8, largest); size >= 7 && !best; --size) {
        TTF_Font* f = font(size);
        if (!f) return;
        bool wordsFit = true;
        size_t start = 0;
        while (wordsFit && start < text.size()) {
            size_t end = text.find(' ', start);
            if (end == std::string::npos) end = text.size();
            int ww = 0, wh = 0;
            TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &ww, &wh);
            wordsFit = ww <= w - 6;
            start = end + 1;
        }
        // Saves rendering a size at which some word would be broken. Size 7 goes on regardless, as
        // it is the last one tried.
        if (!wordsFit && size > 7) continue;
        SDL_Surface* t = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), ink, static_cast<Uint32>(std::max(8, w - 6)));
        if (!t) return;
        if ((t->w <= w - 4 && t->h <= h - 4) || size == 7) {
            best = t;
        } else {
            SDL_FreeSurface(t);
        }
    }
    if (!best) return;
    SDL_Rect dst = corner ? SDL_Rect{6, 4, best->w, best->h}
                          : SDL_Rect{std::max(2, (w - best->w) / 2), std::max(2, (h - best->h) / 2), best->w, best->h};
    // Blending also raises the alpha underneath, so letters show even on a box with a transparent
    // fill.
    SDL_SetSurfaceBlendMode(best, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(best, nullptr, s, &dst);
    SDL_FreeSurface(best);
}

SDL_Texture* SdlRenderer::makePlaceholder(const std::string& name, int w, int h) {
    using Style = AssetSizes::Style;
    const AssetSizes::Entry* look = g_looks ? g_looks->find(name) : nullptr;
    const Style style = look ? look->style : Style::Box;
    // Null makes drawTexture skip the picture, so this style is invisible.
    if (style == Style::Clear) return nullptr;
    // Only the stored texture is limited; quad still stretches it over the full size of the node.
    w = std::clamp(w, 1, kMaxPlaceholderSide);
    h = std::clamp(h, 1, kMaxPlaceholderSide);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Color c = look && look->hasColor ? SDL_Color{look->r, look->g, look->b, 255} : placeholderColor(name);
    // Dark ink on light colours, white ink on dark ones.
    const bool light = c.r * 299 + c.g * 587 + c.b * 114 > 128000;
    const SDL_Color ink = light ? SDL_Color{25, 25, 25, 255} : SDL_Color{250, 250, 250, 255};
    const long area = static_cast<long>(w) * h;
    switch (style) {
        case Style::Shade: SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 140)); break;
        case Style::Plain: SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255)); break;
        case Style::Frame:
            paintRoundedBox(s, SDL_Color{c.r, c.g, c.b, 0}, c, 3);
            drawLabel(s, placeholderLabel(name), c, true, 16);
            break;
        case Style::Veil:
            paintRoundedBox(s, SDL_Color{c.r, c.g, c.b, 80}, darker(c), 2);
            drawLabel(s, placeholderLabel(name), darker(c), true, 16);
            break;
        case Style::Dot: paintRoundedBox(s, SDL_Color{c.r, c.g, c.b, 220}, c, 0, true); break;
        default: {
            // Big pictures lie under others: they are see-through, except the backgrounds.
            Uint8 alpha = area >= 400000 ? 255 : area >= 30000 ? 165 : 235;
            // A 768 by 1024 picture gets alpha 255, 200 by 200 gets 165 and 100 by 100 gets 235.
            // Boxes under 16 pixels on the shorter side have no border.
            paintRoundedBox(s, SDL_Color{c.r, c.g, c.b, alpha}, darker(c), std::min(w, h) >= 16 ? 2.0f : 0.0f);
            drawLabel(s, placeholderLabel(name), ink, area >= 400000, 22);
            break;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    return t;
}

SDL_Texture* SdlRenderer::textureFor(engine::Texture2D* texture) {
    const std::string& name = texture->getName();
    // The key is the name, so two Texture2D objects with equal names share the first one's
    // picture.
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (!texture->isPlaceholder()) {
        // The pixels are asked for before isPlaceholder is tested again, because asking can change
        // the answer. The size test then makes sure SDL_UpdateTexture doesn't read past the
        // buffer.
        const std::vector<uint8_t>& px = texture->pixels();
        int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        // A picture whose body fails to decode becomes a placeholder here.
        if (!texture->isPlaceholder() && w > 0 && h > 0 && px.size() == static_cast<size_t>(w) * h * 4) {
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
    if (m.b == 0 && m.c == 0) {
        // No rotation or skew: a plain copy, which every SDL renderer draws
        // exactly (the software renderer's textured triangles wrap at the far
        // edge of large pictures).
        SDL_FPoint p0 = toPixels(m.apply({0, 0})), p1 = toPixels(m.apply({size.width, size.height}));
        // A negative scale swaps the two corners, so the rectangle is rebuilt from the smaller
        // coordinates and the absolute differences.
        SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
        // Written as a negation so that NaN sizes are dropped as well as empty ones.
        if (!(dst.w > 0 && dst.h > 0)) return;
        if (!tex) {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int flip = SDL_FLIP_NONE;
        // The rectangle has lost the sign of the scale, so mirroring is added here; a flip and a
        // negative scale together cancel out.
        if (flipX != (m.a < 0)) flip |= SDL_FLIP_HORIZONTAL;
        if (flipY != (m.d < 0)) flip |= SDL_FLIP_VERTICAL;
        // The texture is cached and shared, so the tint is set for each draw and doesn't carry
        // over.
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    if (tex) {
        // On this path the tint travels in the vertex colours, so the texture's own modulation
        // goes back to neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    const engine::Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    // Texture rows run top to bottom; content y runs up.
    // Half a texel in from the edges, where the software renderer would wrap.
    int tw = 1, th = 1;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // For a texture 64 pixels wide, iu is 0.0078 and u runs from 0.0078 to 0.9922.
    const float iu = 0.5f / static_cast<float>(std::max(tw, 1)), iv = 0.5f / static_cast<float>(std::max(th, 1));
    float u0 = flipX ? 1.f - iu : iu, u1 = flipX ? iu : 1.f - iu;
    float vTop = flipY ? 1.f - iv : iv, vBottom = flipY ? iv : 1.f - iv;
    // Same order as corners, starting at the bottom left, which takes the last texture row unless
    // flipY is set.
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = toPixels(m.apply(corners[i]));
        v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        v[i].tex_coord = uv[i];
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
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
    // There is one texture per owner, replaced when the size changes and kept until the textures
    // are dropped.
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
        // Any value other than version will do: it makes the test below upload the pixels into the
        // new texture.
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
    int px = pixelInt(std::round(fontSize));
    auto key = std::make_pair(text, px);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Texture* t = nullptr;
        if (TTF_Font* f = font(px)) {
            // Rendered in white, so the colour passed to quad gives the final one, and one cached
            // texture serves the text in all colours.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                t = SDL_CreateTextureFromSurface(renderer_, s);
                SDL_FreeSurface(s);
            }
        }
        it = texts_.emplace(key, t).first;
    }
    if (it->second) quad(it->second, toWorld, size, color, false, false);
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

void SdlRenderer::pushClip(const engine::Rect& r) {
    // The highest y in design space is the top on screen, so a is the top left corner and b the
    // bottom right.
    SDL_FPoint a = toPixels({r.getMinX(), r.getMaxY()});
    SDL_FPoint b = toPixels({r.getMaxX(), r.getMinY()});
    SDL_Rect rect{pixelInt(std::floor(a.x)), pixelInt(std::floor(a.y)), pixelInt(std::ceil(b.x - a.x)),
                  pixelInt(std::ceil(b.y - a.y))};
    if (!clips_.empty()) {
        SDL_Rect out;
        // Each entry is already cut to its parent, so applyClip needs only the top one. With no
        // overlap an empty rectangle is pushed, which keeps pushes and pops in step.
        if (!SDL_IntersectRect(&clips_.back(), &rect, &out)) out = SDL_Rect{0, 0, 0, 0};
        rect = out;
    }
    clips_.push_back(rect);
    applyClip();
}

void SdlRenderer::popClip() {
    // A pop without a push is ignored. The clip then goes back to the enclosing one, or to none.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}
