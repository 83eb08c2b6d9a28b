// Animator: plays an AnimatorController's state machine on its object and the objects below it.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_bindings.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_parameter_id.h"
#include "engine/anim/animator_state_info.h"
#include "engine/anim/compiled_controller.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace Engine {

class AnimationSystem;

// The AnimationSystem advances every active and enabled animator once per frame, in the animators' phase,
// by the scaled frame time times `_speed` (or the unscaled frame time with `_unscaledTime`). Nothing is
// evaluated in a frame whose time is 0, so pausing (time scale 0) stops animators entirely.
//
// One evaluation, per layer in order: a state made current since the last one is entered (OnStateExit of the
// state it replaced, then OnStateEnter); the state's time advances and the clip's events in between are sent
// (SendMessage on this object); the first transition that holds is taken (exit, enter, the new state starts
// at 0 and its events at 0 are sent); OnStateUpdate; then the state's clip is written at its time. Values a
// state's clip does not animate keep what they were last given.
//
// Play changes the current state at once: queries see the new state (at the given normalized time) right
// after the call; its hooks and events run in the next evaluation. Playing the current state again only
// moves its time (no exit or enter, and the events skipped over are not sent).
//
// Disabling the animator (or deactivating its object) only stops its evaluations: state, time and pose stay
// as they are and go on when it is enabled again (Rebind is the reset). The controller is read when the
// animator is first used, so fields loaded from content or copied by Instantiate need no extra step.
class Animator : public Component {
    VELORA_CLASS(Animator, Component)

public:
    Ref<AnimatorController> _controller;
    float _speed = 1.0f;
    bool _unscaledTime = false;

    static void DeclareFields(Fields<Animator>& f) {
        f.Add("_controller", &Animator::_controller)
            .Add("_speed", &Animator::_speed)
            .Add("_unscaledTime", &Animator::_unscaledTime);
    }

    Animator() = default;
    ~Animator() override;

    void OnEnable() override;
    void OnDisable() override;

    // ---- Controller ----
    [[nodiscard]] AnimatorController* GetController() const { return _controller.Get(); }
    // Replaces the controller (null for none): the default pose is put back and the new controller starts in
    // its default states with its parameters' defaults.
    void SetController(AnimatorController* controller);

    [[nodiscard]] float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // ---- States ----
    [[nodiscard]] int LayerCount();
    [[nodiscard]] std::string LayerName(int layer);
    // -1 when there is no layer of that name.
    [[nodiscard]] int LayerIndex(std::string_view name);
    [[nodiscard]] bool HasState(std::string_view stateName, int layer = 0);
    // Makes `stateName` current at `normalizedTime` on `layer`, or with layer -1 on every layer that has such a
    // state. False (with a warning) when there is none.
    bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // The current state of `layer` (an empty name when there is none).
    [[nodiscard]] AnimatorStateInfo GetCurrentStateInfo(int layer = 0);

