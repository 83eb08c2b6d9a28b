// MenuProfile: the active profile and the follow-ups of profile and option changes that the menu windows share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessel {
class ProfileManager;
}  // namespace Tessel

namespace Velora {

class VeloraPlayerProfile;

// The profile store key of the tutorial hints switch (on while above 0).
inline constexpr std::string_view kTutorialKey = "tutorial";

// The profile manager (made on first use); null only outside a running application.
[[nodiscard]] Tessel::ProfileManager* MenuProfileManager();
// The active game profile, fetched anew on every call (a save point replaces it); null when none is active.
[[nodiscard]] VeloraPlayerProfile* ActiveMenuProfile();
// A save point: the active profile re-selected under its own list name. Nothing without an active profile.
void MenuSavePoint();
// The running audio manager takes the active profile's sound and music volumes (nothing when none runs).
void ApplyProfileVolumes();
// The cursor manager re-reads the active profile's system-cursor choice (nothing when none is installed).
void RefreshProfileCursor();
// The display mode is applied again from the active profile (full screen or windowed), through the screen-size
// manager when one runs.
void ReapplyDisplayMode();
// Whether the profile's tutorial hints are on.
[[nodiscard]] bool TutorialHintsOn(const VeloraPlayerProfile& profile);

// `text` with every "%PLAYER_NAME%" replaced by `name`.
[[nodiscard]] std::string ReplacePlayerName(std::string_view text, std::string_view name);

// `text` with the letters of the scripts the game's languages use (Latin with its accented letters, Greek,
// Cyrillic) in lower case; other characters, and bytes that are not UTF-8, stay as they are.
[[nodiscard]] std::string FoldLetterCase(std::string_view text);
// Whether a new player may take `name`: not empty or white space only, a name that can name a profile file (no
// path separator, no character or device name a file system refuses), and equal to none of `existingNames`
// ignoring letter case.
[[nodiscard]] bool IsAcceptableNewPlayerName(std::string_view name, const std::vector<std::string>& existingNames);

}  // namespace Velora
