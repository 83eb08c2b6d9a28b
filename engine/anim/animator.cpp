// The animator's state machine: binding to a controller, states and parameters, one evaluation per frame.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/animation_system.h"
#include "engine/content/inline_object_codec.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/message.h"
#include "engine/runtime/runtime.h"

namespace Engine {

// Runs a layered state machine over a controller's compiled graph and writes the result through
// `_bindings`. EnsureBound fills the values, layers and behaviour copies, indexed like the graph.
// SetState only records a change; Enter runs the exit and enter hooks later, during evaluation.
// EvaluateLayer then advances time, sends events, takes at most one transition, calls the update
// hooks and applies the clip. Hooks and events can destroy or rebind the animator, so a Ref to
// itself and `_generation` are checked after them, and a layer's `serial` shows whether its state
// was set meanwhile.
VELORA_REGISTER_CLASS(Animator)

namespace {

// Hooks may switch the state again; after this many rounds in one entry the rest waits for the next evaluation.
constexpr int kMaxEntryRounds = 8;

// Shortest way round the circle, 0 to 180: for 170 and -170 the difference is 340, so the result
// is 20.
float AngleDistance(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

}  // namespace

Animator::~Animator() {
    if (_system != nullptr) _system->Remove(*this);
}

void Animator::OnEnable() {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        // The first animator enabled in a run makes the run's animation system.
        AnimationSystem::Install(*runtime).Add(*this);
    }
}

void Animator::OnDisable() {
    if (_system != nullptr) _system->Remove(*this);
}

// ---- Binding --------------------------------------------------------------------------------------------------

void Animator::EnsureBound() {
    const bool controllerChanged = _controller.Get() != _boundController.Get();
    // If the bound controller was destroyed, both pointers can be null and look equal, so a lost
    // `_boundController` is tested as well.
    if (IsBound() && (controllerChanged || !_boundController)) {
        _bindings.RestoreDefaults();
        Unbind();
    }
    if (!IsBound() && _controller) Bind();
}

void Animator::Bind() {
    _boundController = _controller;
    _graph = _controller->Compiled();
    ++_generation;
    // One entry per graph parameter, in the same order, because states and transitions refer to
    // parameters by index. It must be filled before SetState, which reads direction values through
    // ChooseVariant.
    _values.clear();
    for (const CompiledController::Parameter& p : _graph->parameters) {
        ParameterValue v;
        v.f = p.floatDefault;
        v.i = p.intDefault;
        v.b = p.boolDefault;
        _values.push_back(v);
    }
    _layers.assign(_graph->layers.size(), LayerState{});
    _behaviours.clear();
    _behaviours.resize(_graph->layers.size());
    for (std::size_t l = 0; l < _graph->layers.size(); ++l) {
        const CompiledController::Layer& layer = _graph->layers[l];
        _behaviours[l].resize(layer.states.size());
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            for (const Ref<StateMachineBehaviour>& prototype : layer.states[s].behaviours) {
                if (!prototype) continue;
                // Each animator gets its own copies, so a behaviour's member data isn't shared
                // between animators that use the same controller.
                auto copy = detail::InlineObjectCodec<StateMachineBehaviour>::Copy(prototype.Get(), CloneContext{});
                if (copy) _behaviours[l][s].push_back(std::move(copy));
            }
        }
        SetState(static_cast<int>(l), layer.defaultState, 0.0f);
    }
}

void Animator::Unbind() {
    ++_generation;
    _graph.reset();
    _boundController.Reset();
    _values.clear();
    _layers.clear();
    _behaviours.clear();
    _bindings.Forget();
}

// Starts over even when given the controller already bound: states return to their defaults and
// parameters lose the values that were set. With null the animator ends up unbound.
void Animator::SetController(AnimatorController* controller) {
    if (IsBound()) {
        _bindings.RestoreDefaults();
        Unbind();
    }
    _controller = controller;
    EnsureBound();
}

void Animator::Rebind() {
    _bindings.RestoreDefaults();
    EnsureBound();
    if (!IsBound()) return;
    // With a different graph object the indices held here may no longer fit, so everything is
    // rebuilt and parameters return to their defaults. With the same graph, parameter values are
    // kept and only the layers restart.
    if (_graph != _boundController->Compiled()) {
        // The controller was edited: start over from it.
        Unbind();
        EnsureBound();
        return;
    }
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        // The serial carries on from its old value, so an evaluation in progress sees that the
        // state was set; a fresh count could repeat a number it has already read.
        const std::uint32_t serial = _layers[l].serial;
        _layers[l] = LayerState{};
        _layers[l].serial = serial;
        SetState(static_cast<int>(l), _graph->layers[l].defaultState, 0.0f);
    }
}

