// FontFace: SDL2_ttf faces, glyph rasterising and the glyph atlas page.
#include "engine/ui/font_face.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/log/log.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

// Supplies glyph metrics and pixels for one font file at one pixel size. A glyph is rasterised on
// first request, packed into a shared atlas image and kept in a cache, so later requests cost a
// lookup. Rasterise asks Pack for a place and records it in the GlyphInfo, and AtlasTexture
// uploads the image once glyphs were added. When the font cannot be opened, _font stays null and
// glyphs are measured and drawn as boxes, so text still takes up space.
constexpr int kInitialAtlasSize = 256;
constexpr int kMaxAtlasSize = 4096;
constexpr int kGlyphPadding = 1;

TTF_Font* AsFont(void* font) { return static_cast<TTF_Font*>(font); }

void WarnOnce(const std::string& file, const std::string& why) {
    static std::set<std::string> warned;
    if (warned.insert(file).second) {
        Log::Warning(Log::Format("font \"{}\" cannot be used ({}); text is measured and drawn as boxes", file, why));
    }
}

}  // namespace

FontFace::FontFace(std::string file, int pixelSize, bool syntheticBold)
    : _file(std::move(file)),
      _pixelSize(std::max(1, pixelSize)),
      _direct(kDirectGlyphs),
      _directKnown(kDirectGlyphs, 0),
      _atlas(kInitialAtlasSize, kInitialAtlasSize) {
    if (TTF_Init() != 0) {
        WarnOnce(_file, TTF_GetError());
    } else {
        TTF_Font* font = _file.empty() ? nullptr : TTF_OpenFont(_file.c_str(), _pixelSize);
        if (font == nullptr) {
            // The error text is read before TTF_Quit. SDL2_ttf counts its initialisations, so this
            // quit balances the one above; a face that opened keeps its count until the
            // destructor.
            WarnOnce(_file, _file.empty() ? "no file" : TTF_GetError());
            TTF_Quit();
        } else {
            if (syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            _font = font;
            _ascent = static_cast<float>(TTF_FontAscent(font));
            _descent = static_cast<float>(TTF_FontDescent(font));
            _lineSkip = static_cast<float>(TTF_FontLineSkip(font));
            _kerning = TTF_GetFontKerning(font) != 0;
        }
    }
    if (_font == nullptr) {
        // At 20 pixels: ascent 16, descent -4, line skip 24. The descent is negative, as SDL2_ttf
        // reports it.
        const auto size = static_cast<float>(_pixelSize);
        _ascent = std::round(size * 0.8f);
        _descent = -std::round(size * 0.2f);
        _lineSkip = std::round(size * 1.2f);
    }
}

FontFace::~FontFace() {
    if (_font != nullptr) {
        TTF_CloseFont(AsFont(_font));
        TTF_Quit();
    }
}

// Precondition: code is below kDirectGlyphs, the size of both tables. The known flag also covers
// glyphs that came back empty, so a failure is not tried again.
void FontFace::LoadDirect(char32_t code) {
    _direct[code] = Rasterise(code);
    _directKnown[code] = 1;
}

const GlyphInfo& FontFace::OtherGlyph(char32_t code) {
    const auto it = _others.find(code);
    if (it != _others.end()) return it->second;
    return _others.emplace(code, Rasterise(code)).first->second;
}

bool FontFace::HasGlyph(char32_t code) const {
    if (_font == nullptr) return false;
    return TTF_GlyphIsProvided32(AsFont(_font), static_cast<Uint32>(code)) != 0;
}

float FontFace::Kerning(char32_t left, char32_t right) {
    if (_font == nullptr || !_kerning) return 0.0f;
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    const auto it = _kerningCache.find(key);
    if (it != _kerningCache.end()) return it->second;
    const int k = TTF_GetFontKerningSizeGlyphs32(AsFont(_font), static_cast<Uint32>(left), static_cast<Uint32>(right));
    const float value = static_cast<float>(k);
    _kerningCache.emplace(key, value);
    return value;
}

// Places glyphs left to right on shelves, each as tall as its tallest glyph. A 10 by 14 glyph
// takes 12 by 16 with padding; on a 256 wide page 21 fit (252), and the next would end at 264, so
// it starts a new shelf at y = 16.
bool FontFace::Pack(int width, int height, int& x, int& y) {
    const int w = width + 2 * kGlyphPadding;
    const int h = height + 2 * kGlyphPadding;
    if (_atlasFull) return false;
    for (;;) {
        if (_shelfX + w > _atlas.Width()) {
            _shelfY += _shelfHeight;
            _shelfX = 0;
            _shelfHeight = 0;
        }
        if (w <= _atlas.Width() && _shelfY + h <= _atlas.Height()) break;
        // Grow: taller first, wider when a glyph is wider than the page.
        int newWidth = _atlas.Width();
        int newHeight = _atlas.Height();
        if (w > newWidth) {
            newWidth = std::min(kMaxAtlasSize, std::max(newWidth * 2, w));
        } else {
            newHeight *= 2;
        }
        // Height doubles past the limit to 8192 and is refused there; width is capped at 4096, so
        // an unchanged size is its sign of failure. _atlasFull then refuses later glyphs of any
        // size, which also keeps the warning to one.
        if (newWidth > kMaxAtlasSize || newHeight > kMaxAtlasSize ||
            (newWidth == _atlas.Width() && newHeight == _atlas.Height())) {
            _atlasFull = true;
            Log::Warning(Log::Format("the glyph atlas of \"{}\" at {} px is full; further glyphs are not drawn", _file,
                                     _pixelSize));
            return false;
        }
        Image grown(newWidth, newHeight);
        // Copied to the same corner, so atlas positions already stored in cached glyphs stay
        // valid.
        grown.Blit(_atlas, 0, 0);
        _atlas = std::move(grown);
    }
    x = _shelfX + kGlyphPadding;
    y = _shelfY + kGlyphPadding;
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

GlyphInfo FontFace::Rasterise(char32_t code) {
    GlyphInfo glyph;
    if (_font == nullptr) {
        const auto size = static_cast<float>(_pixelSize);
        const bool blank = code == U' ' || code == 0x00A0 || code == U'\t';
        // At 20 pixels a box is 10 by 14, starts 1 right of the pen and advances 12; a blank
        // advances 6 and takes no atlas space. top equals height, so the box stands on the
        // baseline.
        glyph.advance = std::round(size * (blank ? 0.3f : 0.6f));
        if (blank) return glyph;
        glyph.left = static_cast<int>(std::round(size * 0.05f));
        glyph.width = std::max(1, static_cast<int>(std::round(size * 0.5f)));
        glyph.height = std::max(1, static_cast<int>(std::round(size * 0.7f)));
        glyph.top = glyph.height;
        int x = 0;
        int y = 0;
        if (!Pack(glyph.width, glyph.height, x, y)) {
            glyph.width = glyph.height = 0;
            return glyph;
        }
        for (int row = 0; row < glyph.height; ++row) {
            for (int col = 0; col < glyph.width; ++col) {
                std::uint8_t* p = _atlas.At(x + col, y + row);
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        }
        glyph.atlasX = x;
        glyph.atlasY = y;
        _atlasDirty = true;
        return glyph;
    }

    TTF_Font* font = AsFont(_font);
    const auto ch = static_cast<Uint32>(code);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, ch, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return glyph;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return glyph;
    // The ink's bounding box in the rendered surface, whose top row is the ascent line and whose first
    // column is the pen position (or the glyph's left edge when it reaches left of the pen).
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        const std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            if (line[col * 4 + 3] == 0) continue;
            x0 = std::min(x0, col);
            x1 = std::max(x1, col);
            y0 = std::min(y0, row);
            y1 = std::max(y1, row);
        }
    }
    // False when no pixel had ink, as for a space, since x1 is still -1; the glyph then keeps only
    // its advance.
    if (x1 >= x0 && y1 >= y0) {
        const int width = x1 - x0 + 1;
        const int height = y1 - y0 + 1;
        int ax = 0;
        int ay = 0;
        if (Pack(width, height, ax, ay)) {
            for (int row = 0; row < height; ++row) {
                const std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(row + y0) * rgba->pitch;
                for (int col = 0; col < width; ++col) {
                    std::uint8_t* p = _atlas.At(ax + col, ay + row);
                    p[0] = p[1] = p[2] = 255;
                    p[3] = line[(col + x0) * 4 + 3];
                }
            }
            // With minX = -2 and ink in column 0, left is -2; with minX = 3 the ink starts at
            // column 3 and left is 3. An ascent of 16 and first ink row 4 give top = 12 above the
            // baseline.
            glyph.left = std::min(0, minX) + x0;
            glyph.top = static_cast<int>(_ascent) - y0;
            glyph.width = width;
            glyph.height = height;
            glyph.atlasX = ax;
            glyph.atlasY = ay;
            _atlasDirty = true;
        }
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

const Texture* FontFace::AtlasTexture() {
    if (_texture == nullptr) {
        _texture = Texture::FromImage(_atlas, "glyphs " + _file + " " + std::to_string(_pixelSize));
        _atlasDirty = false;
    } else if (_atlasDirty) {
        // Uploads only after a change, so several new glyphs share one upload; those added after
        // this call show up at the next.
        _texture->SetPixels(_atlas);
        _atlasDirty = false;
    }
    return _texture.get();
}

}  // namespace Engine
