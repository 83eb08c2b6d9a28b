// FontFace: one font file at one pixel size — metrics, glyph metrics and a glyph atlas built on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"

namespace Engine {

class Texture;

// One glyph: its advance and its ink box, in the face's pixels, relative to the pen on the baseline
// (y up), and where its pixels are in the atlas page (pixels from the page's top-left corner).
struct GlyphInfo {
    float advance = 0.0f;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int atlasX = 0;
    int atlasY = 0;
};

// Glyphs are rasterised by SDL2_ttf (TTF_RenderGlyph32_Blended, white with coverage in alpha) the first time
// they are asked for, packed into one CPU-side RGBA page (rows of glyphs, the page doubling in height as
// it fills, up to 4096 pixels), and kept. So after a label's characters have been seen once, measuring and
// laying it out touches no font code. The page is handed to the drawing module as a Texture, updated when
// glyphs were added. A face whose file cannot be opened still measures: every character is a box 0.6 em
// wide (spaces advance 0.3 em) with the font's usual proportions, drawn as a filled box, so layout works
// the same without the font file (a warning is logged once per file).
class FontFace {
public:
    FontFace(std::string file, int pixelSize, bool syntheticBold);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    [[nodiscard]] const std::string& File() const { return _file; }
    [[nodiscard]] int PixelSize() const { return _pixelSize; }
    // Height above the baseline, depth below it (negative) and the distance between baselines, in pixels.
    [[nodiscard]] float Ascent() const { return _ascent; }
    [[nodiscard]] float Descent() const { return _descent; }
    [[nodiscard]] float LineSkip() const { return _lineSkip; }
    // Whether the file could not be opened and boxes stand in for glyphs.
    [[nodiscard]] bool IsFallback() const { return _font == nullptr; }

    // The glyph of a character (rasterised and cached on the first call).
    [[nodiscard]] const GlyphInfo& Glyph(char32_t code) {
        if (code < kDirectGlyphs) {
            if (_directKnown[code] == 0) LoadDirect(code);
            return _direct[code];
        }
        return OtherGlyph(code);
    }
    // Kerning between two characters, in pixels (cached).
    [[nodiscard]] float Kerning(char32_t left, char32_t right);
    // Whether the font has its own glyph for the character (not the missing-glyph box).
    [[nodiscard]] bool HasGlyph(char32_t code) const;

    // The atlas page as pixels, and as a texture brought up to date with every glyph rasterised so far.
    [[nodiscard]] const Image& AtlasImage() const { return _atlas; }
    [[nodiscard]] const Texture* AtlasTexture();
    [[nodiscard]] int AtlasWidth() const { return _atlas.Width(); }
    [[nodiscard]] int AtlasHeight() const { return _atlas.Height(); }

private:
    static constexpr char32_t kDirectGlyphs = 0x0250;  // Latin, Latin-1 and Latin Extended A/B

    void LoadDirect(char32_t code);
    const GlyphInfo& OtherGlyph(char32_t code);
    GlyphInfo Rasterise(char32_t code);
    bool Pack(int width, int height, int& x, int& y);

    std::string _file;
    int _pixelSize;
    void* _font = nullptr;  // TTF_Font, kept out of this header so that only engine sources see SDL
    float _ascent = 0;
    float _descent = 0;
    float _lineSkip = 0;
    bool _kerning = false;

    std::vector<GlyphInfo> _direct;
    std::vector<std::uint8_t> _directKnown;
    std::unordered_map<char32_t, GlyphInfo> _others;
    std::unordered_map<std::uint64_t, float> _kerningCache;

    Image _atlas;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    bool _atlasFull = false;
    bool _atlasDirty = false;
    std::shared_ptr<Texture> _texture;
};

}  // namespace Engine
