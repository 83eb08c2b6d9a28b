// ReadJson: a SAX-driven document builder with a depth cap, plus locating of the offending bracket.
#include "engine/content/json_reader.h"

#include <exception>
#include <utility>

#include "engine/asset/json_pointer.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// "line L, column C" of a byte offset (both counted from 1; columns in bytes).
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    // An offset past the end is reported as the end of the text, which also keeps the loop below
    // within bounds.
    if (offset > text.size()) offset = text.size();
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The offset of the first '[' or '{' that opens a level deeper than `maxDepth`, skipping strings and
// comments; text.size() when there is none.
std::size_t FindTooDeep(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // The byte after a backslash is skipped, so an escaped quote does not end the
                // string and brackets behind it are not counted.
                if (text[i] == '\\') ++i;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i += 2;
            while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) ++i;
            // The inner loop stops on the star. This moves to the slash, and the outer loop's own
            // step then leaves the comment.
            ++i;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, the text "[[[" returns offset 2, the third bracket.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The test for a depth above zero keeps a stray closing bracket from wrapping the
            // unsigned counter.
            --depth;
        }
    }
    return text.size();
}

// Builds the document as the parser reports values. The parser itself keeps an explicit stack, so the
// only per-level cost is here, and it stops at the depth cap.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit DocumentBuilder(std::size_t maxDepth) : _maxDepth(maxDepth) {}

    // The result of each event steers the parser: true goes on, false ends the parse. Plain values
    // are accepted at any depth, since only containers count towards the cap.
    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Add(value); }
    // The parser passes its string by mutable reference, and the SAX interface allows it to be
    // moved from, which saves a copy.
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }

    bool start_object(std::size_t /*elements*/) override { return Open(Json::value_t::object); }
    bool start_array(std::size_t /*elements*/) override { return Open(Json::value_t::array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        // A key is reported only inside an open object, so the stack is not empty and its top is
        // that object.
        Json& object = *_stack.back();
        if (object.contains(name)) {
            // A second "x" in the object under "a" is reported at "/a/x". This is only a notice,
            // and parsing goes on.
            _notices.push_back({PointerOfTop() + "/" + JsonPointerToken(name),
                                "duplicate key '" + name + "'; the last value is used"});
        }
        // The name waits here for the value event that follows, where Place uses it as the slot
        // and Open as the path token. It is moved last because the notice above still needs it.
        _key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& error) override {
        // Only recorded here; SyntaxMessage words it once the parser has returned.
        _errorPosition = position;
        _errorMessage = error.what();
        return false;
    }

    [[nodiscard]] bool TooDeep() const { return _tooDeep; }
    [[nodiscard]] std::size_t ErrorPosition() const { return _errorPosition; }
    [[nodiscard]] const std::string& ErrorMessage() const { return _errorMessage; }
    Json TakeRoot() { return std::move(_root); }
    std::vector<JsonNotice> TakeNotices() { return std::move(_notices); }

private:
    // Places a value in the open container (or as the root); returns where it went.
    template <class V>
    Json* Place(V&& value) {
        // With no container open, the value is the document itself, which may be a plain number or
        // string.
        if (_stack.empty()) {
            _root = Json(std::forward<V>(value));
            return &_root;
        }
        Json& top = *_stack.back();
        if (top.is_array()) {
            top.emplace_back(std::forward<V>(value));
            return &top.back();
        }
        // A new name gets a fresh slot and a repeated one finds its old slot, so the assignment is
        // what makes the last value win.
        Json& slot = top[_key];
        slot = Json(std::forward<V>(value));
        return &slot;
    }

    template <class V>
    bool Add(V&& value) {
        Place(std::forward<V>(value));
        return true;
    }

    bool Open(Json::value_t kind) {
        // The test comes before the push, so exactly _maxDepth levels may be open: with 256, the
        // 256th container sees 255 on the stack and passes, and the next one is refused.
        if (_stack.size() >= _maxDepth) {
            _tooDeep = true;
            return false;
        }
        std::string token;
        if (!_stack.empty()) {
            const Json& top = *_stack.back();
            // Worked out before Place appends the container, while the list's size still equals
            // the index the new element will get: the third element finds size 2 and gets token
            // "2".
            token = top.is_array() ? std::to_string(top.size()) : JsonPointerToken(_key);
        }
        _stack.push_back(Place(Json(kind)));
        _tokens.push_back(std::move(token));
        return true;
    }

    bool Close() {
        _stack.pop_back();
        _tokens.pop_back();
        return true;
    }

    [[nodiscard]] std::string PointerOfTop() const {
        std::string pointer;
        // Index 0 is the root, whose empty token only keeps _tokens as long as _stack. The root's
        // pointer is therefore the empty string.
        for (std::size_t i = 1; i < _tokens.size(); ++i) pointer += "/" + _tokens[i];
        return pointer;
    }

    std::size_t _maxDepth;
    Json _root;
    // The open containers, outermost first, as pointers into _root. Only the innermost one grows,
    // and its earlier children are closed and off the stack by then, so a list that reallocates
    // leaves no pointer here dangling.
    std::vector<Json*> _stack;
    std::vector<std::string> _tokens;
    std::string _key;
    std::vector<JsonNotice> _notices;
    bool _tooDeep = false;
    std::size_t _errorPosition = 0;
    std::string _errorMessage;
};