// ---- States ---------------------------------------------------------------------------------------------------

const CompiledController::State* Animator::StateAt(int layer, int state) const {
    if (!_graph || layer < 0 || static_cast<std::size_t>(layer) >= _graph->layers.size()) return nullptr;
    const auto& states = _graph->layers[static_cast<std::size_t>(layer)].states;
    if (state < 0 || static_cast<std::size_t>(state) >= states.size()) return nullptr;
    return &states[static_cast<std::size_t>(state)];
}

// A variant of -1, or one out of range, falls back to the state's own clip. The result can refer
// into the graph, so code that keeps using the clip while events run takes a copy of the Ref.
const Ref<AnimationClip>& Animator::ClipOf(int layer, int state, int variant) const {
    static const Ref<AnimationClip> kNone;
    const CompiledController::State* s = StateAt(layer, state);
    if (s == nullptr) return kNone;
    if (variant >= 0 && static_cast<std::size_t>(variant) < s->directions.size()) {
        return s->directions[static_cast<std::size_t>(variant)].clip;
    }
    return s->clip;
}

bool Animator::LoopOf(const CompiledController::State& state, const AnimationClip* clip) const {
    if (state.loopOverride >= 0) return state.loopOverride == 1;
    return clip != nullptr && clip->IsLooping();
}

// The result may be zero or negative: speed 2 with a parameter at -0.5 gives -1, which plays
// backwards. The animator's own `_speed` is not included.
float Animator::StateSpeed(const CompiledController::State& state) const {
    float speed = state.speed;
    if (state.speedParameter >= 0) speed *= _values[static_cast<std::size_t>(state.speedParameter)].f;
    return speed;
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time, int variant, bool evaluated) const {
    AnimatorStateInfo info;
    const CompiledController::State* s = StateAt(layer, state);
    if (s == nullptr) return info;
    const Ref<AnimationClip>& clip = ClipOf(layer, state, variant);
    const float length = LengthOf(clip);
    info.name = s->name;
    info.speed = StateSpeed(*s);
    // Seconds of play for one pass: a 2 s clip at speed -0.5 lasts 4 s. Speed 0 would divide by
    // zero, so it gives the plain length.
    info.length = info.speed != 0.0f ? length / std::fabs(info.speed) : length;
    info.loop = LoopOf(*s, clip.Get());
    // Not wrapped, so 3 s into a 2 s looping clip gives 1.5. Without a length the state counts as
    // finished once evaluated.
    info.normalizedTime = length > 0.0f ? static_cast<float>(time / length) : (evaluated ? 1.0f : 0.0f);
    return info;
}

void Animator::SetState(int layer, int state, float normalizedTime) {
    LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    ++ls.serial;
    if (state == ls.state && ls.entered) {
        // The current state again: only its time moves.
        ls.time = normalizedTime * LengthOf(ClipOf(layer, state, ls.variant));
        // Later events cover (from, to], so an event exactly at the new time doesn't fire.
        ls.eventsFromStart = false;
        return;
    }
    // Only an entered state owes an exit hook. If A is entered and B, then C, are set before the
    // next evaluation, the hooks are A's exit and C's enter; B gets none.
    if (ls.entered) {
        ls.exitPending = ls.state;
        ls.exitTime = ls.time;
        ls.exitVariant = ls.variant;
    }
    ls.state = state;
    ls.entered = false;
    ls.evaluated = false;
    ls.eventsFromStart = true;
    ls.variant = -1;
    // ChooseVariant rescales the time between clip lengths, so time is zeroed first and the
    // requested position is applied once the variant's clip is known.
    ls.time = 0.0;
    ChooseVariant(layer);
    ls.time = normalizedTime * LengthOf(ClipOf(layer, state, ls.variant));
}

void Animator::TransitionTo(int layer, int state) {
    LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    // Unlike Play, a transition to the current state leaves and enters it again.
    if (ls.state == state && ls.entered) {
        // With `entered` cleared, SetState takes its full path but no longer records the exit, so
        // it is recorded here.
        ls.entered = false;
        ls.exitPending = state;
        ls.exitTime = ls.time;
        ls.exitVariant = ls.variant;
    }
    SetState(layer, state, 0.0f);
}

