// Rich-text parsing (tags, sprites, breaks, malformed input) and line layout with exact box metrics.
#include "engine/ui/rich_text.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/ui/font_face.h"
#include "engine/ui/text_layout.h"

namespace EngineTest {
namespace {

using Engine::RichText;
using Engine::RichTextElement;
using Engine::RichTextParser;
using Engine::TextAnchor;

// Checks rich-text parsing by turning the parsed elements back into a compact string, and checks
// line layout against widths, baselines, glyph boxes and caret stops worked out by hand. Describe
// walks the elements and compares StyleKey results to notice a change of style, so one expected
// string covers text, styles, sprites and breaks together. The layout tests go through Lay, which
// parses into the fixture's parsed field, and Lines then cuts that same field by the line ranges
// in the result. Lines must therefore be given the result of the latest Lay call.
std::string StyleKey(const RichTextElement& e) {
    std::string key = e.bold ? "b" : "";
    if (e.hasColor) {
        char hex[12];
        // Rounding recovers the colour's byte: 128 / 255 * 255 may land just under 128, and
        // truncating would then print 7f instead of 80. With its terminator the text takes 10
        // bytes for channels from 0 to 1, so it fits.
        std::snprintf(hex, sizeof hex, "#%02lx%02lx%02lx%02lx", std::lround(e.color.r * 255),
                      std::lround(e.color.g * 255), std::lround(e.color.b * 255), std::lround(e.color.a * 255));
        key += hex;
    }
    return key;
}

// Elements as text: "{style}" where the style changes, "(sprite name index)", a no-break space as "~".
std::string Describe(const RichText& text) {
    std::string out;
    // Starting from the empty style means that plain text at the front gets no "{}".
    std::string style;
    for (const RichTextElement& e : text.elements) {
        // A break skips the style check, so a style that changes at a break shows up at the next
        // character or sprite.
        if (e.kind == RichTextElement::Kind::LineBreak) {
            out += "\n";
            continue;
        }
        // Going back to plain writes "{}", as in "{#ff8000ff}warm{} cold". A style closed at the
        // very end leaves no mark, because no element follows it.
        if (const std::string key = StyleKey(e); key != style) {
            out += "{" + key + "}";
            style = key;
        }
        if (e.kind == RichTextElement::Kind::Sprite) {
            // The element holds an index into the text's own sprite list, so elements copied
            // elsewhere need that list with them.
            const auto& s = text.sprites[static_cast<std::size_t>(e.sprite)];
            out += "(sprite " + s.name + " " + std::to_string(s.index) + ")";
        } else if (e.code == 0x00A0) {
            out += "~";
        } else {
            RichTextParser::AppendUtf8(e.code, out);
        }
    }
    return out;
}

struct ParseCase {
    const char* name;
    std::string input;
    std::string expected;
    bool richText = true;
};

TEST(RichTextTest, TagsSpritesAndBreaksParseAndEverythingMalformedStaysText) {
    // The bad UTF-8 literals are split after \xFF and \x01 because a hex escape swallows the hex
    // digits that follow, here "b" and "d". In that row the tab becomes a space and the control
    // character vanishes. The overlong pair gives two replacement characters, one per byte.
    const std::vector<ParseCase> cases = {
        {"plain", "plain text", "plain text"},
        {"colour", "<color=#FF8000>warm</color> cold", "{#ff8000ff}warm{} cold"},
        {"colour with alpha", "<color=#11223344>a</color>", "{#11223344}a"},
        {"nested styles", "<b>b<color=#00FF00>g</color>b</b>", "{b}b{b#00ff00ff}g{b}b"},
        {"names in any case", "<B>x</B><COLOR=#ffffff>y</COLOR>", "{b}x{#ffffffff}y"},
        {"sprite with index", "Wood <sprite=\"wood\" index=0> x2", "Wood (sprite wood 0) x2"},
        {"sprite unquoted", "<sprite=stone index=3>", "(sprite stone 3)"},
        {"sprite by name=", "<sprite name=\"gold\">", "(sprite gold 0)"},
        {"sprite keeps the colour", "<color=#FF0000><sprite=\"a\"></color>", "{#ff0000ff}(sprite a 0)"},
        {"line breaks", "a\nb\r\nc\rd", "a\nb\nc\nd"},
        {"no-break space", "10\u00A0000", "10~000"},
        {"bad colour and a stray closing tag", "<color=#12>x</color>", "<color=#12>x</color>"},
        {"comparison signs", "a < b > c", "a < b > c"},
        {"unclosed tag lasts to the end", "<b>unclosed", "{b}unclosed"},
        {"closing tag with nothing open", "</b>stray", "</b>stray"},
        {"empty sprite name", "<sprite=>", "<sprite=>"},
        {"bad sprite index", "<sprite=\"x\" index=abc>", "<sprite=\"x\" index=abc>"},
        {"unknown tag", "<i>x</i>", "<i>x</i>"},
        {"tag without end", "<b", "<b"},
        {"tag across a line break", "<b\n>", "<b\n>"},
        {"tags off", "<b>x</b>", "<b>x</b>", false},
        {"bad UTF-8, tabs and control characters",
         "a\xFF"
         "b\tc\x01"
         "d",
         "a\uFFFDb c"
         "d"},
        {"overlong encoding", "\xC0\xAF", "\uFFFD\uFFFD"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        RichText parsed;
        RichTextParser::Parse(c.input, c.richText, parsed);
        EXPECT_EQ(Describe(parsed), c.expected);
    }
}

TEST(RichTextTest, AnyBytesParseAndLayOutWithoutFailing) {
    Engine::FontFace face("", 16, false);
    // The fixed seed gives the same inputs on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    // Bytes are picked one at a time, so the multi-byte characters at the end get torn into stray
    // lead and continuation bytes, and tags come out in broken pieces.
    const std::string alphabet = "<>/=\"#bcolrsptindex0123456789ABCDEF \n\r\t\xC3\xA9\xE4\xB8\xAD\xFF";
    for (int round = 0; round < 500; ++round) {
        std::string input;
        const auto length = random() % 40;
        for (unsigned i = 0; i < length; ++i) input += alphabet[random() % alphabet.size()];
        RichText parsed;
        RichTextParser::Parse(input, true, parsed);
        const std::vector<const Engine::Sprite*> sprites(parsed.sprites.size(), nullptr);
        Engine::TextLayoutSettings settings;
        // Widths run from 0 to 59, so some boxes are narrower than a single character and layout
        // still has to finish.
        settings.box = {0, 0, static_cast<float>(random() % 60), 40};
        Engine::TextLayoutResult result;
        Engine::TextLayout::Layout(parsed, sprites, {&face, nullptr}, settings, true, result);
        // There is one caret stop before each element and one after the last, so even empty input
        // has a stop.
        EXPECT_EQ(result.caretX.size(), parsed.elements.size() + 1);
        EXPECT_FALSE(result.lines.empty());
    }
}

// The box face at 20 pixels: characters advance 12, spaces 6; ascent 16, descent 4, 24 between lines.
class TextLayoutTest : public ::testing::Test {
protected:
    Engine::FontFace face{"", 20, false};

    // Parses and lays out in one step. The parsed field is reused, so several calls in one test
    // rely on Parse replacing what was there.
    Engine::TextLayoutResult Lay(const std::string& text, Engine::Rect box, bool wrap = true,
                                 TextAnchor alignment = TextAnchor::UpperLeft,
                                 const std::vector<const Engine::Sprite*>& sprites = {}) {
        RichTextParser::Parse(text, true, parsed);
        std::vector<const Engine::Sprite*> resolved = sprites;
        // Layout gets one pointer per parsed sprite. Tags beyond the sprites passed in become
        // null, which is how a test asks for an unknown sprite.
        resolved.resize(parsed.sprites.size(), nullptr);
        Engine::TextLayoutSettings settings;
        settings.box = box;
        settings.wrap = wrap;
        settings.alignment = alignment;
        Engine::TextLayoutResult result;
        Engine::TextLayout::Layout(parsed, resolved, {&face, nullptr}, settings, true, result);
        return result;
    }

    std::vector<std::string> Lines(const Engine::TextLayoutResult& result) const {
        std::vector<std::string> lines;
        for (const Engine::TextLine& line : result.lines) {
            RichText part;
            // The whole sprite list is copied because the elements keep their indices into the
            // full text. Describe starts afresh for each line, so a style carried over a wrap
            // would be written again.
            part.sprites = parsed.sprites;
            part.elements.assign(parsed.elements.begin() + line.first, parsed.elements.begin() + line.end);
            lines.push_back(Describe(part));
        }
        return lines;
    }

    RichText parsed;
};

struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

TEST_F(TextLayoutTest, LinesWrapAtSpacesNeverAtNoBreakSpacesAndBreakLongWordsAndCjk) {
    // Widths follow from the advances. "one two three" takes 11 * 12 + 2 * 6 = 144, and " four"
    // would make it 198, over 184. "aaaa bb" takes 78, and " cc" would make it 108, over 100. In a
    // box 50 wide four letters take 48 and a fifth would need 60.
    const std::vector<WrapCase> cases = {
        {"words", "one two three four five", 184, {"one two three", "four five"}},
        {"the space at the break is dropped", "aaaa bb cc", 100, {"aaaa bb", "cc"}},
        {"no break at a no-break space", "aaaa bb\u00A0cc", 100, {"aaaa", "bb~cc"}},
        {"a word wider than the box", "abcdefghij", 50, {"abcd", "efgh", "ij"}},
        {"real line breaks", "ab\n\ncd", 500, {"ab", "", "cd"}},
        {"CJK breaks between characters", "\u4e2d\u6587\u5b57\u7b26", 30, {"\u4e2d\u6587", "\u5b57\u7b26"}},
        {"styles do not break words", "<b>ab</b>cd ef", 50, {"{b}ab{}cd", "ef"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(Lay(c.text, {0, 0, c.width, 100})), c.lines);
    }
    // Without wrapping only real breaks end lines.
    EXPECT_EQ(Lines(Lay("one two three four five", {0, 0, 10, 100}, false)),
              (std::vector<std::string>{"one two three four five"}));
}

TEST_F(TextLayoutTest, SizesCountTheWidestLineWithoutTrailingSpacesAndEveryLinesHeight) {
    const auto result = Lay("one two three four five", {0, 0, 184, 100});
    ASSERT_EQ(result.lines.size(), 2u);
    // The space dropped at the wrap is not counted; with it the line would be 150 wide.
    EXPECT_EQ(result.lines[0].width, 11 * 12 + 2 * 6);
    EXPECT_EQ(result.lines[1].width, 8 * 12 + 6);
    // The first line adds ascent and descent, 16 + 4, and the second adds the line distance of 24,
    // which makes 44.
    EXPECT_EQ(result.size, (Engine::Vec2{144, 16 + 4 + 24}));
    EXPECT_EQ(Lay("", {0, 0, 100, 100}).size, (Engine::Vec2{0, 0}));
}

// Expected left edge and baseline of the first line. Y grows upwards, so a baseline is the top of
// the block minus the ascent of 16.
struct AlignCase {
    TextAnchor alignment;
    float left;
    float baseline;
};

TEST_F(TextLayoutTest, AlignmentPlacesEachLineAndTheBlockInTheBox) {
    // "ab" is 24 wide and 20 high in a 200 × 100 box at (10, 30).
    const std::vector<AlignCase> cases = {
        {TextAnchor::UpperLeft, 10, 30 + 100 - 16},        {TextAnchor::UpperCenter, 10 + 88, 30 + 100 - 16},
        {TextAnchor::MiddleRight, 10 + 176, 30 + 60 - 16}, {TextAnchor::MiddleCenter, 10 + 88, 30 + 60 - 16},
        {TextAnchor::LowerLeft, 10, 30 + 20 - 16},         {TextAnchor::LowerRight, 10 + 176, 30 + 20 - 16},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const auto result = Lay("ab", {10, 30, 200, 100}, true, c.alignment);
        EXPECT_EQ(result.lines[0].left, c.left);
        EXPECT_EQ(result.lines[0].baseline, c.baseline);
        // Stops the test here if a glyph is missing, since the next check indexes the second one.
        ASSERT_EQ(result.glyphs.size(), 2u);
        EXPECT_EQ(result.glyphs[1].box.x, c.left + 12 + 1);  // the box glyph's ink starts 1 pixel in
    }
    // Each line of a centred block is centred on its own.
    const auto two = Lay("abcd\nab", {0, 0, 200, 100}, true, TextAnchor::UpperCenter);
    // "abcd" is 48 wide, so (200 - 48) / 2 = 76, while "ab" leaves (200 - 24) / 2 = 88.
    EXPECT_EQ(two.lines[0].left, 76);
    EXPECT_EQ(two.lines[1].left, 88);
}

TEST_F(TextLayoutTest, InlineSpritesTakeTheirAspectAtTheAscentsHeightAndUnknownOnesTakeNoSpace) {
    auto sprite = Engine::Sprite::Create(nullptr, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, "wood");
    // The 2:1 size sets the expected width: at the ascent's height of 16 the sprite is 32 wide.
    sprite->_pixelSize = {64, 32};
    const auto result = Lay("a<sprite=\"wood\">b", {0, 0, 500, 100}, true, TextAnchor::UpperLeft, {sprite.get()});
    ASSERT_EQ(result.glyphs.size(), 3u);
    const Engine::PlacedGlyph& s = result.glyphs[1];
    EXPECT_EQ(s.sprite, sprite.get());
    const float baseline = result.lines[0].baseline;
    // The sprite is centred between ascent and descent, (16 - 4) / 2 = 6 above the baseline. Half
    // its height of 16 is 8, so its bottom lies 2 below the baseline.
    EXPECT_EQ(s.box, (Engine::Rect{12, baseline + 6 - 8, 32, 16}));
    EXPECT_EQ(result.glyphs[2].box.x, 12 + 32 + 1);
    // The sprite counts as one element: the caret moves from 12 to 44 across it, then by 12 for
    // "b".
    EXPECT_EQ(result.caretX, (std::vector<float>{0, 12, 44, 56}));

    // No sprites are passed, so Lay hands over null and "b" follows "a" directly.
    const auto missing = Lay("a<sprite=\"nothing\">b", {0, 0, 500, 100});
    ASSERT_EQ(missing.glyphs.size(), 2u);
    EXPECT_EQ(missing.glyphs[1].box.x, 12 + 1);
}

TEST_F(TextLayoutTest, CaretStopsFollowLinesIncludingTheDroppedSpaceAndLineBreaks) {
    // Lines "ab" | "cd" | "ef" from "ab cd\nef" at width 40.
    const auto result = Lay("ab cd\nef", {0, 0, 40, 100});
    ASSERT_EQ(result.lines.size(), 3u);
    // Eight elements give nine stops. The third, at 24, belongs to the dropped space and stays on
    // the first line; the sixth, also at 24, belongs to the line break after "cd".
    EXPECT_EQ(result.caretX, (std::vector<float>{0, 12, 24, 0, 12, 24, 0, 12, 24}));
    EXPECT_EQ(result.caretLine, (std::vector<std::int32_t>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
}

}  // namespace
}  // namespace EngineTest