// nlohmann's messages read "[json.exception.parse_error.101] parse error at line 2, column 7: <what>";
// the location is kept and the prefix dropped. Messages without a location get one from the offset.
std::string SyntaxMessage(std::string_view text, const DocumentBuilder& builder) {
    std::string message = builder.ErrorMessage();
    if (const std::size_t at = message.find("parse error at "); at != std::string::npos) {
        message.erase(0, at + 15);
        if (message.starts_with("line ")) return message;
    } else if (const std::size_t colon = message.find("parse error: "); colon != std::string::npos) {
        message.erase(0, colon + 13);
    }
    // The parser counts bytes from 1, so position 7 is offset 6. Zero is kept as it is, because
    // subtracting from it would wrap.
    const std::size_t offset = builder.ErrorPosition() > 0 ? builder.ErrorPosition() - 1 : 0;
    return LineAndColumn(text, offset) + ": " + message;
}

}  // namespace

JsonReadResult ReadJson(std::string_view text, const JsonLimits& limits) {
    JsonReadResult result;
    // A text of exactly maxBytes is still accepted.
    if (text.size() > limits.maxBytes) {
        result.error = "the file is " + std::to_string(text.size()) + " bytes long, more than the limit of " +
                       std::to_string(limits.maxBytes) + " bytes";
        return result;
    }
    try {
        DocumentBuilder builder(limits.maxDepth);
        const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                            /*strict=*/true, /*ignore_comments=*/true);
        // Tested before `parsed`, because a stop at the depth cap also makes the parse return
        // false, but without a parse_error call, so SyntaxMessage would have no text to show.
        if (builder.TooDeep()) {
            // The start events carry no position, so the text is scanned a second time to find the
            // bracket. This costs time only for a refused text.
            const std::size_t at = FindTooDeep(text, limits.maxDepth);
            result.error = (at < text.size() ? LineAndColumn(text, at) + ": " : std::string()) +
                           "objects and lists are nested more than " + std::to_string(limits.maxDepth) + " levels deep";
            return result;
        }
        if (!parsed) {
            result.error = SyntaxMessage(text, builder);
            return result;
        }
        // The value and notices are handed over only after a complete parse; a syntax or depth
        // error leaves both empty in the result.
        result.value = builder.TakeRoot();
        result.notices = builder.TakeNotices();
        // Set last, so an exception from any step above still returns with ok false and the
        // message from the handler.
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = std::string("the text cannot be read: ") + e.what();
    }
    return result;
}

}  // namespace Engine
