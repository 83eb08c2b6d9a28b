// Language: the languages the game knows, with their English names (folder names and the remembered setting).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/asset/enum_members.h"
#include "engine/platform/system_language.h"

namespace Tessel {

// Authored data and the settings name languages by member name (authored data may also give the value);
// values are compared and must never be renumbered.
// Unknown stands for no particular language and selects the default table.
enum class Language : std::int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};
VELORA_ENUM_MEMBERS(Language, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
                    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
                    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
                    Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
                    ChineseSimplified, ChineseTraditional, Unknown)

// "German" for German; "Unknown" for any value outside the list.
[[nodiscard]] std::string_view LanguageName(Language language);
// The language whose name is exactly `name` (case-sensitive, as enumeration names are matched); none for
// anything else, numbers included.
[[nodiscard]] std::optional<Language> ParseLanguageName(std::string_view name);
// The language of an operating-system locale: "de" German, "zh-Hant" or "zh_TW" ChineseTraditional, "zh_CN"
// ChineseSimplified, plain "zh" Chinese, "nb"/"nn"/"no" Norwegian, "sr"/"hr"/"bs" SerboCroatian; Unknown for a
// language outside the list or an empty tag.
[[nodiscard]] Language LanguageFromTag(const Engine::LanguageTag& tag);

}  // namespace Tessel
