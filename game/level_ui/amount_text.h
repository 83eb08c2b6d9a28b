// Rich-text pieces of the level interface: amounts, resource icons and colour tags as the tooltip and the
// resource displays write them.
#pragma once

#include <string>
#include <string_view>

namespace Tessel {
class Resource;
}  // namespace Tessel

namespace Velora {

// An amount in its shortest general form: whole numbers as decimal integers ("3", "12", "-5"), others with the
// fewest digits that read back as the same float ("2.5", "7.5", "0.1"). Negative zero shows as "0".
[[nodiscard]] std::string FormatAmount(float amount);

// The sprite name of a resource's icon: its asset name, with "B" appended for a worker kind when `bonusLevel`.
// Empty for no resource.
[[nodiscard]] std::string IconSpriteName(const Tessel::Resource* resource, bool bonusLevel);

// "<sprite=\"NAME\" index=0>"
[[nodiscard]] std::string IconTag(std::string_view spriteName);
// "<sprite=\"NAME\" index=0><color=#COLOR>AMOUNT</color>"
[[nodiscard]] std::string IconWithAmount(std::string_view spriteName, std::string_view color, std::string_view amount);

// Every two-character sequence backslash, n replaced by a line break.
[[nodiscard]] std::string ExpandLineBreaks(std::string text);
// `text` without white space at both ends.
[[nodiscard]] std::string TrimWhiteSpace(std::string_view text);

}  // namespace Velora
