// LevelObject: the enable sequence, state refresh, animation, transitions and the animation-end watcher.
#include "framework/levelobject/level_object.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/instantiate.h"
#include "engine/random/random.h"
#include "framework/core/event_manager.h"
#include "framework/economy/task_trigger.h"

namespace Tessel {

// Drives a level object through its named states. Enabling waits for the end of the frame, then
// listens for triggered transitions and enters the state named by `_currentStateName`; entering
// activates the record, plays its animation and announces the change. A triggered transition of
// the current record then moves the object to another of its states, replaces it with a copy of a
// template, or destroys it. The current record is kept as an index into `_states`, and routines
// watch for the delayed enable and the animation's end, so both must be stopped when they are
// superseded.
LevelObject::~LevelObject() = default;

// ---- States ---------------------------------------------------------------------------------------------

void LevelObject::SetCurrentStateName(std::string name) {
    _currentStateName = std::move(name);
    RefreshState();
}

// Null until a refresh has found a record, and again after ClearState.
const LevelObjectState* LevelObject::CurrentState() const {
    return _currentState == kNoState ? nullptr : &_states[static_cast<std::size_t>(_currentState)];
}

LevelObjectState* LevelObject::CurrentState() {
    return _currentState == kNoState ? nullptr : &_states[static_cast<std::size_t>(_currentState)];
}

const LevelObjectState* LevelObject::FindState(std::string_view name) const {
    const auto found = std::find_if(_states.begin(), _states.end(),
                                    [name](const LevelObjectState& state) { return state.Name() == name; });
    return found == _states.end() ? nullptr : &*found;
}

void LevelObject::RefreshState() {
    // Worked out before the loop overwrites the index. Refreshing the state already current, as a
    // repeated enable does, therefore announces no StateChanged.
    const bool changed = CurrentState() == nullptr || CurrentState()->Name() != _currentStateName;
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].Name() == _currentStateName) {
            _currentState = static_cast<std::ptrdiff_t>(i);
            // With duplicate names the first record is used.
            break;
        }
    }
    LevelObjectState* state = CurrentState();
    if (state == nullptr) {
        Engine::Log::Error("Missing State: " + GetGameObject().Name(), this);
        return;
    }
    state->SetActive(true);
    // States that share an animator state name do not restart the animation when one follows the
    // other.
    if (!_animators.empty() && state->AnimatorStateName() != _animatorStateName) PlayAnimation();
    // Announced last, so that listeners find the new record active and its animation started.
    if (changed) Announce(LevelObjectEventType::StateChanged);
}

void LevelObject::PlayAnimation() {
    const LevelObjectState& state = *CurrentState();
    // Remembered before the checks below, so a missing animator or animator state is not tried
    // again at each refresh.
    _animatorStateName = state.AnimatorStateName();
    // The previous animation's watcher must go first, or it could announce an end for an animation
    // no longer shown.
    StopRoutine(_animationEndCoroutine);
    _animationEndCoroutine = {};

    Engine::Animator* first = _animators.front().Get();
    if (first == nullptr) {
        Engine::Log::Error("Animator is null: the first animator of " + GetGameObject().Name() + " is missing", this);
        return;
    }
    // Layer 0 of the first animator decides for all of them, because WatchAnimationEnd waits for
    // the state there and would otherwise wait without end.
    if (!first->HasState(_animatorStateName, 0)) return;
    for (const Engine::Ref<Engine::Animator>& reference : _animators) {
        Engine::Animator* animator = reference.Get();
        if (animator == nullptr) {
            Engine::Log::Error("Animator is null", this);
            continue;
        }
        const int layers = animator->LayerCount();
        for (int layer = 0; layer < layers; ++layer) {
            if (!animator->HasState(_animatorStateName, layer)) continue;
            // Drawn anew for each layer of each animator, so randomised ones do not start in step.
            const float start = state.RandomizeAnimatorStartTime() ? Engine::Random::Value() : 0.0f;
            animator->Play(_animatorStateName, layer, start);
        }
    }
    if (GetGameObject().ActiveInHierarchy()) _animationEndCoroutine = StartRoutine(WatchAnimationEnd());
}

