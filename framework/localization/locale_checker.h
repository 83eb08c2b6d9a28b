// LocaleChecker: checks the language tables of a content folder against the keys that content and code use.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel {

// Where keys come from:
//   - content: every field declared as LocalizationKey (texts) or LocalizationImageName (pictures), found by
//     loading the content folder the way the game does (assets, templates and every scene);
//   - code: every string literal passed to TextKey(...) or ImageKey(...) in the .h and .cpp files of the code
//     folders (comments are skipped).
// The tables are <content>/Localization/<Language>/locale.csv, one per language folder, "Default" included;
// English is the reference.
//
// Problems: a folder that names no language; broken or duplicate table lines; a used text key missing from a
// table; a used picture missing from a language folder; a key of the English table that nothing uses; a key
// that only other tables have; a text whose rich-text tags (<b>…</b>, <color=#RRGGBB[AA]>…</color>,
// <sprite="name" index=n>) are malformed or unbalanced; a text whose placeholders ({0}, {1}, %NAME%) differ
// from the English text of the key.
struct LocaleCheckReport {
    std::vector<std::string> problems;
    // Bad input: no content folder, no locales folder, or no readable English table.
    std::string failure;
    std::size_t languages = 0;
    std::size_t keys = 0;
    std::size_t contentKeys = 0;
    std::size_t codeKeys = 0;
    std::size_t images = 0;

    [[nodiscard]] bool Clean() const { return failure.empty() && problems.empty(); }
};

class LocaleChecker {
public:
    LocaleChecker() = delete;

    [[nodiscard]] static LocaleCheckReport Check(const std::filesystem::path& contentFolder,
                                                 const std::vector<std::filesystem::path>& codeFolders);
    // What `velora-tool locale check` does: prints every problem on a line of its own, then a summary.
    // Returns 0 when clean, 1 when there are problems, 2 on bad input.
    static int Run(const std::filesystem::path& contentFolder, const std::vector<std::filesystem::path>& codeFolders,
                   std::ostream& out);

    // The keys of TextKey("...") (texts) and ImageKey("...") (pictures) literals in one source text, outside
    // comments.
    struct CodeKeys {
        std::set<std::string> texts;
        std::set<std::string> images;
    };
    [[nodiscard]] static CodeKeys ScanSource(std::string_view source);

    // What is wrong with the rich-text tags of `text`; empty when they are well-formed and balanced.
    [[nodiscard]] static std::string RichTextProblem(std::string_view text);
    // The placeholders of `text`: "{0}", "{1}", ... and "%NAME%" tokens, each once.
    [[nodiscard]] static std::set<std::string> Placeholders(std::string_view text);
};

}  // namespace Tessel
