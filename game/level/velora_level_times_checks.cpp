// Content checks of the times a level is scored against: a developer time and star times that fall in order.
#include <cmath>
#include <string>

#include "engine/content/content_checks.h"
#include "game/level/velora_level_config.h"

namespace Velora {

namespace {

std::string Seconds(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + " s";
}

void CheckTime(float value, const char* field, const char* what, Engine::ContentLoadContext& context) {
    if (std::isfinite(value) && value > 0.0f) return;
    Engine::LoadContext::Scope scope(context, field);
    context.Error(std::string("a level needs a ") + what + " above 0 s (found " + Seconds(value) + ")");
}

// Faster is better: under the developer time a play earns five stars, then three, two and one star up to each
// time. Stars are only counted right when the times rise in that order.
void CheckVeloraLevelTimes(const VeloraLevelConfig& config, Engine::ContentLoadContext& context) {
    CheckTime(config.DeveloperTime(), "_developerTime", "developer time", context);
    CheckTime(config.ThreeStarsTime(), "_threeStarsTime", "three-star time", context);
    CheckTime(config.TwoStarsTime(), "_twoStarsTime", "two-star time", context);
    CheckTime(config.OneStarTime(), "_oneStarTime", "one-star time", context);
    if (!(config.ThreeStarsTime() < config.TwoStarsTime())) {
        Engine::LoadContext::Scope scope(context, "_twoStarsTime");
        context.Error("the two-star time (" + Seconds(config.TwoStarsTime()) +
                      ") must be longer than the three-star "
                      "time (" +
                      Seconds(config.ThreeStarsTime()) + ")");
    }
    if (!(config.TwoStarsTime() < config.OneStarTime())) {
        Engine::LoadContext::Scope scope(context, "_oneStarTime");
        context.Error("the one-star time (" + Seconds(config.OneStarTime()) +
                      ") must be longer than the two-star "
                      "time (" +
                      Seconds(config.TwoStarsTime()) + ")");
    }
    if (config.DeveloperTime() > 0.0f && !(config.DeveloperTime() < config.ThreeStarsTime())) {
        Engine::LoadContext::Scope scope(context, "_developerTime");
        context.Warning("the developer time (" + Seconds(config.DeveloperTime()) +
                        ") is not shorter than the three-star time (" + Seconds(config.ThreeStarsTime()) +
                        "): plays between them earn five stars but not three");
    }
}

const Engine::ContentCheckRegistration kVeloraLevelTimesCheck{&CheckVeloraLevelTimes};

}  // namespace

}  // namespace Velora
