// Background: the level's background picture as the lowest-priority receiver of the level's pointer events.
#pragma once

#include <cstdint>

#include "engine/object/behaviour.h"
#include "framework/level/i_on_level_mouse_handler.h"

namespace Tessel {

// When enabled it makes sure its object has a polygon collider (adding one, shaped like the object's
// sprite, when missing) and marks it as a trigger, so point queries hit it without any physics contact.
class Background : public Engine::Behaviour, public IOnLevelMouseHandler {
    VELORA_CLASS(Background, Engine::Behaviour)

public:
    static constexpr std::int32_t kMouseHandlerPriority = 0;

    void OnEnable() override;
    [[nodiscard]] std::int32_t GetMouseHandlerPriority() const override { return kMouseHandlerPriority; }
};

}  // namespace Tessel
