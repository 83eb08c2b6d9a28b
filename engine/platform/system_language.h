// SystemLanguage: the language the operating system's user interface is set to.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

// A locale tag split into its parts: "de_DE.UTF-8" gives {"de", "", "DE"}, "zh-Hant-TW" {"zh", "Hant", "TW"}.
// Parts that are absent are empty; an unknown language has an empty `language`.
struct LanguageTag {
    std::string language;  // ISO 639 code, lower case
    std::string script;    // ISO 15924 code, title case
    std::string region;    // ISO 3166 code or UN M.49 number, upper case

    friend bool operator==(const LanguageTag&, const LanguageTag&) = default;
};

// Splits a POSIX locale name ("pt_BR.UTF-8@euro") or a BCP 47 tag ("pt-BR"). "C", "POSIX" and text that
// does not start with a language code give an empty tag.
[[nodiscard]] LanguageTag ParseLanguageTag(std::string_view text);

// The user's preferred language. The environment variable VELORA_LANGUAGE, when set, wins (tests and
// tools use it). Then, on Linux and other POSIX desktops, LANGUAGE (its first entry), LC_ALL,
// LC_MESSAGES and LANG in that order; elsewhere the platform's list of preferred locales.
[[nodiscard]] LanguageTag SystemLanguage();

}  // namespace Engine
