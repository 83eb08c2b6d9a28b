// AnimatorStateInfo: what an animator reports about the current state of one of its layers.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

struct AnimatorStateInfo {
    // The state's name; empty when the layer has no state (no controller, or a layer without states).
    std::string name;
    // Seconds one pass of the state takes: its clip's length divided by the state's speed (the clip's
    // length when the speed is 0). 0 for a state without a clip.
    float length = 0.0f;
    // Whether the state loops (its clip's loop flag unless the state overrides it).
    bool loop = false;
    // Passes played since the state began: 0 at the start, 1 at the end of the first pass, above 1 for
    // later passes of a looping state and after the end of a state that does not loop. A state of length 0
    // reports 1 once it has been evaluated.
    float normalizedTime = 0.0f;
    // The state's speed (authored speed times its speed parameter, if any).
    float speed = 1.0f;

    [[nodiscard]] bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace Engine