    // ---- Parameters ----
    // Setting a parameter the controller does not have (or of another kind) does nothing; getting one gives
    // 0 / false.
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, std::int32_t value);
    void SetBool(std::string_view name, bool value);
    // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] float GetFloat(std::string_view name);
    [[nodiscard]] std::int32_t GetInt(std::string_view name);
    [[nodiscard]] bool GetBool(std::string_view name);
    [[nodiscard]] bool HasParameter(std::string_view name);

    // The same by id (AnimatorParameterId::Of(name), looked up once by the caller): for values set every
    // frame, without comparing names. An id behaves exactly as the name it was made from.
    [[nodiscard]] static AnimatorParameterId ParameterId(std::string_view name) {
        return AnimatorParameterId::Of(name);
    }
    void SetFloat(AnimatorParameterId id, float value);
    void SetInt(AnimatorParameterId id, std::int32_t value);
    void SetBool(AnimatorParameterId id, bool value);
    void SetTrigger(AnimatorParameterId id);
    void ResetTrigger(AnimatorParameterId id);
    [[nodiscard]] float GetFloat(AnimatorParameterId id);
    [[nodiscard]] std::int32_t GetInt(AnimatorParameterId id);
    [[nodiscard]] bool GetBool(AnimatorParameterId id);

    // Back to the default pose: every value the clips animated gets the value it had before this animator
    // first wrote it, and every layer returns to its default state at time 0 (entered again at the next
    // evaluation, without OnStateExit for the state left). Parameters keep their values. Track targets are
    // looked up again when next needed.
    void Rebind();

    // One evaluation of `deltaTime` seconds (times `_speed`); the AnimationSystem calls it every frame. 0 applies
    // the pose at the current time without advancing it.
    void Evaluate(float deltaTime);

    // This animator's copies of the state behaviours (state by state, layer by layer).
    template <class T>
    [[nodiscard]] T* GetBehaviour() {
        EnsureBound();
        for (auto& layer : _behaviours) {
            for (auto& state : layer) {
                for (auto& b : state) {
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetBehaviours() {
        EnsureBound();
        std::vector<T*> out;
        for (auto& layer : _behaviours) {
            for (auto& state : layer) {
                for (auto& b : state) {
                    if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
                }
            }
        }
        return out;
    }

private:
    friend class AnimationSystem;

    struct ParameterValue {
        float f = 0.0f;
        std::int32_t i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;
        // Seconds of clip time since the state began (never wrapped).
        double time = 0.0;
        bool entered = false;
        // A state that was entered and is replaced: it gets OnStateExit at the next entry, with the time and
        // variant it was left at.
        int exitPending = -1;
        double exitTime = 0.0;
        int exitVariant = -1;
        // Whether the events exactly at `time` are still due (a state that has just begun).
        bool eventsFromStart = true;
        bool evaluated = false;
        // The chosen directional variant (-1: the state's own clip).
        int variant = -1;
        // Changes whenever the state or its time is set from outside the evaluation's own steps.
        std::uint32_t serial = 0;
    };

    void EnsureBound();
    void Bind();
    void Unbind();
    [[nodiscard]] bool IsBound() const { return _graph != nullptr; }
    [[nodiscard]] const CompiledController::State* StateAt(int layer, int state) const;
    [[nodiscard]] const Ref<AnimationClip>& ClipOf(int layer, int state, int variant) const;
    [[nodiscard]] bool LoopOf(const CompiledController::State& state, const AnimationClip* clip) const;
    [[nodiscard]] float StateSpeed(const CompiledController::State& state) const;
    [[nodiscard]] AnimatorStateInfo InfoOf(int layer, int state, double time, int variant, bool evaluated) const;
    [[nodiscard]] static float LengthOf(const Ref<AnimationClip>& clip) { return clip ? clip->Length() : 0.0f; }
    void SetState(int layer, int state, float normalizedTime);
    void TransitionTo(int layer, int state);
    int ParameterOf(std::string_view name, AnimatorParameterType type);
    int ParameterOf(AnimatorParameterId id, AnimatorParameterType type);
    // `index` when the parameter there can be used as `type`, else -1.
    [[nodiscard]] int Fitting(int index, AnimatorParameterType type) const;
    // The parameter at `index` (-1: none, nothing happens).
    void WriteFloat(int index, float value);
    void WriteInt(int index, std::int32_t value);
    void WriteBool(int index, bool value);
    void WriteTrigger(int index, bool set);
    [[nodiscard]] float ReadFloat(int index) const;
    [[nodiscard]] std::int32_t ReadInt(int index) const;
    [[nodiscard]] bool ReadBool(int index) const;

    void EvaluateLayer(int layer, float deltaTime);
    // Runs pending OnStateExit / OnStateEnter hooks; false when this animator went away meanwhile.
    bool Enter(int layer);
    void ChooseVariant(int layer);
    void SendEvents(int layer, double from, double to, bool includeFrom);
    [[nodiscard]] const CompiledController::Transition* FindTransition(int layer);
    [[nodiscard]] bool Holds(int layer, const CompiledController::Transition& transition) const;
    enum class Hook : std::uint8_t { Enter, Update, Exit };
    // Calls one hook on the state's behaviours; false when this animator went away meanwhile.
    bool CallBehaviours(int layer, int state, Hook hook);

    std::shared_ptr<const CompiledController> _graph;
    Ref<AnimatorController> _boundController;
    std::vector<ParameterValue> _values;
    std::vector<LayerState> _layers;
    // [layer][state] -> this animator's behaviour copies.
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> _behaviours;
    AnimationBindings _bindings;
    std::set<std::string, std::less<>> _eventsWithoutReceiver;
    AnimationSystem* _system = nullptr;
    // Changes with every Bind and Unbind: a hook that rebinds (or unbinds) this animator ends the evaluation.
    std::uint32_t _generation = 0;
};

}  // namespace Engine