int Animator::LayerCount() {
    EnsureBound();
    return static_cast<int>(_layers.size());
}

std::string Animator::LayerName(int layer) {
    EnsureBound();
    if (!_graph || layer < 0 || static_cast<std::size_t>(layer) >= _graph->layers.size()) return {};
    return _graph->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::LayerIndex(std::string_view name) {
    EnsureBound();
    for (std::size_t l = 0; _graph && l < _graph->layers.size(); ++l) {
        if (_graph->layers[l].name == name) return static_cast<int>(l);
    }
    return -1;
}

bool Animator::HasState(std::string_view stateName, int layer) {
    EnsureBound();
    return _graph && _graph->FindState(layer, stateName) >= 0;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureBound();
    // NaN, infinite and negative positions start at 0. Values above 1 are kept, so 2.5 starts
    // halfway through the third pass of a looping clip.
    if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) normalizedTime = 0.0f;
    bool played = false;
    if (_graph) {
        for (std::size_t l = 0; l < _layers.size(); ++l) {
            // A negative layer plays the state on each layer that has it.
            if (layer >= 0 && static_cast<std::size_t>(layer) != l) continue;
            const int state = _graph->FindState(static_cast<int>(l), stateName);
            if (state < 0) continue;
            SetState(static_cast<int>(l), state, normalizedTime);
            played = true;
        }
    }
    if (!played) {
        Log::Warning("Animator: no state '" + std::string(stateName) + "'" +
                         (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()) + " to play",
                     this);
    }
    return played;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) {
    EnsureBound();
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return {};
    const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    return InfoOf(layer, ls.state, ls.time, ls.variant, ls.evaluated);
}

// ---- Parameters -----------------------------------------------------------------------------------------------

int Animator::Fitting(int index, AnimatorParameterType type) const {
    if (index < 0) return -1;
    const AnimatorParameterType actual = _graph->parameters[static_cast<std::size_t>(index)].type;
    // Types must match, with no conversion between Int and Float. Reading a trigger as Bool is
    // allowed, so GetBool can tell whether a trigger is still set.
    const bool fits =
        actual == type || (type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger);
    return fits ? index : -1;
}

int Animator::ParameterOf(std::string_view name, AnimatorParameterType type) {
    EnsureBound();
    return _graph ? Fitting(_graph->FindParameter(name), type) : -1;
}

int Animator::ParameterOf(AnimatorParameterId id, AnimatorParameterType type) {
    EnsureBound();
    return _graph ? Fitting(_graph->FindParameter(id), type) : -1;
}

void Animator::WriteFloat(int index, float value) {
    // Index -1 comes from an unknown name, a wrong type or no controller: writes are dropped, and
    // reads give 0 or false.
    if (index >= 0) _values[static_cast<std::size_t>(index)].f = value;
}
void Animator::WriteInt(int index, std::int32_t value) {
    if (index >= 0) _values[static_cast<std::size_t>(index)].i = value;
}
void Animator::WriteBool(int index, bool value) {
    // SetBool leaves triggers alone (only SetTrigger and ResetTrigger change them).
    if (index >= 0 && _graph->parameters[static_cast<std::size_t>(index)].type == AnimatorParameterType::Bool) {
        _values[static_cast<std::size_t>(index)].b = value;
    }
}
void Animator::WriteTrigger(int index, bool set) {
    if (index >= 0) _values[static_cast<std::size_t>(index)].b = set;
}
float Animator::ReadFloat(int index) const { return index >= 0 ? _values[static_cast<std::size_t>(index)].f : 0.0f; }
std::int32_t Animator::ReadInt(int index) const { return index >= 0 ? _values[static_cast<std::size_t>(index)].i : 0; }
bool Animator::ReadBool(int index) const { return index >= 0 && _values[static_cast<std::size_t>(index)].b; }

void Animator::SetFloat(std::string_view name, float value) {
    WriteFloat(ParameterOf(name, AnimatorParameterType::Float), value);
}
void Animator::SetInt(std::string_view name, std::int32_t value) {
    WriteInt(ParameterOf(name, AnimatorParameterType::Int), value);
}
void Animator::SetBool(std::string_view name, bool value) {
    WriteBool(ParameterOf(name, AnimatorParameterType::Bool), value);
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that tests it is taken, ResetTrigger is called or
    // the animator is bound again.
    WriteTrigger(ParameterOf(name, AnimatorParameterType::Trigger), true);
}
void Animator::ResetTrigger(std::string_view name) {
    WriteTrigger(ParameterOf(name, AnimatorParameterType::Trigger), false);
}
float Animator::GetFloat(std::string_view name) { return ReadFloat(ParameterOf(name, AnimatorParameterType::Float)); }
std::int32_t Animator::GetInt(std::string_view name) { return ReadInt(ParameterOf(name, AnimatorParameterType::Int)); }
bool Animator::GetBool(std::string_view name) { return ReadBool(ParameterOf(name, AnimatorParameterType::Bool)); }

