// PlayScript: tokenizer and parser of play scripts, and the writer of script lines.
#include "game/play/play_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

namespace Velora {

namespace {

// Turns the text of a play script into commands and turns commands, names and numbers back into
// script text. ParsePlayScript cuts the text into lines and gives each line a fresh LineParser,
// which must run Tokenize before Parse because Parse walks the token list that Tokenize fills.
// Problems from both levels go into one shared PlayScriptParseResult, and reading goes on with the
// next line until its error limit is reached. The writing half quotes names and formats numbers by
// the rules the tokenizer reads, so the two halves have to change together.
struct Token {
    std::string text;
    std::size_t column = 0;
    bool quoted = false;
};

// Carriage return counts as a blank, so lines ending in CR LF parse like lines ending in LF alone.
// Line feed is absent because the text is already split at it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Parser for one line. It holds a reference to the caller's result, which must outlive it, and
// adds its errors there. A successful Parse leaves no token unread, since each command form ends
// in ExpectEnd.
class LineParser {
public:
    LineParser(PlayScriptParseResult& result, std::size_t line) : _result(result), _line(line) {}

    // Splits the line; false (with an error) on an unterminated quote or a control character.
    bool Tokenize(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (IsBlank(c)) {
                ++i;
                continue;
            }
            if (c == '#') break;
            Token token;
            // Columns are 1-based byte positions, so a multi-byte UTF-8 character counts as
            // several columns.
            token.column = i + 1;
            if (c == '"') {
                // The text between the quotes is taken as it is, so '#' and blanks inside it
                // belong to the name. There is no escape, hence the next double quote closes the
                // token.
                const std::size_t end = text.find('"', i + 1);
                if (end == std::string_view::npos) return Error(i + 1, "unterminated double quote");
                token.text = std::string(text.substr(i + 1, end - i - 1));
                token.quoted = true;
                i = end + 1;
                // Refuses text glued to a closing quote: "Mud"2 is an error here instead of
                // silently becoming two tokens. A '#' may follow directly, since it begins a
                // comment.
                if (i < text.size() && !IsBlank(text[i]) && text[i] != '#') {
                    return Error(i + 1, "expected a blank after the closing double quote");
                }
            } else {
                // A word also ends at '#', so "wait 3#pause" gives the tokens "wait" and "3".
                const std::size_t start = i;
                while (i < text.size() && !IsBlank(text[i]) && text[i] != '#' && text[i] != '"') ++i;
                if (i < text.size() && text[i] == '"') return Error(i + 1, "a double quote inside a word");
                token.text = std::string(text.substr(start, i - start));
            }
            for (const char ch : token.text) {
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative there and would count as control characters. A tab is let through,
                // which can occur only inside quotes.
                if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') {
                    return Error(token.column, "control character in a token");
                }
            }
            _tokens.push_back(std::move(token));
        }
        return true;
    }

    [[nodiscard]] bool Empty() const { return _tokens.empty(); }
    [[nodiscard]] const Token& Front() const { return _tokens.front(); }

