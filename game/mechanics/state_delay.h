// StateDelay: one link of a timed state chain — a state and how long the object stays in it.
#pragma once

#include <string>
#include <string_view>

#include "engine/asset/field.h"

namespace Velora {

struct StateDelay {
    std::string State;
    // Seconds of game time; a link whose delay is not above 0 starts no wait.
    float Delay = 0.0f;

    static constexpr std::string_view kRecordName = "StateDelay";
    static void DeclareFields(Engine::Fields<StateDelay>& f) {
        f.Add("State", &StateDelay::State).Add("Delay", &StateDelay::Delay);
    }
};

}  // namespace Velora
