// LevelResourceLimitModifierComponent: raising and lowering the level's limits.
#include "framework/levelobject/level_resource_limit_modifier_component.h"

#include <cmath>
#include <limits>

#include "engine/log/log.h"
#include "framework/level/level.h"

namespace Tessel {

VELORA_REGISTER_CLASS(LevelResourceLimitModifierComponent)

std::int32_t LevelResourceLimitModifierComponent::LimitChange(float count) {
    // A float outside the integer range must not reach the conversion (undefined behaviour).
    if (std::isnan(count)) return 0;
    constexpr float kHighest = 2147483520.0f;  // the largest float below 2^31
    constexpr float kLowest = -2147483648.0f;
    if (count >= kHighest) return std::numeric_limits<std::int32_t>::max();
    if (count <= kLowest) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::trunc(count));
}

void LevelResourceLimitModifierComponent::DeactivateCurrentState() {
    if (CurrentState()->StateType() == LevelResourceLimitModifierComponentStateType::OnlyWhenActive) ApplyModifiers(-1);
}

void LevelResourceLimitModifierComponent::ApplyModifiers(std::int32_t sign) {
    Level* level = Level::Instance();
    if (level == nullptr) return;
    for (const ResourceValue& modifier : CurrentState()->ResourceLimitsModifiers()) {
        if (modifier.Resource() == nullptr) {
            Engine::Log::Error(
                "LevelResourceLimitModifierComponent: an entry without a resource on " + GetGameObject().Name(), this);
            continue;
        }
        const std::int32_t change = LimitChange(modifier.Count());
        // int32 min cannot be negated: take it back as max (one unit short, the level clamps anyway).
        const std::int32_t signedChange =
            sign > 0 ? change
                     : (change == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                           : -change);
        level->ModifyResourceLimit(modifier.Resource(), signedChange);
    }
}

}  // namespace Tessel