    // Parses the tokens into `command`; false (with an error) on any problem.
    bool Parse(PlayCommand& command, bool& isSeed, std::uint64_t& seed) {
        isSeed = false;
        if (Word() == "seed") {
            const Token& word = Take();
            if (AtEnd()) return Error(EndColumn(), "expected the seed after 'seed'");
            const Token& value = Take();
            std::uint64_t parsed = 0;
            const char* first = value.text.data();
            const char* last = first + value.text.size();
            const auto [end, error] = std::from_chars(first, last, parsed);
            // from_chars stops at the first character it cannot use, so the test against `last` is
            // what rejects "7x". A minus sign or a number too large for 64 bits comes back as an
            // error code.
            if (value.quoted || value.text.empty() || error != std::errc() || end != last) {
                return Error(value.column, "the seed must be a whole number from 0 to 18446744073709551615");
            }
            (void)word;
            // Set before the end-of-line check, so the caller sees a seed line as such even when
            // words follow the number.
            isSeed = true;
            seed = parsed;
            return ExpectEnd();
        }
        // "at" is a prefix: it stores the time, then falls through to the command behind it. The
        // next word must not be another "at" or a seed, so a line carries at most one time.
        if (Word() == "at") {
            Take();
            double at = 0.0;
            if (!Number(at, "level seconds after 'at'")) return false;
            command.at = at;
            if (AtEnd()) return Error(EndColumn(), "expected a command after 'at <seconds>'");
            if (Word() == "at" || Word() == "seed")
                return Error(Peek().column, "'" + Peek().text + "' cannot follow 'at'");
        }
        if (AtEnd()) return Error(EndColumn(), "expected a command");
        const Token& word = Take();
        command.line = _line;
        // For "at 12.5 order ..." this is 9, the column of "order", since the prefix has been
        // taken by now.
        command.column = word.column;
        if (word.quoted) return Error(word.column, "expected a command, found a quoted name");
        if (word.text == "order") {
            command.kind = PlayCommand::Kind::Order;
            if (!Name(command.objectName, command.objectColumn, "the object's name")) return false;
            if (!Name(command.taskName, command.taskColumn, "the task's name")) return false;
            return ExpectEnd();
        }
        if (word.text == "wait") {
            command.kind = PlayCommand::Kind::Wait;
            if (!Number(command.seconds, "game seconds after 'wait'")) return false;
            return ExpectEnd();
        }
        if (word.text == "wait-until") {
            command.kind = PlayCommand::Kind::WaitUntil;
            if (!Condition(command)) return false;
            // The default goes in first and "within" overwrites it, so a wait-until always carries
            // a finite limit.
            command.seconds = PlayScript::kDefaultWithinSeconds;
            if (!AtEnd() && Word() == "within") {
                Take();
                if (!Number(command.seconds, "game seconds after 'within'")) return false;
                // Number already refuses negative values, so this catches zero. The number's token
                // has been consumed, which is why its column comes from _previousColumn.
                if (command.seconds <= 0.0) return Error(_previousColumn, "'within' needs more than 0 seconds");
            }
            return ExpectEnd();
        }
        if (word.text == "expect") {
            command.kind = PlayCommand::Kind::Expect;
            if (!Condition(command)) return false;
            return ExpectEnd();
        }
        return Error(word.column,
                     "unknown command '" + word.text + "' (expected seed, at, order, wait, wait-until or expect)");
    }

private:
    // Shared by wait-until and expect. It fills command.condition and stops behind the condition's
    // last token, leaving an optional "within" to the caller. Keywords must be unquoted.
    bool Condition(PlayCommand& command) {
        if (AtEnd()) return Error(EndColumn(), "expected a condition: state, stock, gone or complete");
        const Token& word = Take();
        command.conditionColumn = word.column;
        PlayCondition& condition = command.condition;
        if (!word.quoted && word.text == "complete") {
            condition.kind = PlayCondition::Kind::Complete;
            return true;
        }
        if (!word.quoted && word.text == "state") {
            condition.kind = PlayCondition::Kind::State;
            // The state name's column is dropped, while the object's column is kept in the
            // command. The && keeps the reading order: object first, then state, and no state is
            // read after a bad object name.
            std::size_t column = 0;
            return Name(condition.objectName, command.objectColumn, "the object's name") &&
                   Name(condition.stateName, column, "the state's name");
        }
        if (!word.quoted && word.text == "gone") {
            condition.kind = PlayCondition::Kind::Gone;
            return Name(condition.objectName, command.objectColumn, "the object's name");
        }
        if (!word.quoted && word.text == "stock") {
            condition.kind = PlayCondition::Kind::Stock;
            // A stock condition has no task, so taskColumn carries the resource name's column.
            // PlayScriptRunner::ValidateNames reads it from there for an unknown resource.
            if (!Name(condition.resourceName, command.taskColumn, "the resource's name")) return false;
            if (AtEnd()) return Error(EndColumn(), "expected a comparison: < <= == >= > !=");
            const Token& op = Take();
            // These spellings must match ComparisonText, or a condition written by Describe would
            // not parse again.
            static constexpr std::pair<std::string_view, PlayCondition::Comparison> kComparisons[] = {
                {"<", PlayCondition::Comparison::Less},    {"<=", PlayCondition::Comparison::LessOrEqual},
                {"==", PlayCondition::Comparison::Equal},  {">=", PlayCondition::Comparison::GreaterOrEqual},
                {">", PlayCondition::Comparison::Greater}, {"!=", PlayCondition::Comparison::NotEqual}};
            bool found = false;
            for (const auto& [text, comparison] : kComparisons) {
                if (!op.quoted && op.text == text) {
                    condition.comparison = comparison;
                    found = true;
                }
            }
            if (!found) return Error(op.column, "unknown comparison '" + op.text + "' (expected < <= == >= > !=)");
            // Negative counts are allowed here, unlike for times, so "stock Timber > -1" parses.
            return Number(condition.value, "a count after the comparison", true);
        }
        return Error(word.column, "unknown condition '" + word.text + "' (expected state, stock, gone or complete)");
    }

