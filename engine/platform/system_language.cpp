// SystemLanguage: locale tags from the environment or from SDL's list of preferred locales.
#include "engine/platform/system_language.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include <SDL.h>

namespace Engine {
namespace {

// Finds the user's language by taking locale text from one source and splitting it into language,
// script and region. SystemLanguage asks VELORA_LANGUAGE first, then the POSIX variables or SDL's
// list, depending on the platform. The text goes through ParseLanguageTag, which checks parts with
// AllOf and normalizes their letter case with Cased. An empty language field signals that nothing
// usable was found, and the callers test it to decide whether to look further.
bool AllOf(std::string_view text, int (*test)(int)) {
    for (const char c : text) {
        // The character functions are undefined for negative values other than EOF, which a plain
        // char above 127 could produce.
        if (test(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// The first character follows one flag and the rest the other: "hANT" with true and false becomes
// "Hant". Digits pass through unchanged.
std::string Cased(std::string_view text, bool upperFirst, bool upperRest) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool upper = i == 0 ? upperFirst : upperRest;
        result += static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    return result;
}

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

#if !defined(_WIN32) && !defined(__APPLE__) && !defined(__ANDROID__)
// The POSIX precedence for message texts: LANGUAGE (a colon-separated list), LC_ALL, LC_MESSAGES, LANG.
LanguageTag FromPosixEnvironment() {
    if (auto list = Environment("LANGUAGE")) {
        std::string_view entries = *list;
        while (!entries.empty()) {
            const std::size_t colon = entries.find(':');
            LanguageTag tag = ParseLanguageTag(entries.substr(0, colon));
            // Entries without a language are skipped, so "C:de" gives German.
            if (!tag.language.empty()) {
                return tag;
            }
            entries = colon == std::string_view::npos ? std::string_view() : entries.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = Environment(name)) {
            // The first one set decides, even when it is "C": that means no particular language.
            return ParseLanguageTag(*value);
        }
    }
    return {};
}
#else
LanguageTag FromPreferredLocales() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    LanguageTag tag;
    if (locales != nullptr && locales[0].language != nullptr) {
        tag = ParseLanguageTag(locales[0].language);
        // The separate country field only fills a gap; a region already contained in the language
        // text is kept.
        if (locales[0].country != nullptr && tag.region.empty()) {
            tag.region = Cased(locales[0].country, true, true);
        }
    }
    SDL_free(locales);
    return tag;
}
#endif

}  // namespace

LanguageTag ParseLanguageTag(std::string_view text) {
    // Encoding and modifier of POSIX names ("de_DE.UTF-8@euro") carry no language information.
    text = text.substr(0, text.find_first_of(".@"));
    LanguageTag tag;
    bool first = true;
    while (!text.empty()) {
        const std::size_t separator = text.find_first_of("_-");
        const std::string_view part = text.substr(0, separator);
        // The rest is cut off before the part is examined, so the loop advances even when a part
        // is ignored.
        text = separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
        if (first) {
            // The language must come first and have two or three letters, which rejects both "C"
            // and "POSIX".
            if (part.size() < 2 || part.size() > 3 || !AllOf(part, std::isalpha)) {
                return {};
            }
            tag.language = Cased(part, false, false);
            first = false;
        } else if (part.size() == 4 && AllOf(part, std::isalpha) && tag.script.empty() && tag.region.empty()) {
            // A script counts only before a region: "sr-latn-rs" gives "sr", "Latn" and "RS".
            tag.script = Cased(part, true, false);
        } else if (((part.size() == 2 && AllOf(part, std::isalpha)) ||
                    (part.size() == 3 && AllOf(part, std::isdigit))) &&
                   tag.region.empty()) {
            // Two letters or three digits make a region, as in "es-419". Parts that fit no branch,
            // such as "1996" in "de-DE-1996", are passed over.
            tag.region = Cased(part, true, true);
        }
    }
    return tag;
}

LanguageTag SystemLanguage() {
    if (auto forced = Environment("VELORA_LANGUAGE")) {
        // A value that is set but yields no language still ends the search, with an empty tag.
        return ParseLanguageTag(*forced);
    }
#if !defined(_WIN32) && !defined(__APPLE__) && !defined(__ANDROID__)
    return FromPosixEnvironment();
#else
    LanguageTag tag = FromPreferredLocales();
    // The variables are a fallback for when SDL supplies no usable language.
    if (tag.language.empty()) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (auto value = Environment(name)) {
                return ParseLanguageTag(*value);
            }
        }
    }
    return tag;
#endif
}

}  // namespace Engine