void Animator::SetFloat(AnimatorParameterId id, float value) {
    WriteFloat(ParameterOf(id, AnimatorParameterType::Float), value);
}
void Animator::SetInt(AnimatorParameterId id, std::int32_t value) {
    WriteInt(ParameterOf(id, AnimatorParameterType::Int), value);
}
void Animator::SetBool(AnimatorParameterId id, bool value) {
    WriteBool(ParameterOf(id, AnimatorParameterType::Bool), value);
}
void Animator::SetTrigger(AnimatorParameterId id) {
    WriteTrigger(ParameterOf(id, AnimatorParameterType::Trigger), true);
}
void Animator::ResetTrigger(AnimatorParameterId id) {
    WriteTrigger(ParameterOf(id, AnimatorParameterType::Trigger), false);
}
float Animator::GetFloat(AnimatorParameterId id) { return ReadFloat(ParameterOf(id, AnimatorParameterType::Float)); }
std::int32_t Animator::GetInt(AnimatorParameterId id) { return ReadInt(ParameterOf(id, AnimatorParameterType::Int)); }
bool Animator::GetBool(AnimatorParameterId id) { return ReadBool(ParameterOf(id, AnimatorParameterType::Bool)); }

bool Animator::HasParameter(std::string_view name) {
    EnsureBound();
    return _graph && _graph->FindParameter(name) >= 0;
}

// ---- Evaluation -----------------------------------------------------------------------------------------------

void Animator::Evaluate(float deltaTime) {
    EnsureBound();
    if (!IsBound()) return;
    Ref<Animator> self(this);
    const std::uint32_t generation = _generation;
    const float delta = deltaTime * _speed;
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        EvaluateLayer(static_cast<int>(l), delta);
        // After a rebind `_layers` belongs to another graph, so the rest of the pass is dropped.
        if (!self || _generation != generation) return;
    }
}

void Animator::EvaluateLayer(int layer, float deltaTime) {
    Ref<Animator> self(this);
    const std::uint32_t generation = _generation;
    auto gone = [&] { return !self || _generation != generation; };
    const auto index = static_cast<std::size_t>(layer);

    // Pending hooks run before time moves, so a state set by Play gets its enter hook before its
    // first events.
    if (!Enter(layer)) return;
    ChooseVariant(layer);
    {
        LayerState& ls = _layers[index];
        const CompiledController::State* state = StateAt(layer, ls.state);
        if (state == nullptr) return;
        const double from = ls.time;
        const double step = static_cast<double>(deltaTime) * StateSpeed(*state);
        // Backward play stops at 0. There is no upper limit: the time keeps counting past the
        // length, and ClipTime wraps or stops it.
        ls.time = std::max(0.0, ls.time + step);
        ls.evaluated = true;
        const bool fromStart = ls.eventsFromStart;
        // Cleared before events go out, since a handler may call Play, which sets it again for a
        // new state.
        ls.eventsFromStart = false;
        const std::uint32_t serial = ls.serial;
        if (step >= 0.0) SendEvents(layer, from, ls.time, fromStart);
        if (gone()) return;
        // If a handler has set the state, that choice stands and no transition is tested until the
        // next evaluation.
        if (_layers[index].serial == serial) {
            if (const CompiledController::Transition* t = FindTransition(layer)) {
                // Every trigger the transition tests is used up, even one tested for False. This
                // happens before the hooks run, so a trigger set inside a hook survives.
                for (const CompiledController::Condition& c : t->conditions) {
                    if (_graph->parameters[static_cast<std::size_t>(c.parameter)].type ==
                        AnimatorParameterType::Trigger) {
                        _values[static_cast<std::size_t>(c.parameter)].b = false;
                    }
                }
                // The new state starts at 0; time left over from this step is not carried into it.
                // `t` points into the graph, which hooks may release, so it isn't used after
                // Enter.
                TransitionTo(layer, t->to);
                if (!Enter(layer)) return;
                LayerState& entered = _layers[index];
                if (entered.eventsFromStart) {
                    // Events exactly at the start time go out now; for a start at 0 the range is
                    // [0, 0]. With the flag cleared, the next evaluation covers only later times
                    // and doesn't repeat them.
                    entered.eventsFromStart = false;
                    SendEvents(layer, entered.time, entered.time, true);
                    if (gone()) return;
                }
            }
        }
    }
    // A state set by an event handler isn't entered yet, so its update hook waits until its enter
    // hook has run.
    if (_layers[index].entered && !CallBehaviours(layer, _layers[index].state, Hook::Update)) return;
    // The weight is only a switch: at 0 or below, states, events and hooks still run but nothing
    // is written; above 0, layers are applied in index order without blending by weight.
    if (_graph->layers[index].weight <= 0.0f) return;
    const LayerState& ls = _layers[index];
    const CompiledController::State* state = StateAt(layer, ls.state);
    const Ref<AnimationClip> clip = ClipOf(layer, ls.state, ls.variant);
    if (state == nullptr || !clip) return;
    _bindings.Apply(GetGameObject(), clip, clip->ClipTime(ls.time, LoopOf(*state, clip.Get())));
}