    // Takes the next token as a name, quoted or bare, so an object may even be called order or
    // wait. An empty pair of quotes is refused. The outputs change only on success.
    bool Name(std::string& name, std::size_t& column, const std::string& what) {
        if (AtEnd()) return Error(EndColumn(), "expected " + what);
        const Token& token = Take();
        if (token.text.empty()) return Error(token.column, "empty name: expected " + what);
        name = token.text;
        column = token.column;
        return true;
    }

    // Reads one unquoted number that must use up its whole token, so "3.5s" fails. `value` is
    // written only on success, which lets callers put a default in it beforehand.
    bool Number(double& value, const std::string& what, bool allowNegative = false) {
        if (AtEnd()) return Error(EndColumn(), "expected " + what);
        const Token& token = Take();
        double parsed = 0.0;
        const char* first = token.text.data();
        const char* last = first + token.text.size();
        const auto [end, error] = std::from_chars(first, last, parsed);
        // from_chars accepts "inf" and "nan" as numbers. Without the isfinite test a NaN would
        // pass the range check below, because comparisons with it are false.
        if (token.quoted || token.text.empty() || error != std::errc() || end != last || !std::isfinite(parsed)) {
            return Error(token.column, "expected " + what + ", found '" + token.text + "'");
        }
        if (std::fabs(parsed) > PlayScript::kMaxSeconds || (!allowNegative && parsed < 0.0)) {
            return Error(token.column, "out of range: " + what + " must lie in [0, 1000000]");
        }
        value = parsed;
        return true;
    }

    bool ExpectEnd() {
        if (AtEnd()) return true;
        return Error(Peek().column, "unexpected '" + Peek().text + "' at the end of the line");
    }

    // Returns false in every case so that callers can report and leave in one statement. Beyond
    // kMaxErrors the message is dropped, but the line still fails.
    bool Error(std::size_t column, std::string message) {
        if (_result.errors.size() < PlayScriptParseResult::kMaxErrors) {
            _result.errors.push_back({_result.script.fileName, _line, column, std::move(message)});
        }
        return false;
    }

    [[nodiscard]] bool AtEnd() const { return _next >= _tokens.size(); }
    [[nodiscard]] const Token& Peek() const { return _tokens[_next]; }
    // The next token as a possible keyword, without consuming it. It is empty at the end of the
    // line and for a quoted token, so a quoted "seed" never matches the keyword.
    [[nodiscard]] std::string_view Word() const {
        return AtEnd() || Peek().quoted ? std::string_view() : std::string_view(Peek().text);
    }
    // Callers must check AtEnd first, as there is no bounds check here. The returned reference
    // stays valid because the token list no longer grows once Tokenize is done.
    const Token& Take() {
        _previousColumn = _tokens[_next].column;
        return _tokens[_next++];
    }
    // The column just behind the last token, where something was expected. Token text lacks its
    // quotes, so they are added back: in `order "Mud 2"` the name starts at column 7 with 5
    // characters, giving 7 + 5 + 2 = 14.
    [[nodiscard]] std::size_t EndColumn() const {
        if (_tokens.empty()) return 1;
        const Token& last = _tokens.back();
        return last.column + last.text.size() + (last.quoted ? 2 : 0);
    }

