// Rich-text pieces: amount formatting, icon tags and text clean-up.
#include "game/level_ui/amount_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include "framework/economy/resource.h"
#include "framework/economy/worker_resource.h"

namespace Velora {

// Builds the strings that rich text needs from amounts, resources and raw text. An amount from
// FormatAmount and a name from IconSpriteName fit the parameters of IconWithAmount, which puts a
// coloured amount behind the tag from IconTag. The functions keep no state, and names, colours and
// amounts go into the tags unescaped.
std::string FormatAmount(float amount) {
    if (amount == 0.0f) return "0";
    std::array<char, 64> buffer{};
    // Whole numbers print as integers (a float above 2^24 always is one); fixed notation keeps small
    // fractions readable ("0.0001", not "1e-04").
    const bool whole = std::isfinite(amount) && std::trunc(amount) == amount && std::fabs(amount) < 9.0e18f;
    // The 9.0e18 bound keeps the cast within long long, which ends near 9.22e18. So 3.0 is cast
    // and gives "3", while 2.5 takes the fixed form and gives "2.5".
    const std::to_chars_result result =
        whole ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<long long>(amount))
              : std::to_chars(buffer.data(), buffer.data() + buffer.size(), amount, std::chars_format::fixed);
    if (result.ec != std::errc{}) return std::isnan(amount) ? "NaN" : (amount < 0 ? "-Infinity" : "Infinity");
    return std::string(buffer.data(), result.ptr);
}

std::string IconSpriteName(const Tessel::Resource* resource, bool bonusLevel) {
    if (resource == nullptr) return {};
    std::string name = resource->Name();
    if (bonusLevel && dynamic_cast<const Tessel::WorkerResource*>(resource) != nullptr) name += 'B';
    return name;
}

std::string IconTag(std::string_view spriteName) {
    std::string tag = "<sprite=\"";
    tag.append(spriteName);
    tag += "\" index=0>";
    return tag;
}

std::string IconWithAmount(std::string_view spriteName, std::string_view color, std::string_view amount) {
    std::string text = IconTag(spriteName);
    text += "<color=#";
    text.append(color);
    text += '>';
    text.append(amount);
    text += "</color>";
    return text;
}

std::string ExpandLineBreaks(std::string text) {
    std::size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        // Steps past the break just written, which is one character where two stood.
        ++at;
    }
    return text;
}

std::string TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view kWhite = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(kWhite);
    // Empty or all-white text must leave here, since substr throws when it starts at npos.
    // Otherwise "  ab " has first 2 and last 3, giving length 2.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhite);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace Velora
