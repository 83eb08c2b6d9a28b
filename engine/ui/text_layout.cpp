// TextLayout: advances, greedy line breaking, alignment and glyph placement.
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/sprite.h"
#include "engine/ui/font_face.h"

namespace Engine {

namespace {

// Measures a parsed text, breaks it into lines and positions lines, carets and, on request,
// glyphs. The first stage builds prefix sums of the advances, from which the later stages get the
// width of a run by one subtraction. Greedy line breaking comes next, then alignment, which needs
// the final line count and widths. Carets and glyphs are derived last from each line's left edge
// and baseline. No state is kept between calls; everything is written to the caller's result.
constexpr float kWrapSlack = 1e-3f;

// Scripts written without spaces between words, where a line may break between any two characters
// (CJK ideographs, kana, fullwidth forms). Hangul is written with spaces and breaks at them.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Only U+0020 counts, so a no-break space holds its neighbours together.
bool IsBreakingSpace(const RichTextElement& e) { return e.kind == RichTextElement::Kind::Character && e.code == U' '; }

// Width over height, taken from the pixel size or else from the rect; a 64 by 32 sprite gives 2.
// When neither has a positive size the sprite is treated as square.
float SpriteAspect(const Sprite& sprite) {
    Vec2 size = sprite._pixelSize;
    if (size.x <= 0 || size.y <= 0) size = {sprite._rect.width, sprite._rect.height};
    return size.y > 0 && size.x > 0 ? size.x / size.y : 1.0f;
}

// Rounds to the nearest whole pixel while staying in canvas units: 10.3 at 2 pixels per unit
// becomes 21 / 2 = 10.5.
float Snap(float value, float pixelsPerUnit) {
    return pixelsPerUnit > 0 ? std::round(value * pixelsPerUnit) / pixelsPerUnit : value;
}

}  // namespace

void TextLayout::Layout(const RichText& text, const std::vector<const Sprite*>& sprites, const TextFaces& faces,
                        const TextLayoutSettings& settings, bool placeGlyphs, TextLayoutResult& out) {
    // The result object may hold an earlier layout, and lines and glyphs are appended below.
    out.Clear();
    FontFace& regular = *faces.regular;
    FontFace& bold = faces.bold != nullptr ? *faces.bold : regular;
    const float scale = settings.scale;
    const auto& elements = text.elements;
    const std::size_t n = elements.size();
    // Line metrics come from the regular face alone, so bold words do not change the line spacing.
    out.ascent = regular.Ascent() * scale;
    out.descent = regular.Descent() * scale;
    out.lineHeight = regular.LineSkip() * scale * settings.lineSpacing;
    const float spriteHeight = out.ascent;

    const auto spriteOf = [&](const RichTextElement& e) -> const Sprite* {
        // An index outside the list is handled like a sprite that was not found.
        if (e.sprite < 0 || static_cast<std::size_t>(e.sprite) >= sprites.size()) return nullptr;
        return sprites[static_cast<std::size_t>(e.sprite)];
    };

    // Prefix sums of advances: cum[i] is the pen position before element i; kerning belongs to the pair's
    // first element, so it moves the second.
    std::vector<float>& cum = out.advances;
    cum.assign(n + 1, 0.0f);
    {
        // First each element's advance in cum[i + 1] (kerning added to the pair's first element), then the sums.
        const FontFace* previousFace = nullptr;
        char32_t previousCode = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const RichTextElement& e = elements[i];
            if (e.kind == RichTextElement::Kind::Character) {
                FontFace* face = e.bold ? &bold : &regular;
                cum[i + 1] = face->Glyph(e.code).advance * scale;
                // At this point cum[i] still holds the advance of the previous element. Advances
                // 10 and 8 with kerning -1 leave 0, 9, 8 here, which sum to 0, 9, 17. A null
                // previousFace on the first element keeps cum[0] at zero, and a change between two
                // different faces gets no kerning.
                if (face == previousFace) cum[i] += face->Kerning(previousCode, e.code) * scale;
                previousFace = face;
                previousCode = e.code;
            } else {
                if (e.kind == RichTextElement::Kind::Sprite) {
                    const Sprite* sprite = spriteOf(e);
                    cum[i + 1] = sprite != nullptr ? spriteHeight * SpriteAspect(*sprite) : 0.0f;
                }
                // Characters separated by a sprite or a line break are not a kerning pair.
                previousFace = nullptr;
            }
        }
        for (std::size_t i = 1; i <= n; ++i) cum[i] += cum[i - 1];
    }