    PlayScriptParseResult& _result;
    std::size_t _line;
    std::vector<Token> _tokens;
    std::size_t _next = 0;
    std::size_t _previousColumn = 0;
};

}  // namespace

// Equal and NotEqual compare doubles exactly, with no tolerance. The return after the switch
// covers a value outside the enum.
bool PlayCondition::Compare(double actual, Comparison comparison, double value) {
    switch (comparison) {
        case Comparison::Less:
            return actual < value;
        case Comparison::LessOrEqual:
            return actual <= value;
        case Comparison::Equal:
            return actual == value;
        case Comparison::GreaterOrEqual:
            return actual >= value;
        case Comparison::Greater:
            return actual > value;
        case Comparison::NotEqual:
            return actual != value;
    }
    return false;
}

std::string_view PlayCondition::ComparisonText(Comparison comparison) {
    switch (comparison) {
        case Comparison::Less:
            return "<";
        case Comparison::LessOrEqual:
            return "<=";
        case Comparison::Equal:
            return "==";
        case Comparison::GreaterOrEqual:
            return ">=";
        case Comparison::Greater:
            return ">";
        case Comparison::NotEqual:
            return "!=";
    }
    return "?";
}

namespace {

// Six decimals at most when that reads back as the same number (times and counts as people write them), else
// the shortest form that does.
std::string FormatNumber(double value) {
    // Very large values do not fit with six decimals. snprintf then cuts the text short, the
    // read-back below differs, and the shortest form is used instead.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    // The format always writes a decimal point, so stripping zeros and then the point turns
    // 12.500000 into 12.5 and 10.000000 into 10.
    std::string text(buffer);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative value such as -0.0000001 rounds to "-0". It becomes "0" here, fails the
    // read-back and is written in the shortest form.
    if (text == "-0") text = "0";
    double back = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
    // Decides whether the short text is exact. 0.1 + 0.2 gives "0.3", which reads back as a
    // different double, so to_chars writes 0.30000000000000004.
    if (error == std::errc() && end == text.data() + text.size() && (back == value || (back == 0.0 && value == 0.0))) {
        return text;
    }
    const auto [shortEnd, shortError] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return shortError == std::errc() ? std::string(buffer, shortEnd) : text;
}

}  // namespace

// Writes the condition in script syntax, so a message can be pasted into a script. Names that came
// from a parsed script contain no double quote and can therefore be quoted.
std::string PlayCondition::Describe() const {
    switch (kind) {
        case Kind::State:
            return "state " + QuoteScriptName(objectName) + " " + QuoteScriptName(stateName);
        case Kind::Stock:
            return "stock " + QuoteScriptName(resourceName) + " " + std::string(ComparisonText(comparison)) + " " +
                   FormatNumber(value);
        case Kind::Gone:
            return "gone " + QuoteScriptName(objectName);
        case Kind::Complete:
            return "complete";
    }
    return {};
}

std::string PlayCommand::ToText() const {
    switch (kind) {
        case Kind::Order:
            return "order " + QuoteScriptName(objectName) + " " + QuoteScriptName(taskName);
        case Kind::Wait:
            return "wait " + FormatNumber(seconds);
        case Kind::WaitUntil:
            // The limit is written even when it was the default: "wait-until complete" comes out
            // as "wait-until complete within 600".
            return "wait-until " + condition.Describe() + " within " + FormatNumber(seconds);
        case Kind::Expect:
            return "expect " + condition.Describe();
    }
    return {};
}