Engine::Routine LevelObject::WatchAnimationEnd() {
    Engine::AnimatorStateInfo info;
    for (;;) {
        // Fetched again on each pass, since the animator or the record may have gone during the
        // wait.
        Engine::Animator* animator = GetAnimator();
        const LevelObjectState* state = CurrentState();
        if (animator == nullptr || state == nullptr) co_return;
        info = animator->GetCurrentStateInfo(0);
        // Until layer 0 reports the new state, the info describes another animation and its length
        // would be wrong.
        if (info.IsName(state->AnimatorStateName())) break;
        co_await Engine::WaitForEndOfFrame{};
    }
    // A looping animation has no end to announce.
    if (info.length <= 0.0f || info.loop) co_return;
    // Counted from when the state was first seen: a length of 1.5 seen at second 10 announces at
    // 11.5.
    co_await Engine::WaitForSeconds(info.length);
    Announce(LevelObjectEventType::AnimationEnd);
}

// Looks up where a state would lead without performing anything. An empty name means the current
// state, and an empty result means that no target was found or that the transition removes the
// object.
std::string LevelObject::GetStateNameAfterTask(std::string_view stateNameWithTask, const Task* task) const {
    const LevelObjectState* state = stateNameWithTask.empty() ? CurrentState() : FindState(stateNameWithTask);
    if (state == nullptr) return {};
    const std::vector<TriggeredStateTransition>& transitions = state->StateTransitions();
    // A single transition is the answer whatever triggers it, so the task is not looked at.
    if (transitions.size() == 1) {
        const StateTransitionDescription* outcome = transitions.front().TransitionDescription();
        return outcome != nullptr ? outcome->TargetStateName() : std::string();
    }
    // Without a given task the state's first one stands in.
    if (task == nullptr) {
        if (state->Tasks().empty()) return {};
        task = state->Tasks().front().Get();
    }
    for (const TriggeredStateTransition& transition : transitions) {
        const auto* handler = dynamic_cast<const TaskTrigger::Handler*>(transition.TriggerHandler());
        // Transitions triggered by something other than a task are passed over; the first one
        // whose trigger contains the task decides.
        if (handler == nullptr) continue;
        const auto* trigger = dynamic_cast<const TaskTrigger*>(handler->GetTrigger());
        if (trigger == nullptr || !trigger->ContainsTask(task)) continue;
        const StateTransitionDescription* outcome = transition.TransitionDescription();
        return outcome != nullptr ? outcome->TargetStateName() : std::string();
    }
    return {};
}

// ---- Animators ------------------------------------------------------------------------------------------

Engine::Animator* LevelObject::GetAnimator() const { return _animators.empty() ? nullptr : _animators.front().Get(); }

void LevelObject::SetAnimators(std::vector<Engine::Ref<Engine::Animator>> animators) {
    _animators = std::move(animators);
    SetEnabled(true);
}

void LevelObject::SetAnimator(Engine::Animator* animator) { SetAnimators({Engine::Ref<Engine::Animator>(animator)}); }

// ---- Hooks ----------------------------------------------------------------------------------------------

void LevelObject::Awake() {
    _animators.clear();
    for (Engine::Animator* animator : GetGameObject().GetComponentsInChildren<Engine::Animator>()) {
        _animators.emplace_back(animator);
    }
    for (LevelObjectState& state : _states) {
        // Handlers are bound here, before the delayed enable can activate a record that relies on
        // them.
        for (TriggeredStateTransition& transition : state.StateTransitions()) transition.SetupTriggerHandler(*this);
    }
}

void LevelObject::OnEnable() {
    // A delayed enable still pending is dropped, so the listener is not added twice.
    StopRoutine(_delayedEnableCoroutine);
    _delayedEnableCoroutine = StartRoutine(DelayedEnable());
}

Engine::Routine LevelObject::DelayedEnable() {
    // Every object of the scene exists and has been enabled by the end of the frame.
    co_await Engine::WaitForEndOfFrame{};
    if (EventManager* hub = EventManager::Instance()) {
        // Listening comes before the refresh, so that a transition triggered while the state is
        // being entered is not missed.
        hub->AddEventListener<TriggeredStateTransitionEvent>(this, &LevelObject::OnTriggeredStateTransition);
        _listeningForTransitions = true;
    }
    RefreshState();
    Announce(LevelObjectEventType::Enabled);
}

