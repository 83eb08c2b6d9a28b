// Language names, parsing and the operating system's locale mapping.
#include "framework/localization/language.h"

#include <array>
#include <utility>

namespace Tessel {

namespace {

// ISO 639 codes (and the old codes some systems still report) of the languages that are not Chinese.
constexpr std::array<std::pair<std::string_view, Language>, 46> kCodes{{
    {"af", Language::Afrikaans},     {"ar", Language::Arabic},        {"eu", Language::Basque},
    {"be", Language::Belarusian},    {"bg", Language::Bulgarian},     {"ca", Language::Catalan},
    {"cs", Language::Czech},         {"da", Language::Danish},        {"nl", Language::Dutch},
    {"en", Language::English},       {"et", Language::Estonian},      {"fo", Language::Faroese},
    {"fi", Language::Finnish},       {"fr", Language::French},        {"de", Language::German},
    {"el", Language::Greek},         {"he", Language::Hebrew},        {"iw", Language::Hebrew},
    {"hu", Language::Hungarian},     {"is", Language::Icelandic},     {"id", Language::Indonesian},
    {"in", Language::Indonesian},    {"it", Language::Italian},       {"ja", Language::Japanese},
    {"ko", Language::Korean},        {"lv", Language::Latvian},       {"lt", Language::Lithuanian},
    {"no", Language::Norwegian},     {"nb", Language::Norwegian},     {"nn", Language::Norwegian},
    {"pl", Language::Polish},        {"pt", Language::Portuguese},    {"ro", Language::Romanian},
    {"ru", Language::Russian},       {"sr", Language::SerboCroatian}, {"hr", Language::SerboCroatian},
    {"bs", Language::SerboCroatian}, {"sh", Language::SerboCroatian}, {"sk", Language::Slovak},
    {"sl", Language::Slovenian},     {"es", Language::Spanish},       {"sv", Language::Swedish},
    {"th", Language::Thai},          {"tr", Language::Turkish},       {"uk", Language::Ukrainian},
    {"vi", Language::Vietnamese},
}};

// Chooses the Chinese variant from the script first and the region second, so a tag with script
// Hant and region CN gives ChineseTraditional.
Language ChineseFromTag(const Engine::LanguageTag& tag) {
    if (tag.script == "Hant") return Language::ChineseTraditional;
    if (tag.script == "Hans") return Language::ChineseSimplified;
    // Reached when the script is neither Hant nor Hans, so the region is the remaining hint.
    if (tag.region == "TW" || tag.region == "HK" || tag.region == "MO") return Language::ChineseTraditional;
    if (tag.region == "CN" || tag.region == "SG") return Language::ChineseSimplified;
    // Plain "zh", or a region not listed above, stays the general Chinese.
    return Language::Chinese;
}

}  // namespace

// An empty name from the member table means the value is not in the enumeration, for example 99.
std::string_view LanguageName(Language language) {
    const std::string_view name = VeloraEnumMembers(language).NameOf(language);
    return name.empty() ? std::string_view("Unknown") : name;
}

// "Unknown" is itself a member name, so it parses to Language::Unknown and not to an empty result.
std::optional<Language> ParseLanguageName(std::string_view name) { return VeloraEnumMembers(Language{}).Find(name); }

Language LanguageFromTag(const Engine::LanguageTag& tag) {
    // Chinese is handled before the table, which has no "zh" entry because the language code alone
    // cannot choose a variant.
    if (tag.language == "zh") return ChineseFromTag(tag);
    for (const auto& [code, language] : kCodes) {
        // The comparison is exact and the codes are lower case. Several codes may share a
        // language: "iw" and "he" both give Hebrew.
        if (code == tag.language) return language;
    }
    // An empty language code ends here too, since no table entry is empty.
    return Language::Unknown;
}

}  // namespace Tessel
