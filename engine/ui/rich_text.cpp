// RichTextParser: UTF-8 decoding and the tag grammar of labels.
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace Engine {

namespace {

// Turns UTF-8 label text into a flat list of elements that each carry their own finished style, so
// a reader of the list needs no knowledge of tags. Parse scans from left to right and offers what
// follows a "<" to ApplyTag, which either updates the StyleState or appends a sprite, or returns
// false with nothing changed, in which case the "<" becomes an ordinary character. Other text goes
// through Decode. The counting functions use Decode as well, but on the raw text, so there the
// characters of a tag count too.
constexpr std::size_t kMaxTagLength = 256;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower has undefined behaviour for negative values, which the
        // bytes of non-ASCII text give where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA", optionally in double quotes.
std::optional<Color> ParseColor(std::string_view value) {
    value = Trim(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.empty() || value.front() != '#') return std::nullopt;
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    // Alpha starts at 1 because the six-digit form fills only the first three channels. "#FF8000"
    // gives 1, 128/255 (about 0.5), 0 and alpha 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size() / 2; ++i) {
        const int hi = HexDigit(value[i * 2]);
        const int lo = HexDigit(value[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// `rest` starts after "sprite": `="name"`, `=name`, ` name="name"`, then optionally ` index=N`.
std::optional<RichTextSprite> ParseSprite(std::string_view rest) {
    RichTextSprite sprite;
    std::string_view s = rest;
    if (!s.empty() && s.front() == '=') {
        s.remove_prefix(1);
    } else {
        s = Trim(s);
        if (!StartsWithNoCase(s, "name=")) return std::nullopt;
        s.remove_prefix(5);
    }
    if (!s.empty() && (s.front() == '"' || s.front() == '\'')) {
        const char quote = s.front();
        const std::size_t end = s.find(quote, 1);
        // The name has to end with the same kind of quote that opened it; otherwise the whole tag
        // is refused and shows up as text.
        if (end == std::string_view::npos) return std::nullopt;
        sprite.name = std::string(s.substr(1, end - 1));
        s.remove_prefix(end + 1);
    } else {
        std::size_t end = 0;
        while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
        sprite.name = std::string(s.substr(0, end));
        s.remove_prefix(end);
    }
    if (sprite.name.empty()) return std::nullopt;
    s = Trim(s);
    if (s.empty()) return sprite;
    if (!StartsWithNoCase(s, "index=")) return std::nullopt;
    s.remove_prefix(6);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    // Nine digits give at most 999999999, which fits an int32, so the loop below can't overflow.
    if (s.empty() || s.size() > 9) return std::nullopt;
    std::int32_t index = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + (c - '0');
    }
    sprite.index = index;
    return sprite;
}

// The style in force at the scan position. The innermost colour is at the back, and closing it
// brings back the one around it; `bold` counts open tags, so in "<b><b>x</b>y</b>" the y is still
// bold.
struct StyleState {
    std::vector<Color> colors;
    int bold = 0;
};

// Applies the tag `body` (between "<" and ">"); false when it is not a tag this parser knows.
bool ApplyTag(std::string_view body, StyleState& style, RichText& out) {
    if (EqualsNoCase(body, "b")) {
        ++style.bold;
        return true;
    }
    if (EqualsNoCase(body, "/b")) {
        if (style.bold == 0) return false;
        --style.bold;
        return true;
    }
    if (EqualsNoCase(body, "/color")) {
        if (style.colors.empty()) return false;
        style.colors.pop_back();
        return true;
    }
    if (StartsWithNoCase(body, "color=")) {
        const std::optional<Color> color = ParseColor(body.substr(6));
        if (!color) return false;
        style.colors.push_back(*color);
        return true;
    }
    if (StartsWithNoCase(body, "sprite")) {
        std::optional<RichTextSprite> sprite = ParseSprite(body.substr(6));
        if (!sprite) return false;
        RichTextElement e;
        e.kind = RichTextElement::Kind::Sprite;
        // The index is taken before the push below, so it is the place the new sprite is about to
        // get.
        e.sprite = static_cast<std::int32_t>(out.sprites.size());
        e.bold = style.bold > 0;
        e.hasColor = !style.colors.empty();
        if (e.hasColor) e.color = style.colors.back();
        out.sprites.push_back(std::move(*sprite));
        out.elements.push_back(e);
        return true;
    }
    return false;
}

}  // namespace

// `position` must be less than the text's length, since the first byte is read unchecked. The lead
// byte gives the length and the top bits, and each further byte adds six: E2 82 AC starts with 2,
// becomes 0x82 and ends as 0x20AC. After an error just one byte is skipped, so a valid character
// following a broken sequence is not swallowed.
char32_t RichTextParser::Decode(std::string_view text, std::size_t& position) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(position);
    if (first < 0x80) {
        ++position;
        return first;
    }
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        code = first & 0x1F;
        minimum = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        code = first & 0x0F;
        minimum = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        code = first & 0x07;
        minimum = 0x10000;
    } else {
        ++position;
        return 0xFFFD;
    }
    // Tested before the loop, which would otherwise read past the end of a sequence that is cut
    // off.
    if (position + static_cast<std::size_t>(length) > text.size()) {
        ++position;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(position + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++position;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Refuses longer encodings than needed (C0 80 yields 0, below the two-byte minimum of 0x80),
    // values beyond Unicode and UTF-16 surrogates.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++position;
        return 0xFFFD;
    }
    position += static_cast<std::size_t>(length);
    return code;
}

// The reverse of Decode: 0x20AC becomes E2 82 AC. The code is encoded as it stands, so the caller
// must pass a valid code point.
void RichTextParser::AppendUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::size_t RichTextParser::CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t p = 0; p < text.size();) {
        (void)Decode(text, p);
        ++count;
    }
    return count;
}

