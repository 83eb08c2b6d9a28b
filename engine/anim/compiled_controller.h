// CompiledController: an AnimatorController resolved for running — names turned into indices, problems found once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_parameter_id.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/object/ref.h"

namespace Engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct CompiledController {
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatDefault = 0.0f;
        std::int32_t intDefault = 0;
        bool boolDefault = false;
        AnimatorParameterId id;
    };
    struct Condition {
        int parameter = -1;
        AnimatorConditionMode mode = AnimatorConditionMode::True;
        float threshold = 0.0f;
    };
    struct Transition {
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        // False when a condition or the target could not be resolved: the transition is never taken.
        bool usable = true;
    };
    struct Direction {
        float angle = 0.0f;
        Ref<AnimationClip> clip;
    };
    struct State {
        std::string name;
        Ref<AnimationClip> clip;
        float speed = 1.0f;
        int speedParameter = -1;
        // -1: the clip's loop flag; 0: never loops; 1: always loops.
        int loopOverride = -1;
        int directionX = -1;
        int directionY = -1;
        std::vector<Direction> directions;
        std::vector<Transition> transitions;
        // The authored behaviours; each animator copies them when it binds.
        std::vector<Ref<StateMachineBehaviour>> behaviours;
    };
    struct Layer {
        std::string name;
        float weight = 1.0f;
        int defaultState = -1;
        std::vector<State> states;
        std::vector<Transition> anyState;
        std::map<std::string, int, std::less<>> stateIndex;
    };

    std::vector<Parameter> parameters;
    std::map<std::string, int, std::less<>> parameterIndex;
    std::vector<Layer> layers;

    // Resolves `controller`, logging every problem with the controller as context.
    [[nodiscard]] static CompiledController Compile(const AnimatorController& controller);

    // -1 when there is none.
    [[nodiscard]] int FindParameter(std::string_view name) const;
    [[nodiscard]] int FindParameter(AnimatorParameterId id) const;
    [[nodiscard]] int FindState(int layer, std::string_view name) const;
};

}  // namespace Engine
