// LevelTimeView: picking the time and formatting it.
#include "game/level_ui/level_time_view.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "game/level_ui/level_end_flow.h"

namespace Velora {

// Each enable picks one time, cuts it to whole seconds, stores that number and writes it as text.
// Nothing refreshes the label while it stays enabled, so a changed type, configuration or label
// shows at the next enable.
VELORA_REGISTER_CLASS(LevelTimeView)

void LevelTimeView::DeclareFields(Engine::Fields<LevelTimeView>& f) {
    f.Add("timeType", &LevelTimeView::timeType)
        .Add("levelConfig", &LevelTimeView::levelConfig)
        .Add("textLabel", &LevelTimeView::textLabel);
}

namespace {

// Whole seconds towards zero, saturated into the 32-bit range (NaN gives 0).
std::int32_t WholeSeconds(float seconds) {
    // NaN has to go first: clamp would pass it through, and converting it to an integer is
    // undefined.
    if (std::isnan(seconds)) return 0;
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    // The bound is a float on purpose: 2147483647 rounds up to 2^31 as a float, which no longer
    // fits the result.
    return static_cast<std::int32_t>(std::clamp(seconds, -kMax, kMax));
}

// Pads but never cuts: 5 gives "05" and 125 gives "125".
std::string TwoDigits(std::int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string LevelTimeView::IntToStringTime(std::int32_t seconds) {
    // Division and remainder keep the sign, so -65 would otherwise split into -1 and -5.
    if (seconds < 0) seconds = 0;
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

void LevelTimeView::OnEnable() {
    Engine::Text* label = textLabel ? textLabel.Get() : GetGameObject().GetComponent<Engine::Text>();
    const VeloraLevelConfig* config = levelConfig ? levelConfig.Get() : LevelEndFlow::RunningLevelConfig();
    // The configuration is required even for Current, which does not read it.
    if (label == nullptr || config == nullptr) {
        Engine::Log::Error("Smth is null in LevelTimeView", this);
        return;
    }
    float seconds = 0.0f;
    switch (timeType) {
        case TimeType::Current:
            seconds = LevelEndFlow::CurrentLevelTime();
            break;
        case TimeType::OneStar:
            seconds = config->OneStarTime();
            break;
        case TimeType::TwoStar:
            seconds = config->TwoStarsTime();
            break;
        case TimeType::ThreeStar:
            seconds = config->ThreeStarsTime();
            break;
        case TimeType::FourStar:
            seconds = config->FourStarsTime();
            break;
        case TimeType::DevTime:
            seconds = config->DeveloperTime();
            break;
    }
    // Keeps the sign that the text drops: -4.5 is stored as -4 while the label reads "00:00".
    intTime = WholeSeconds(seconds);
    label->SetText(IntToStringTime(intTime));
}

}  // namespace Velora
