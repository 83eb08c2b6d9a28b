// LocaleChecker: gathering used keys from content and code, reading every table, and the per-text checks.
#include "framework/localization/locale_checker.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <regex>

#include "engine/content/content_validator.h"
#include "engine/platform/files.h"
#include "framework/localization/language.h"
#include "framework/localization/locale_table_reader.h"
#include "framework/localization/localization_key.h"
#include "framework/localization/localization_manager.h"

namespace Tessel {

namespace {

// Compares the keys that content and code use with the keys and pictures in the language folders.
// Check first gathers used keys by loading the content and scanning source text, then reads the
// tables, and finally tests them against the used keys and the English reference. Findings collect
// in the report as problems, while a failure ends the check early. Run prints the result and turns
// it into an exit code.
constexpr std::string_view kReference = "English";

// `source` with comments blanked out (line structure kept); string and character literals stay.
std::string WithoutComments(std::string_view source) {
    std::string out(source);
    // Literals have their own modes so that two slashes inside a string are not taken for a
    // comment.
    enum class Mode { Code, String, Char, Line, Block } mode = Mode::Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        const char next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (mode) {
            case Mode::Code:
                // Just the first slash is blanked here; the next pass, already in Line mode,
                // blanks the second.
                if (c == '/' && next == '/') {
                    mode = Mode::Line;
                    out[i] = ' ';
                } else if (c == '/' && next == '*') {
                    mode = Mode::Block;
                    out[i] = ' ';
                } else if (c == '"') {
                    mode = Mode::String;
                } else if (c == '\'') {
                    mode = Mode::Char;
                }
                break;
            case Mode::String:
            case Mode::Char:
                // Skipping the character after a backslash keeps an escaped quote from ending the
                // literal. A newline ends the literal as well, so an unpaired quote cannot swallow
                // the rest of the source.
                if (c == '\\') {
                    ++i;
                } else if ((mode == Mode::String && c == '"') || (mode == Mode::Char && c == '\'') || c == '\n') {
                    mode = Mode::Code;
                }
                break;
            case Mode::Line:
                if (c == '\n') {
                    mode = Mode::Code;
                } else {
                    out[i] = ' ';
                }
                break;
            case Mode::Block:
                if (c == '*' && next == '/') {
                    out[i] = ' ';
                    out[i + 1] = ' ';
                    // Steps over the closing slash so that it is not read again as the start of
                    // another comment.
                    ++i;
                    mode = Mode::Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
        }
    }
    return out;
}

bool IsHexColour(std::string_view value) {
    // The sizes count the '#': "#FFAA00" has 7 characters and "#FFAA00CC" has 9. Testing the size
    // first also makes value[0] valid for empty input.
    if (value.size() != 7 && value.size() != 9) return false;
    if (value[0] != '#') return false;
    return std::all_of(value.begin() + 1, value.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// One language folder as read from disk: its parsed table and the file names of its pictures.
struct Table {
    std::string language;  // folder name
    std::filesystem::path file;
    LocaleTable table;
    std::set<std::string> images;
};

// Subfolders are flattened to bare file names with their extension, so equal names in two
// subfolders count once. A folder that cannot be listed gives an empty set, and the used pictures
// are then reported as missing.
std::set<std::string> PictureNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    if (auto files = Engine::Files::ListFilesRecursive(folder, ".png")) {
        for (const auto& file : files.Value()) names.insert(file.filename().string());
    }
    return names;
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// The set is sorted, so equal sets give equal text. An empty set reads "none".
std::string Join(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : " ") + item;
    return out.empty() ? "none" : out;
}

}  // namespace

LocaleChecker::CodeKeys LocaleChecker::ScanSource(std::string_view source) {
    // The first group demands a non-identifier character or the start before the name, so
    // MyTextKey("a") does not match. The argument must be a single string literal; TextKey(name)
    // is passed over.
    static const std::regex pattern(R"re((^|[^A-Za-z0-9_])(TextKey|ImageKey)\(\s*"((?:[^"\\\n]|\\.)*)"\s*\))re");
    CodeKeys keys;
    // Blanking comments keeps commented-out calls from counting as uses. The result needs a name
    // because the regex iterators point into it.
    const std::string code = WithoutComments(source);
    for (auto it = std::sregex_iterator(code.begin(), code.end(), pattern); it != std::sregex_iterator(); ++it) {
        // The key is taken as spelled in the source, with escape sequences left undecoded.
        const std::string key = (*it)[3].str();
        if ((*it)[2].str() == "TextKey") {
            keys.texts.insert(key);
        } else {
            keys.images.insert(key);
        }
    }
    return keys;
}

// Walks the text from '<' to '<' with a stack of open tags and returns the first problem, or an
// empty string. For "<b><color=#FF0000>x</b>" the stack ends in color when "/b" arrives, so the
// result is "</b> closes <color>".
std::string LocaleChecker::RichTextProblem(std::string_view text) {
    static const std::regex sprite(R"(sprite=("[^"]+"|[^\s"]+)(\s+index=\d+)?)");
    std::vector<std::string> open;
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const std::size_t end = text.find('>', pos);
        const std::string_view rest = text.substr(pos + 1);
        // Text that does not begin like a known tag, such as "<3", is ordinary text. The prefixes
        // are loose on purpose of reporting: "</bold>" passes here and is rejected below as an
        // unknown tag.
        const bool known = rest.starts_with("b>") || rest == "b" || rest.starts_with("/b") ||
                           rest.starts_with("color") || rest.starts_with("/color") || rest.starts_with("sprite");
        if (!known) {
            ++pos;
            continue;
        }
        if (end == std::string_view::npos) return "the tag at byte " + std::to_string(pos) + " is not closed with '>'";
        const std::string tag(text.substr(pos + 1, end - pos - 1));
        if (tag == "b") {
            open.emplace_back("b");
        } else if (tag == "/b" || tag == "/color") {
            const std::string name = tag.substr(1);
            if (open.empty() || open.back() != name) {
                return "</" + name + "> closes " + (open.empty() ? std::string("nothing") : "<" + open.back() + ">");
            }
            open.pop_back();
        } else if (tag.starts_with("color=")) {
            // 6 is the length of "color=", so the colour test receives the value with its '#'.
            if (!IsHexColour(std::string_view(tag).substr(6)))
                return "<" + tag + "> is not a #RRGGBB or #RRGGBBAA colour";
            open.emplace_back("color");
        } else if (tag.starts_with("sprite")) {
            // The whole tag must match. Sprites are not pushed on the stack, because they have no
            // closing tag.
            if (!std::regex_match(tag, sprite)) return "<" + tag + "> is not a sprite tag (<sprite=\"name\" index=n>)";
        } else {
            return "<" + tag + "> is not a tag the text elements know";
        }
        pos = end + 1;
    }
    // Names the innermost tag still open.
    if (!open.empty()) return "<" + open.back() + "> is never closed";
    return {};
}

// Collects forms like {0} and %name% as a set, so a translation may reorder or repeat them. In
// "100% of {0}" the percent sign is followed by a space and just {0} is found.
std::set<std::string> LocaleChecker::Placeholders(std::string_view text) {
    static const std::regex pattern(R"(\{\d+\}|%[A-Za-z_][A-Za-z0-9_]*%)");
    std::set<std::string> found;
    const std::string copy(text);
    for (auto it = std::sregex_iterator(copy.begin(), copy.end(), pattern); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

LocaleCheckReport LocaleChecker::Check(const std::filesystem::path& contentFolder,
                                       const std::vector<std::filesystem::path>& codeFolders) {
    LocaleCheckReport report;
    auto problem = [&report](std::string text) { report.problems.push_back(std::move(text)); };
    if (!Engine::Files::IsFolder(contentFolder)) {
        report.failure = contentFolder.generic_string() + " is not a folder";
        return report;
    }
    const std::filesystem::path root = contentFolder / std::string(LocalizationManager::LocalizationPath);
    if (!Engine::Files::IsFolder(root)) {
        report.failure = root.generic_string() + " is not a folder";
        return report;
    }

    // Keys used by content, recorded while the folder loads as the game loads it.
    std::set<std::string> usedTexts;
    std::set<std::string> usedImages;
    std::map<std::string, std::string> firstUse;  // key -> where it is used first
    {
        // The recorder must exist before the content loads. The load's own result is dropped
        // because this check needs the recorded keys alone.
        LocalizationKeyRecorder recorder;
        (void)Engine::ContentValidator::Validate(contentFolder);
        for (const RecordedLocalizationKey& used : recorder.Keys()) {
            auto& set = used.kind == RecordedLocalizationKey::Kind::Text ? usedTexts : usedImages;
            set.insert(used.key);
            // try_emplace keeps the first place found. Content is gathered before code, so a key
            // used by both is reported with its content location.
            firstUse.try_emplace(used.key, used.file + ": " + used.pointer);
        }
    }
    // A name used both as text and as picture counts twice here, but once in the code count, which
    // uses a single set.
    report.contentKeys = usedTexts.size() + usedImages.size();

    // Keys used by code.
    std::set<std::string> codeKeys;
    for (const std::filesystem::path& folder : codeFolders) {
        for (const std::string_view suffix : {".h", ".cpp"}) {
            auto files = Engine::Files::ListFilesRecursive(folder, suffix);
            // A folder that cannot be listed, like a file that cannot be read, is skipped without
            // a problem entry.
            if (!files) continue;
            for (const std::filesystem::path& file : files.Value()) {
                auto text = Engine::Files::ReadText(file);
                if (!text) continue;
                const CodeKeys keys = ScanSource(text.Value());
                for (const std::string& key : keys.texts) {
                    usedTexts.insert(key);
                    codeKeys.insert(key);
                    firstUse.try_emplace(key, file.generic_string());
                }
                for (const std::string& key : keys.images) {
                    usedImages.insert(key);
                    codeKeys.insert(key);
                    firstUse.try_emplace(key, file.generic_string());
                }
            }
        }
    }
    report.codeKeys = codeKeys.size();

    // Every table.
    std::vector<Table> tables;
    std::vector<std::filesystem::path> languageFolders;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (entry.is_directory()) languageFolders.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the order of the report stable.
    std::sort(languageFolders.begin(), languageFolders.end());
    const Table* reference = nullptr;
    for (const std::filesystem::path& folder : languageFolders) {
        const std::string name = folder.filename().string();
        // The default folder is exempt because its table belongs to no particular language. A
        // rejected folder is not read and does not count as a table.
        if (name != LocalizationManager::kDefaultFolder && !ParseLanguageName(name)) {
            problem(folder.generic_string() + ": the folder names no language");
            continue;
        }
        const std::filesystem::path file = folder / std::string(LocalizationManager::kTableFileName);
        auto text = Engine::Files::ReadText(file);
        if (!text) {
            problem(file.generic_string() + ": cannot be read");
            continue;
        }
        Table table{name, file, LocaleTableReader::Parse(text.Value()), PictureNames(folder)};
        for (const std::string& message : table.table.messages) problem(file.generic_string() + ": " + message);
        // Duplicates are reported, but the table still takes part in the later checks.
        if (!table.table.duplicates.empty()) {
            problem(file.generic_string() + ": " + LocaleTableReader::DuplicatesMessage(table.table));
        }
        tables.push_back(std::move(table));
    }
    // The pointer is taken after the vector is complete, since a push_back could move the tables
    // and leave it dangling.
    for (const Table& table : tables) {
        if (table.language == kReference) reference = &table;
    }
    // The remaining checks all need the English table. Problems found so far stay in the report,
    // but Run prints just the failure.
    if (reference == nullptr) {
        report.failure =
            (root / std::string(kReference) / std::string(LocalizationManager::kTableFileName)).generic_string() +
            ": the reference table is missing or unreadable";
        return report;
    }
    report.languages = tables.size();
    report.keys = reference->table.keys.size();
    report.images = reference->images.size();

    // Unused entries are looked for in the reference alone; extra keys in other tables are caught
    // further down.
    for (const std::string& key : reference->table.keys) {
        if (!usedTexts.contains(key))
            problem(reference->file.generic_string() + ": key " + Quoted(key) + " is not used");
    }
    for (const std::string& name : reference->images) {
        if (!usedImages.contains(name))
            problem(reference->file.parent_path().generic_string() + ": picture " + Quoted(name) + " is not used");
    }
    for (const Table& table : tables) {
        const std::string where = table.file.generic_string();
        for (const std::string& key : usedTexts) {
            // The reference is tested too, so a used key absent everywhere is reported once per
            // table.
            if (!table.table.strings.contains(key)) {
                problem(where + ": key " + Quoted(key) + " is missing (used by " + firstUse[key] + ")");
            }
        }
        for (const std::string& name : usedImages) {
            if (!table.images.contains(name)) {
                problem(table.file.parent_path().generic_string() + ": picture " + Quoted(name) +
                        " is missing (used by " + firstUse[name] + ")");
            }
        }
        for (const std::string& key : table.table.keys) {
            const std::string& text = table.table.strings.at(key);
            // Without an English text there is nothing to compare, and the lookup with at() below
            // would throw, so this key's other checks are skipped.
            if (&table != reference && !reference->table.strings.contains(key)) {
                problem(where + ": key " + Quoted(key) + " is not in the English table");
                continue;
            }
            if (std::string tags = RichTextProblem(text); !tags.empty()) {
                problem(where + ": key " + Quoted(key) + ": " + tags);
            }
            // The reference has its tags checked above but is not compared with itself.
            if (&table == reference) continue;
            const auto expected = Placeholders(reference->table.strings.at(key));
            const auto found = Placeholders(text);
            // If English has "{0} of {1}" and the translation has just "{0}", the message says
            // placeholders {0} differ from English {0} {1}.
            if (expected != found) {
                problem(where + ": key " + Quoted(key) + ": placeholders " + Join(found) + " differ from English " +
                        Join(expected));
            }
        }
    }
    return report;
}

// Returns 2 when the check could not be completed, 1 when it found problems and 0 when it found
// none.
int LocaleChecker::Run(const std::filesystem::path& contentFolder,
                       const std::vector<std::filesystem::path>& codeFolders, std::ostream& out) {
    const LocaleCheckReport report = Check(contentFolder, codeFolders);
    if (!report.failure.empty()) {
        out << "locale check: " << report.failure << '\n';
        return 2;
    }
    for (const std::string& line : report.problems) out << line << '\n';
    out << (report.problems.empty() ? "Locale tables are clean: " : "Locale tables have problems: ")
        << report.problems.size() << " problems in " << report.languages << " tables, " << report.keys << " keys and "
        << report.images << " pictures (" << report.contentKeys << " keys used by content, " << report.codeKeys
        << " by code)\n";
    return report.problems.empty() ? 0 : 1;
}

}  // namespace Tessel