void LevelObject::OnDisable() {
    for (const Engine::Ref<Engine::Animator>& animator : _animators) {
        if (animator) animator->Rebind();
    }
    // An object disabled before the frame ends must not start listening afterwards.
    StopRoutine(_delayedEnableCoroutine);
    _delayedEnableCoroutine = {};
    if (EventManager* hub = EventManager::InstalledInstance()) {
        // False when the object was disabled before its delayed enable ran; Disabled is announced
        // even then, without an earlier Enabled.
        if (_listeningForTransitions) {
            hub->RemoveEventListener<TriggeredStateTransitionEvent>(this, &LevelObject::OnTriggeredStateTransition);
            _listeningForTransitions = false;
        }
        Announce(LevelObjectEventType::Disabled);
    }
}

void LevelObject::OnDestroy() {
    // Handlers of a destroyed object must neither count nor announce anything more.
    for (LevelObjectState& state : _states) state.SetActive(false);
}

// ---- Transitions ----------------------------------------------------------------------------------------

bool LevelObject::IsCurrentTransition(const TriggeredStateTransition* transition) const {
    const LevelObjectState* state = CurrentState();
    if (state == nullptr) return false;
    // Compared by address: other level objects hear the same event, and an equal transition of
    // theirs must not match. A null target matches nothing, so the caller may dereference it after
    // this test.
    return std::any_of(state->StateTransitions().begin(), state->StateTransitions().end(),
                       [transition](const TriggeredStateTransition& own) { return &own == transition; });
}

void LevelObject::OnTriggeredStateTransition(const TriggeredStateTransitionEvent& triggerEvent) {
    if (!IsCurrentTransition(triggerEvent.Target())) return;
    const StateTransitionDescription* outcome = triggerEvent.Target()->TransitionDescription();
    if (outcome != nullptr) PerformTransition(*outcome);
}

void LevelObject::PerformTransition(const StateTransitionDescription& outcome) {
    if (outcome.TargetStateName().empty()) {
        // Cleared before the destruction, so a further event for the old record no longer finds a
        // current transition.
        ClearState();
        Engine::Destroy(GetGameObject());
        return;
    }
    // Everything that can fail is checked before the object is moved, so a skipped transition
    // leaves position and state as they were.
    Engine::GameObject* replacement = outcome.TargetLevelObject();
    if (replacement != nullptr) {
        const LevelObject* replacementLevelObject = replacement->GetComponent<LevelObject>();
        if (replacementLevelObject == nullptr) {
            Engine::Log::Error("Replacement template " + replacement->Name() + " of " + GetGameObject().Name() +
                                   " has no LevelObject; the transition is skipped",
                               this);
            return;
        }
        if (replacementLevelObject->FindState(outcome.TargetStateName()) == nullptr) {
            Engine::Log::Error("Missing State: " + outcome.TargetStateName() + " in replacement template " +
                                   replacement->Name() + " of " + GetGameObject().Name() +
                                   "; the transition is skipped",
                               this);
            return;
        }
    } else if (FindState(outcome.TargetStateName()) == nullptr) {
        Engine::Log::Error("Missing State: " + outcome.TargetStateName() + " in " + GetGameObject().Name() +
                               "; the transition is skipped",
                           this);
        return;
    }

    Engine::Transform& transform = GetTransform();
    // Applied before the branch, so a replacement appears at the shifted place too: (1, 0, 0) with
    // offset (0, 2, 0) gives (1, 2, 0).
    transform.SetPosition(transform.Position() + outcome.TransformOffset());
    if (replacement == nullptr) {
        _currentStateName = outcome.TargetStateName();
        RefreshState();
        return;
    }
    // The copy takes this object's position and parent but the template's own rotation.
    Engine::GameObject& copy = Engine::Instantiate(*replacement, transform.Position(),
                                                   replacement->GetTransform().Rotation(), GetGameObject().Parent());
    // The copy's first refresh waits for the end of the frame, so the name set here is in place by
    // then.
    if (auto* levelObject = copy.GetComponent<LevelObject>())
        levelObject->SetInitialStateName(outcome.TargetStateName());
    ClearState();
    Engine::Destroy(GetGameObject());
}

void LevelObject::ClearState() {
    _currentStateName.clear();
    _currentState = kNoState;
    // Forgotten as well, so that a later refresh would play its animation even under the same
    // name.
    _animatorStateName.clear();
}

void LevelObject::Announce(LevelObjectEventType eventType) {
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->DispatchEvent(LevelObjectEvent(eventType, Engine::Ref<LevelObject>(this)));
    }
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::LevelObject)