bool Animator::Enter(int layer) {
    Ref<Animator> self(this);
    const std::uint32_t generation = _generation;
    for (int round = 0; round < kMaxEntryRounds; ++round) {
        LayerState& ls = _layers[static_cast<std::size_t>(layer)];
        if (ls.entered) return true;
        // The pending values are taken and cleared before any hook, because a hook that sets the
        // state writes them anew. If A's exit hook plays C while B is being entered, B still gets
        // its enter hook, and the next round calls B's exit and C's enter.
        const int exiting = ls.exitPending;
        const int entering = ls.state;
        ls.exitPending = -1;
        ls.entered = true;
        if (exiting >= 0 && !CallBehaviours(layer, exiting, Hook::Exit)) return false;
        if (!CallBehaviours(layer, entering, Hook::Enter)) return false;
        if (!self || _generation != generation) return false;
    }
    Log::Warning("Animator: state hooks keep changing the state of layer " + std::to_string(layer) +
                     "; the rest waits for the next evaluation",
                 this);
    return true;
}

void Animator::ChooseVariant(int layer) {
    LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    const CompiledController::State* state = StateAt(layer, ls.state);
    if (state == nullptr || state->directions.empty() || state->directionX < 0 || state->directionY < 0) return;
    const float x = _values[static_cast<std::size_t>(state->directionX)].f;
    const float y = _values[static_cast<std::size_t>(state->directionY)].f;
    // At direction (0, 0) the last variant is kept, so an object that stops moving keeps its
    // facing.
    int best = ls.variant;
    if (x != 0.0f || y != 0.0f) {
        const float angle = std::atan2(y, x) * 180.0f / 3.14159265358979f;
        float bestDistance = 1000.0f;
        for (std::size_t i = 0; i < state->directions.size(); ++i) {
            const float d = AngleDistance(angle, state->directions[i].angle);
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
    } else if (best < 0 && !state->clip) {
        // Nothing was chosen yet and the state has no clip of its own, so the first direction is
        // shown.
        best = 0;
    }
    if (best == ls.variant) return;
    const float oldLength = LengthOf(ClipOf(layer, ls.state, ls.variant));
    const float newLength = LengthOf(ClipOf(layer, ls.state, best));
    // Keeps the relative position across the switch: 0.5 s into a 1 s clip becomes 1 s into a 2 s
    // clip.
    ls.time = oldLength > 0.0f ? ls.time / oldLength * newLength : 0.0;
    ls.variant = best;
}

void Animator::SendEvents(int layer, double from, double to, bool includeFrom) {
    const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    const CompiledController::State* state = StateAt(layer, ls.state);
    // A copy of the Ref, since a handler may unbind the graph that holds the original.
    const Ref<AnimationClip> clip = ClipOf(layer, ls.state, ls.variant);
    if (state == nullptr || !clip || clip->_events.empty()) return;
    Ref<Animator> self(this);
    const std::uint32_t generation = _generation;
    const std::uint32_t serial = ls.serial;
    clip->ForEachEvent(from, to, includeFrom, LoopOf(*state, clip.Get()), [&](const AnimationEvent& e) {
        if (e._function.empty()) return true;
        const int called = SendMessage(GetGameObject(), e._function, e._argument.value);
        if (!self || _generation != generation) return false;
        // The insert reports whether the name is new, so a function name warns once per animator
        // rather than at every pass.
        if (called == 0 && _eventsWithoutReceiver.insert(e._function).second) {
            Log::Warning(
                "Animation event '" + e._function + "' of clip '" + clip->Name() + "' has no receiver on this object",
                this);
        }
        // Ends the sending when a handler has set the state, since the remaining events belong to
        // the old position.
        return _layers[static_cast<std::size_t>(layer)].serial == serial;
    });
}

const CompiledController::Transition* Animator::FindTransition(int layer) {
    const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    const CompiledController::Layer& graphLayer = _graph->layers[static_cast<std::size_t>(layer)];
    for (const CompiledController::Transition& t : graphLayer.anyState) {
        // These come before the state's own transitions. Skipping the current state keeps a
        // condition that stays true from restarting it at each evaluation.
        if (t.usable && t.to != ls.state && Holds(layer, t)) return &t;
    }
    const CompiledController::State* state = StateAt(layer, ls.state);
    if (state == nullptr) return nullptr;
    // The first match wins, so order is priority. Here a transition back to the same state is
    // allowed.
    for (const CompiledController::Transition& t : state->transitions) {
        if (t.usable && Holds(layer, t)) return &t;
    }
    return nullptr;
}

bool Animator::Holds(int layer, const CompiledController::Transition& transition) const {
    const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    if (transition.hasExitTime) {
        const float length = LengthOf(ClipOf(layer, ls.state, ls.variant));
        // Without a length the state counts as finished, so an exit time of up to 1 passes at
        // once.
        const double normalized = length > 0.0f ? ls.time / length : 1.0;
        // The small margin absorbs rounding. Time isn't wrapped, so exit time 1.5 waits for the
        // middle of the second pass, and 0.5 stays met from the middle of the first pass on.
        if (normalized + 1e-6 < transition.exitTime) return false;
    }
    for (const CompiledController::Condition& c : transition.conditions) {
        const ParameterValue& v = _values[static_cast<std::size_t>(c.parameter)];
        const AnimatorParameterType type = _graph->parameters[static_cast<std::size_t>(c.parameter)].type;
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::True:
                holds = v.b;
                break;
            case AnimatorConditionMode::False:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEquals:
                holds = number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Returns false only when the animator was destroyed or rebound, which tells the caller to stop.
// An exception from one behaviour is logged and doesn't by itself keep the next ones from running.
bool Animator::CallBehaviours(int layer, int state, Hook hook) {
    if (state < 0) return true;
    const auto l = static_cast<std::size_t>(layer);
    const auto s = static_cast<std::size_t>(state);
    if (_behaviours[l][s].empty()) return true;
    const LayerState& ls = _layers[l];
    // Built once before the hooks run, so each behaviour gets the same values even if an earlier
    // one changes the state. For Exit the layer already holds the next state, so the saved exit
    // time and variant are used.
    const AnimatorStateInfo info = hook == Hook::Exit ? InfoOf(layer, state, ls.exitTime, ls.exitVariant, true)
                                                      : InfoOf(layer, state, ls.time, ls.variant, ls.evaluated);
    Ref<Animator> self(this);
    const std::uint32_t generation = _generation;
    const char* name = hook == Hook::Enter ? "OnStateEnter" : hook == Hook::Update ? "OnStateUpdate" : "OnStateExit";
    const std::size_t count = _behaviours[l][s].size();
    for (std::size_t i = 0; i < count; ++i) {
        StateMachineBehaviour& behaviour = *_behaviours[l][s][i];
        try {
            switch (hook) {
                case Hook::Enter:
                    behaviour.OnStateEnter(*this, info, layer);
                    break;
                case Hook::Update:
                    behaviour.OnStateUpdate(*this, info, layer);
                    break;
                case Hook::Exit:
                    behaviour.OnStateExit(*this, info, layer);
                    break;
            }
        } catch (const std::exception& e) {
            if (!self) return false;
            Log::Error(
                std::string("Failure in ") + name + " of " + std::string(behaviour.ClassName()) + ": " + e.what(),
                this);
        } catch (...) {
            if (!self) return false;
            Log::Error(
                std::string("Failure in ") + name + " of " + std::string(behaviour.ClassName()) + ": unknown exception",
                this);
        }
        if (!self || _generation != generation) return false;
    }
    return true;
}

}  // namespace Engine
