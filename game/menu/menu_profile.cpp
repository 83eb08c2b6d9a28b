// MenuProfile: save points, volume, cursor and display follow-ups, and the new-player name rules.
#include "game/menu/menu_profile.h"

#include <cstdint>

#include "engine/runtime/runtime.h"
#include "engine/window/display.h"
#include "framework/audio/audio_manager.h"
#include "framework/profile/profile_file_name.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/cursor_manager.h"
#include "game/profile/velora_player_profile.h"
#include "game/shell/screensize_manager.h"

namespace Velora {

// Connects the menu windows with the active profile and checks new player names. The manager and
// profile lookups come first, and the save point, volume and display follow-ups build on them. The
// rest is text work: a small UTF-8 decoder, an encoder and a case table, which FoldLetterCase
// combines so that IsAcceptableNewPlayerName can compare names without regard to case.
Tessel::ProfileManager* MenuProfileManager() {
    // Tested before Instance(), which makes the manager on first use and so must not be reached
    // outside a running application.
    if (Engine::Runtime::TryCurrent() == nullptr) return nullptr;
    return Tessel::ProfileManager::Instance();
}

VeloraPlayerProfile* ActiveMenuProfile() {
    Tessel::ProfileManager* manager = MenuProfileManager();
    return manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
}

// Pointers taken from ActiveMenuProfile before this call must not be used after it, because
// re-selecting replaces the profile object.
void MenuSavePoint() {
    Tessel::ProfileManager* manager = MenuProfileManager();
    if (manager == nullptr || manager->GetActiveProfile<VeloraPlayerProfile>() == nullptr) return;
    manager->SetActiveProfile<VeloraPlayerProfile>(manager->ActiveFileName());
}

void ApplyProfileVolumes() {
    const VeloraPlayerProfile* profile = ActiveMenuProfile();
    Tessel::AudioManager* audio = Tessel::AudioManager::InstalledInstance();
    if (profile == nullptr || audio == nullptr) return;
    audio->SetSoundVolume(profile->SoundVolume());
    audio->SetMusicVolume(profile->MusicVolume());
}

void RefreshProfileCursor() {
    if (CursorManager* cursors = CursorManager::InstalledInstance()) cursors->UpdateSystemCursor();
}

void ReapplyDisplayMode() {
    // The start scene's manager applies it when it runs; a scene opened on its own applies it here. (Making the
    // manager here would start its hand-over to the splash scene.)
    if (ScreensizeManager* screen = ScreensizeManager::InstalledInstance()) {
        screen->CheckScreenSize();
        return;
    }
    const VeloraPlayerProfile* profile = ActiveMenuProfile();
    if (profile != nullptr) Engine::Display::SetFullScreen(profile->Fullscreen());
}

bool TutorialHintsOn(const VeloraPlayerProfile& profile) {
    return profile.GetPersistentResourceCount(std::string(kTutorialKey)) > 0.0f;
}

// Searches only the source text, never the output, so a name that itself contains the placeholder
// is inserted as it is and cannot cause an endless loop.
std::string ReplacePlayerName(std::string_view text, std::string_view name) {
    static constexpr std::string_view kPlaceholder = "%PLAYER_NAME%";
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(kPlaceholder, from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(from, at - from));
        out.append(name);
        // For "Hi %PLAYER_NAME%!" and "Ann", `at` is 3 and `from` becomes 16, so the tail "!"
        // completes "Hi Ann!".
        from = at + kPlaceholder.size();
    }
    out.append(text.substr(from));
    return out;
}

namespace {

// The lower-case partner of an upper-case code point of the covered scripts, else the code point itself.
char32_t LowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // Latin-1: À..Þ except ×.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // Latin Extended-A: upper/lower pairs, even/odd in two runs, odd/even in the third; İ and ı stand alone.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        // The even code point is the capital: U+0100 becomes U+0101, while U+0101 is already lower
        // case and stays.
        return (c % 2 == 0) ? c + 1 : c;
    }
    // Here the odd code point is the capital: U+0139 becomes U+013A.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    // The lower-case partner of Ÿ lies back in Latin-1, so no pair rule reaches it.
    if (c == 0x178) return 0xFF;
    // Greek capitals (Ά..Ώ and Α..Ω, without the unassigned U+03A2).
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c == 0x386) return 0x3AC;
    // The accented Greek capitals have irregular distances to their partners: U+0388 + 37 is
    // U+03AD here, and U+038E + 63 is U+03CD below.
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    // Cyrillic: Ѐ..Џ, А..Я, and the paired letters Ѡ..ҁ and Ҋ..ӿ.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // U+0482 to U+0489 are left out because they are a sign and combining marks without case;
    // U+04C1 to U+04CE pair the other way round and follow below.
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x4C1 && c <= 0x4CE) return (c % 2 == 1) ? c + 1 : c;
    return c;
}

// Decodes one well-formed UTF-8 sequence at `text[at]`; 0 bytes when it is not one.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Read without a bounds check, so `at` must be below text.size(); the loops that call this
    // guarantee it.
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    // The high bits of the lead byte give the length and its low bits start the value. For 0xC3
    // 0x89 the length is 2 and the value starts at 3; the loop then makes (3 << 6) | 9 = 0xC9,
    // which is É.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a sequence.
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a sequence that is cut
    // short.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. It rejects overlong
    // forms such as 0xC0 0x80, which decodes to 0 although two bytes start at 0x80. Surrogates and
    // values above U+10FFFF are refused as well.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    out = value;
    return length;
}

// The inverse of DecodeUtf8 for the code points it accepts, in the shortest form: 0xE9 gives 0xC0
// | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Empty text is blank because the loop never runs. A byte that does not decode counts as content,
// so a malformed name is left to the caller's next check.
bool IsBlank(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text, at, c);
        if (length == 0) return false;
        const bool space = c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
                           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
                           c == 0x3000;
        if (!space) return false;
        at += length;
    }
    return true;
}

}  // namespace

std::string FoldLetterCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text, at, c);
        // Copies one byte and retries at the next, so malformed input still advances and keeps its
        // bytes.
        if (length == 0) {
            out.push_back(text[at]);
            ++at;
            continue;
        }
        AppendUtf8(out, LowerOf(c));
        at += length;
    }
    return out;
}

bool IsAcceptableNewPlayerName(std::string_view name, const std::vector<std::string>& existingNames) {
    if (IsBlank(name) || !Tessel::IsSafePlayerName(name)) return false;
    const std::string folded = FoldLetterCase(name);
    for (const std::string& existing : existingNames) {
        // Both sides are folded, so "ÉVA" is refused when "éva" exists, whichever of them was
        // there first.
        if (FoldLetterCase(existing) == folded) return false;
    }
    return true;
}

}  // namespace Velora