std::size_t RichTextParser::ByteOffsetOf(std::string_view text, std::size_t index) {
    std::size_t p = 0;
    // Stops at the end of the text, so a too large index gives the length. In "é€a" the character
    // at index 2 starts at byte 2 + 3 = 5.
    for (std::size_t i = 0; i < index && p < text.size(); ++i) (void)Decode(text, p);
    return p;
}

void RichTextParser::Parse(std::string_view text, bool richText, RichText& out) {
    out.Clear();
    // An element uses up at least one byte of text, so this capacity is enough and the list never
    // regrows while parsing.
    out.elements.reserve(text.size());
    StyleState style;
    std::size_t p = 0;
    const auto push = [&](char32_t code) {
        RichTextElement e;
        e.code = code;
        e.bold = style.bold > 0;
        e.hasColor = !style.colors.empty();
        if (e.hasColor) e.color = style.colors.back();
        out.elements.push_back(e);
    };
    while (p < text.size()) {
        const char c = text[p];
        if (c == '<' && richText) {
            const std::size_t limit = std::min(text.size(), p + kMaxTagLength);
            // Another "<" or a line feed ends the search as well: in "a < b <b>c" the first "<"
            // fails at the second one, which then gets its own chance to be a tag. The length
            // limit keeps a stray "<" from scanning a long text to its end.
            std::size_t end = p + 1;
            while (end < limit && text[end] != '>' && text[end] != '<' && text[end] != '\n') ++end;
            if (end < limit && text[end] == '>' && ApplyTag(text.substr(p + 1, end - p - 1), style, out)) {
                p = end + 1;
                continue;
            }
            // Only the "<" is output here; what follows it is scanned again as normal text.
            push(U'<');
            ++p;
            continue;
        }
        if (c == '\r' || c == '\n') {
            RichTextElement e;
            e.kind = RichTextElement::Kind::LineBreak;
            out.elements.push_back(e);
            // A carriage return directly followed by a line feed is taken as one break, not two.
            p += (c == '\r' && p + 1 < text.size() && text[p + 1] == '\n') ? 2 : 1;
            continue;
        }
        // Decode advances `p` itself, also on invalid bytes, so the loop always moves on.
        const char32_t code = Decode(text, p);
        if (code == U'\t') {
            push(U' ');
        } else if (code >= 0x20 && code != 0x7F) {
            push(code);
        }
    }
}

}  // namespace Engine