std::string PlayScriptError::ToString() const {
    if (line == 0) return fileName + ": " + message;
    return fileName + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

// A bad line does not stop the parse, so one pass can report problems on several lines. Empty text
// is a valid script without commands.
PlayScriptParseResult ParsePlayScript(std::string_view text, std::string fileName) {
    PlayScriptParseResult result;
    result.script.fileName = std::move(fileName);
    if (text.size() > PlayScript::kMaxBytes) {
        result.errors.push_back({result.script.fileName, 1, 1,
                                 "the script is larger than " + std::to_string(PlayScript::kMaxBytes) + " bytes"});
        return result;
    }
    // A leading byte-order mark is not part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    bool seenCommand = false;
    while (start <= text.size() && result.errors.size() < PlayScriptParseResult::kMaxErrors) {
        // At the last line find returns npos, which min turns into the text's length. For "a\nb"
        // the lines are [0,1) and [2,3), and the second ends the loop because its end equals the
        // size.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        if (line.size() > PlayScript::kMaxLineBytes) {
            result.errors.push_back(
                {result.script.fileName, lineNumber, PlayScript::kMaxLineBytes + 1,
                 "the line is longer than " + std::to_string(PlayScript::kMaxLineBytes) + " bytes"});
            if (end == text.size()) break;
            continue;
        }
        LineParser parser(result, lineNumber);
        if (parser.Tokenize(line) && !parser.Empty()) {
            PlayCommand command;
            bool isSeed = false;
            std::uint64_t seed = 0;
            // Taken before parsing because Parse sets no command column on a seed line, and the
            // error about a misplaced seed needs one.
            const std::size_t seedColumn = parser.Front().column;
            if (parser.Parse(command, isSeed, seed)) {
                if (isSeed) {
                    if (seenCommand || result.script.hasSeed) {
                        result.errors.push_back({result.script.fileName, lineNumber, seedColumn,
                                                 "'seed' must come once, before every other line"});
                    } else {
                        result.script.seed = seed;
                        result.script.hasSeed = true;
                    }
                } else if (result.script.commands.size() >= PlayScript::kMaxCommands) {
                    result.errors.push_back({result.script.fileName, lineNumber, command.column,
                                             "more than " + std::to_string(PlayScript::kMaxCommands) + " commands"});
                } else {
                    result.script.commands.push_back(std::move(command));
                }
            }
            // A line that failed to parse counts too, so a seed below a broken command is still
            // reported as misplaced. Blank and comment lines do not get here and may stand above
            // the seed.
            if (!isSeed) seenCommand = true;
        }
        if (end == text.size()) break;
    }
    return result;
}

// Binary mode keeps the bytes as stored, so the size limit and the error columns refer to the file
// itself.
PlayScriptParseResult ReadPlayScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PlayScriptParseResult result;
        result.script.fileName = path;
        result.errors.push_back({path, 0, 0, "the script cannot be read"});
        return result;
    }
    std::string text;
    // One byte more than allowed is enough to tell a file that is too large, without loading the
    // rest: ParsePlayScript then sees a size above kMaxBytes and refuses it.
    text.resize(PlayScript::kMaxBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early and sets the stream's fail state. gcount still gives the
    // bytes that arrived, and the buffer is cut to them.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ParsePlayScript(text, path);
}

// An empty name gives a pair of quotes, so an empty result stands only for a name that cannot be
// written. Blanks and '#' force quotes because the tokenizer would split or cut a bare word at
// them.
std::string QuoteScriptName(std::string_view name) {
    if (name.find('"') != std::string_view::npos) return {};
    bool plain = !name.empty();
    for (const char c : name) {
        if (IsBlank(c) || c == '#' || static_cast<unsigned char>(c) < 0x20) plain = false;
    }
    return plain ? std::string(name) : "\"" + std::string(name) + "\"";
}

// With frames of 1/60 s, frame 100 falls at 1.66666... s. Rounding down writes 1.666666, which
// that frame has reached and frame 99 at 1.65 has not. Rounding to nearest would write 1.666667,
// and a replay would give the order one frame late.
std::string FormatTimedOrder(double levelSeconds, std::string_view objectName, std::string_view taskName) {
    // Rounded down to a millionth: never above the order's own time, and (frames being far longer) above
    // the time of the frame before.
    const double at = std::floor(levelSeconds * 1.0e6) / 1.0e6;
    return "at " + FormatNumber(at) + " order " + QuoteScriptName(objectName) + " " + QuoteScriptName(taskName);
}

}  // namespace Velora
