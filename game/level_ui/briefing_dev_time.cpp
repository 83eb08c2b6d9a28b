// BriefingDevTime: the developer-time text.
#include "game/level_ui/briefing_dev_time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/object/game_object.h"
#include "framework/localization/localization_manager.h"
#include "game/level_ui/level_time_view.h"

namespace Velora {

// Turns a number of seconds into a localized label with the time in bold, and switches the line on
// when it is shown.
VELORA_REGISTER_CLASS(BriefingDevTime)

std::string BriefingDevTime::TimeText(float developerTime) const {
    // Whole seconds towards zero, kept in range (NaN gives 0).
    constexpr float kMax = 2147483520.0f;
    // Converting a float outside the int32 range is undefined, so the value is limited before the
    // cast; the bound is the largest float below 2^31. A time of 83.9 becomes 83.
    const float clamped = std::isnan(developerTime) ? 0.0f : std::clamp(developerTime, -kMax, kMax);
    const auto seconds = static_cast<std::int32_t>(clamped);
    return Tessel::LocalizationManager::GetString(key) + " <b>" + LevelTimeView::IntToStringTime(seconds) + "</b>";
}

void BriefingDevTime::Show(float developerTime) {
    if (text) text->SetText(TimeText(developerTime));
    GetGameObject().SetActive(true);
}

}  // namespace Velora
