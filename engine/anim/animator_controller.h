// AnimatorController: an authored state machine — parameters, layers of named states with clips, transitions.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/asset/asset.h"
#include "engine/content/inline_object_codec.h"
#include "engine/object/ref.h"

namespace Engine {

struct CompiledController;

// How a condition compares its parameter, authored by name: "True" and "False" (bool parameters; "True" for
// triggers), "Greater" and "Less" (float and int parameters), "Equals" and "NotEquals" (int parameters).
enum class AnimatorConditionMode : std::uint8_t { True, False, Greater, Less, Equals, NotEquals };

template <>
struct FieldCodec<AnimatorConditionMode> {
    static std::string TypeName() { return "condition mode"; }
    static void Load(const nlohmann::json& in, AnimatorConditionMode& out, LoadContext& ctx);
    static void Copy(const AnimatorConditionMode& from, AnimatorConditionMode& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const AnimatorConditionMode& mode);
};
[[nodiscard]] std::string_view ConditionModeName(AnimatorConditionMode mode);

struct AnimatorCondition {
    std::string _parameter;
    AnimatorConditionMode _mode = AnimatorConditionMode::True;
    float _threshold = 0.0f;
    static void DeclareFields(Fields<AnimatorCondition>& f) {
        f.Add("_parameter", &AnimatorCondition::_parameter)
            .Add("_mode", &AnimatorCondition::_mode)
            .Add("_threshold", &AnimatorCondition::_threshold);
    }
};

// A move to the state `_to` (on the same layer), taken in the first evaluation in which every condition holds
// and, with `_hasExitTime`, the state's normalized time has reached `_exitTime`. Transitions are instant.
struct AnimatorTransition {
    std::string _to;
    std::vector<AnimatorCondition> _conditions;
    bool _hasExitTime = false;
    float _exitTime = 1.0f;
    static void DeclareFields(Fields<AnimatorTransition>& f) {
        f.Add("_to", &AnimatorTransition::_to)
            .Add("_conditions", &AnimatorTransition::_conditions)
            .Add("_hasExitTime", &AnimatorTransition::_hasExitTime)
            .Add("_exitTime", &AnimatorTransition::_exitTime);
    }
};

// One variant of a directional state: its clip plays while the direction vector points nearest to `_angle`
// (degrees, counter-clockwise from +x: 0 right, 90 up, 180 left, 270 down).
struct AnimatorDirection {
    float _angle = 0.0f;
    Ref<AnimationClip> _clip;
    static void DeclareFields(Fields<AnimatorDirection>& f) {
        f.Add("_angle", &AnimatorDirection::_angle).Add("_clip", &AnimatorDirection::_clip);
    }
};

// A named state. With `_directions`, the clip is chosen in every evaluation from the vector of the float
// parameters (`_directionXParameter`, `_directionYParameter`); a zero vector keeps the last choice (at first
// `_clip`, or the first direction without one); switching variants keeps the normalized time.
struct AnimatorState {
    std::string _name;
    Ref<AnimationClip> _clip;
    float _speed = 1.0f;
    // A float parameter multiplying `_speed`; empty for none.
    std::string _speedParameter;
    // With `_overrideLoop`, `_loop` replaces the clip's loop flag.
    bool _overrideLoop = false;
    bool _loop = false;
    std::string _directionXParameter;
    std::string _directionYParameter;
    std::vector<AnimatorDirection> _directions;
    // Checked in order after the layer's any-state transitions; the first that holds is taken.
    std::vector<AnimatorTransition> _transitions;
    std::vector<std::unique_ptr<StateMachineBehaviour>> _behaviours;

    static void DeclareFields(Fields<AnimatorState>& f) {
        f.Add("_name", &AnimatorState::_name)
            .Add("_clip", &AnimatorState::_clip)
            .Add("_speed", &AnimatorState::_speed)
            .Add("_speedParameter", &AnimatorState::_speedParameter)
            .Add("_overrideLoop", &AnimatorState::_overrideLoop)
            .Add("_loop", &AnimatorState::_loop)
            .Add("_directionXParameter", &AnimatorState::_directionXParameter)
            .Add("_directionYParameter", &AnimatorState::_directionYParameter)
            .Add("_directions", &AnimatorState::_directions)
            .Add("_transitions", &AnimatorState::_transitions)
            .Add("_behaviours", &AnimatorState::_behaviours);
    }
};

// A layer: its own current state, evaluated after the layers before it; its pose overrides theirs where both
// animate the same value. A layer of weight 0 runs its state machine but writes no pose.
struct AnimatorLayer {
    std::string _name;
    float _weight = 1.0f;
    // The state the layer starts in (and returns to on Rebind); empty for the first state.
    std::string _defaultState;
    std::vector<AnimatorState> _states;
    // Transitions from whatever state is current (never to the current state itself), checked first.
    std::vector<AnimatorTransition> _anyStateTransitions;

    static void DeclareFields(Fields<AnimatorLayer>& f) {
        f.Add("_name", &AnimatorLayer::_name)
            .Add("_weight", &AnimatorLayer::_weight)
            .Add("_defaultState", &AnimatorLayer::_defaultState)
            .Add("_states", &AnimatorLayer::_states)
            .Add("_anyStateTransitions", &AnimatorLayer::_anyStateTransitions);
    }
};

// A layer reads as a record whose state names are checked as it loads: states have unique, non-empty names,
// and `_defaultState` and every transition's `_to` name one of them.
template <>
struct FieldCodec<AnimatorLayer> {
    static const Fields<AnimatorLayer>& Table();
    static std::string TypeName() { return "layer"; }
    static void Load(const nlohmann::json& in, AnimatorLayer& out, LoadContext& ctx);
    static void Copy(const AnimatorLayer& from, AnimatorLayer& to, const CloneContext& ctx);
    static nlohmann::json Save(const AnimatorLayer& value);
};

class AnimatorController : public Asset {
    VELORA_CLASS(AnimatorController, Asset)

public:
    // Parameters by name, with their default values. A name may be used by one kind only.
    std::map<std::string, float> _floats;
    std::map<std::string, std::int32_t> _ints;
    std::map<std::string, bool> _bools;
    std::vector<std::string> _triggers;
    std::vector<AnimatorLayer> _layers;

    static void DeclareFields(Fields<AnimatorController>& f) {
        f.Add("_floats", &AnimatorController::_floats)
            .Add("_ints", &AnimatorController::_ints)
            .Add("_bools", &AnimatorController::_bools)
            .Add("_triggers", &AnimatorController::_triggers)
            .Add("_layers", &AnimatorController::_layers);
    }

    // The state machine in the form animators run, made on first use and shared by them; problems in it
    // (unknown parameters, conditions that do not fit their parameter) are logged once, then. Code that edits
    // the fields afterwards calls MarkChanged; animators pick the change up at their next Rebind.
    [[nodiscard]] std::shared_ptr<const CompiledController> Compiled() const;
    void MarkChanged() { _compiled.reset(); }

private:
    mutable std::shared_ptr<const CompiledController> _compiled;
};

}  // namespace Engine
