// TextLayout: places a parsed label's glyphs and sprites in lines — wrapping, line breaks, alignment, sizes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/rect.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_geometry.h"

namespace Engine {

class FontFace;
class Sprite;

struct TextLayoutSettings {
    // The box (local units); lines wrap at its width when `wrap` is on, and are aligned in it.
    Rect box{};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Local units per face pixel (the font size in local units ÷ the face's pixel size).
    float scale = 1.0f;
    // Screen pixels per local unit, for snapping glyphs to whole pixels (0: no snapping).
    float pixelsPerUnit = 0.0f;
};

struct TextFaces {
    FontFace* regular = nullptr;
    FontFace* bold = nullptr;  // null: regular
};

// One glyph or sprite placed in local space.
struct PlacedGlyph {
    Rect box{};
    FontFace* face = nullptr;  // null for sprites
    const Sprite* sprite = nullptr;
    std::int32_t atlasX = 0;
    std::int32_t atlasY = 0;
    std::int32_t atlasWidth = 0;  // the glyph's pixels in the atlas page
    std::int32_t atlasHeight = 0;
    std::int32_t element = 0;
};

struct TextLine {
    std::int32_t first = 0;  // element range [first, end)
    std::int32_t end = 0;
    float width = 0;     // without trailing spaces
    float baseline = 0;  // local y
    float left = 0;      // local x where the line starts
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    // The pen position before each element and after the last (caret stops), and its line.
    std::vector<float> caretX;
    std::vector<std::int32_t> caretLine;
    // Width of the widest line and height of all lines (ascent of the first to descent of the last).
    Vec2 size{};
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;

    // Scratch kept between layouts so that laying out again allocates nothing.
    std::vector<float> advances;

    void Clear() {
        glyphs.clear();
        lines.clear();
        caretX.clear();
        caretLine.clear();
        size = {};
    }
};

// Lines break at real line breaks, and — when wrapping — before a word that would cross the box's right
// edge: at the last ordinary space of the line (the space itself is dropped), next to CJK characters (which
// take no spaces), or, when a single word is wider than the box, before the character that does not fit.
// Never at a no-break space (U+00A0). Each line sits in the box by the horizontal alignment (trailing spaces
// do not count); the block of lines by the vertical alignment (it may overflow the box). Inline sprites are
// as tall as the font's ascent, as wide as their aspect makes them, centred between ascent and descent.
class TextLayout {
public:
    TextLayout() = delete;

    // `sprites[i]` is the resolved sprite of text.sprites[i] (null: nothing is drawn, no space is taken).
    // With `placeGlyphs` off only lines, size and caret stops are computed (measuring).
    static void Layout(const RichText& text, const std::vector<const Sprite*>& sprites, const TextFaces& faces,
                       const TextLayoutSettings& settings, bool placeGlyphs, TextLayoutResult& out);
};

}  // namespace Engine
