// RichText: a label's text parsed into characters, inline sprites and line breaks, each with its style.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

// One element of a parsed label.
struct RichTextElement {
    enum class Kind : std::uint8_t { Character, Sprite, LineBreak };
    Kind kind = Kind::Character;
    bool bold = false;
    bool hasColor = false;
    char32_t code = 0;
    // Sprites: index into RichText::sprites.
    std::int32_t sprite = -1;
    Color color{1, 1, 1, 1};
};

struct RichTextSprite {
    std::string name;
    std::int32_t index = 0;
};

struct RichText {
    std::vector<RichTextElement> elements;
    std::vector<RichTextSprite> sprites;
    void Clear() {
        elements.clear();
        sprites.clear();
    }
};

// Parses UTF-8 label text. With `richText`, these tags are understood (names in any case):
//   <color=#RRGGBB> <color=#RRGGBBAA> … </color>   colour of the enclosed text (nested tags stack)
//   <b> … </b>                                     bold
//   <sprite="name"> <sprite="name" index=0>        an inline sprite looked up by name (also
//   <sprite name="name" index=0>)                  sprite=name unquoted)
// Anything else between "<" and ">" — an unknown or malformed tag, a closing tag with nothing open, a
// "<" without ">" — is kept as ordinary text, so no text can break a label. Unclosed tags last to the end.
// A line feed (or a carriage return, or both in that order) is a line break; a tab is a space; other
// control characters are dropped; bytes that are not UTF-8 become U+FFFD. U+00A0 stays a character of its
// own (a space where a line never breaks).
class RichTextParser {
public:
    RichTextParser() = delete;

    static void Parse(std::string_view text, bool richText, RichText& out);
    // The number of characters (code points) of UTF-8 text, and the byte offset of the character at
    // `index` (the length for index ≥ count); for input fields.
    [[nodiscard]] static std::size_t CountCodePoints(std::string_view text);
    [[nodiscard]] static std::size_t ByteOffsetOf(std::string_view text, std::size_t index);
    // Decodes one code point at `position` and advances it (invalid bytes give U+FFFD and advance by one).
    [[nodiscard]] static char32_t Decode(std::string_view text, std::size_t& position);
    static void AppendUtf8(char32_t code, std::string& out);
};

}  // namespace Engine