    // With an infinite width the overflow test below cannot succeed, so only explicit line breaks
    // end a line.
    const float maxWidth = settings.wrap ? settings.box.width : std::numeric_limits<float>::infinity();
    const auto width = [&](std::size_t from, std::size_t to) { return cum[to] - cum[from]; };
    // Trailing spaces are left out of the line width, or they would shift centred and
    // right-aligned lines.
    const auto trimmedEnd = [&](std::size_t from, std::size_t to) {
        while (to > from && IsBreakingSpace(elements[to - 1])) --to;
        return to;
    };
    std::size_t lineStart = 0;
    // Closes the line at `end` and starts the following one at `next`. The two differ when the
    // element between them, a space or a line break, is dropped.
    const auto endLine = [&](std::size_t end, std::size_t next) {
        TextLine line;
        line.first = static_cast<std::int32_t>(lineStart);
        line.end = static_cast<std::int32_t>(end);
        line.width = width(lineStart, trimmedEnd(lineStart, end));
        out.lines.push_back(line);
        lineStart = next;
    };

    // Break opportunities of the current line: after a space (the line ends before it) or before an element
    // next to a character that breaks anywhere.
    std::ptrdiff_t lastSpace = -1;
    std::ptrdiff_t lastSoft = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const RichTextElement& e = elements[i];
        if (e.kind == RichTextElement::Kind::LineBreak) {
            endLine(i, i + 1);
            lastSpace = lastSoft = -1;
            continue;
        }
        if (IsBreakingSpace(e)) {
            // A space is never tested for overflow, so it may hang past the edge without forcing a
            // new line.
            lastSpace = static_cast<std::ptrdiff_t>(i);
            continue;
        }
        if (i > lineStart) {
            const RichTextElement& previous = elements[i - 1];
            const bool soft = (e.kind == RichTextElement::Kind::Character && BreaksAnywhere(e.code)) ||
                              (previous.kind == RichTextElement::Kind::Character && BreaksAnywhere(previous.code));
            if (soft) lastSoft = static_cast<std::ptrdiff_t>(i);
        }
        // The first test guarantees at least one element per line, even in a box narrower than a
        // glyph.
        if (i > lineStart && width(lineStart, i + 1) > maxWidth + kWrapSlack) {
            const std::ptrdiff_t spaceNext = lastSpace >= 0 ? lastSpace + 1 : -1;
            // The break that keeps more on the current line wins. For "ab cd" with advances of 1
            // and a width of 4, the overflow comes at "d": the space at 2 ends the line there and
            // the next one starts at 3.
            if (lastSpace > static_cast<std::ptrdiff_t>(lineStart) && spaceNext >= lastSoft) {
                endLine(static_cast<std::size_t>(lastSpace), static_cast<std::size_t>(spaceNext));
            } else if (lastSoft > static_cast<std::ptrdiff_t>(lineStart)) {
                endLine(static_cast<std::size_t>(lastSoft), static_cast<std::size_t>(lastSoft));
            } else {
                // A word with no break opportunity is split just before the element that
                // overflows.
                endLine(i, i);
            }
            lastSpace = lastSoft = -1;
            // A word that moved to the new line may itself hold a break opportunity.
            for (std::size_t j = lineStart + 1; j <= i; ++j) {
                const RichTextElement& a = elements[j - 1];
                const RichTextElement& b = elements[j];
                if (IsBreakingSpace(a)) lastSpace = static_cast<std::ptrdiff_t>(j - 1);
                if ((b.kind == RichTextElement::Kind::Character && BreaksAnywhere(b.code)) ||
                    (a.kind == RichTextElement::Kind::Character && BreaksAnywhere(a.code))) {
                    lastSoft = static_cast<std::ptrdiff_t>(j);
                }
            }
        }
    }
    // Runs even with nothing left, so empty text has one line and text ending in a line break gets
    // an empty last line for the caret.
    endLine(n, n);

    // Vertical placement of the block, then each line's start.
    const std::size_t lineCount = out.lines.size();
    // The first line counts ascent to descent and each further line adds one line height: ascent
    // 12, descent -4 and three lines of height 20 give 16 + 40 = 56. Empty text reports no height
    // although it has a line.
    const float totalHeight =
        n == 0 ? 0.0f : out.ascent - out.descent + static_cast<float>(lineCount - 1) * out.lineHeight;
    // The free height is shared out by the alignment fraction. A 56-high block in a 100-high box
    // at fraction 0.5 starts 22 below the top; when the text is too tall the free height is
    // negative and the block overflows instead.
    const float top =
        settings.box.YMax() - (settings.box.height - totalHeight) * VerticalAlignmentFromTop(settings.alignment);
    const float horizontal = HorizontalAlignment(settings.alignment);
    float widest = 0.0f;
    for (std::size_t k = 0; k < lineCount; ++k) {
        TextLine& line = out.lines[k];
        // Each baseline is computed from the top rather than from the previous line, so the pixel
        // rounding does not build up.
        line.baseline = Snap(top - out.ascent - static_cast<float>(k) * out.lineHeight, settings.pixelsPerUnit);
        line.left = Snap(settings.box.x + (settings.box.width - line.width) * horizontal, settings.pixelsPerUnit);
        widest = std::max(widest, line.width);
    }
    out.size = {widest, totalHeight};

    out.caretX.assign(n + 1, 0.0f);
    out.caretLine.assign(n + 1, 0);
    for (std::size_t k = 0; k < lineCount; ++k) {
        const TextLine& line = out.lines[k];
        const auto first = static_cast<std::size_t>(line.first);
        // The caret before a dropped space or line break stays on the line it ends. In "ab cd"
        // split at the space, indices 0 to 2 belong to the first line and 3 onwards to the second,
        // whose final slot is n.
        const std::size_t last = k + 1 < lineCount ? static_cast<std::size_t>(out.lines[k + 1].first) - 1 : n;
        for (std::size_t i = first; i <= last && i <= n; ++i) {
            out.caretX[i] = line.left + std::min(width(first, i), width(first, static_cast<std::size_t>(line.end)));
            out.caretLine[i] = static_cast<std::int32_t>(k);
        }
    }

    // Size, lines and carets are complete here, which is enough for callers that only measure.
    if (!placeGlyphs) return;
    for (const TextLine& line : out.lines) {
        const auto first = static_cast<std::size_t>(line.first);
        for (auto i = first; i < static_cast<std::size_t>(line.end); ++i) {
            const RichTextElement& e = elements[i];
            const float x = line.left + width(first, i);
            if (e.kind == RichTextElement::Kind::Character) {
                FontFace* face = e.bold ? &bold : &regular;
                const GlyphInfo& g = face->Glyph(e.code);
                // Blank glyphs such as spaces have already taken up their advance and need no
                // quad.
                if (g.width <= 0 || g.height <= 0) continue;
                PlacedGlyph placed;
                // The box starts at the bitmap's bottom-left: with top 9 and height 12 it lies 3
                // face pixels below the baseline. Only x is snapped here, as the baseline already
                // is.
                placed.box = {Snap(x + static_cast<float>(g.left) * scale, settings.pixelsPerUnit),
                              line.baseline + static_cast<float>(g.top - g.height) * scale,
                              static_cast<float>(g.width) * scale, static_cast<float>(g.height) * scale};
                placed.face = face;
                placed.atlasX = g.atlasX;
                placed.atlasY = g.atlasY;
                placed.atlasWidth = g.width;
                placed.atlasHeight = g.height;
                placed.element = static_cast<std::int32_t>(i);
                out.glyphs.push_back(placed);
            } else if (e.kind == RichTextElement::Kind::Sprite) {
                const Sprite* sprite = spriteOf(e);
                // It was given no width, so skipping it leaves no gap.
                if (sprite == nullptr) continue;
                const float w = width(i, i + 1);
                // Centres the sprite between ascent and descent: with 12 and -4 the centre is 4
                // above the baseline, and a 12-high sprite spans -2 to 10.
                const float centerY = line.baseline + (out.ascent + out.descent) * 0.5f;
                PlacedGlyph placed;
                placed.box = {x, centerY - spriteHeight * 0.5f, w, spriteHeight};
                placed.sprite = sprite;
                placed.element = static_cast<std::int32_t>(i);
                out.glyphs.push_back(placed);
            }
        }
    }
}

}  // namespace Engine
