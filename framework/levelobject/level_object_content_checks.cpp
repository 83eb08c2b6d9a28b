// Content checks of level objects: state names that states, transitions, state triggers and component records
// name must be states of the level object they concern.
#include <set>
#include <string>

#include "engine/content/content_checks.h"
#include "framework/levelobject/i_base_component.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_state_trigger.h"

namespace Tessel {

namespace {

using Engine::ContentLoadContext;
using Engine::LoadContext;

// Builds the quoted list shown in the error messages: states idle and open give "'idle', 'open'".
// A nameless state appears as '' and a repeated name appears twice, so the text is empty only when
// there are no states; the unquoted word none then can't be mistaken for a state's name.
std::string KnownStates(const LevelObject& levelObject) {
    std::string known;
    for (const LevelObjectState& state : levelObject.States()) {
        if (!known.empty()) known += ", ";
        known += "'" + state.Name() + "'";
    }
    return known.empty() ? "none" : known;
}

std::string Unknown(const std::string& name, const LevelObject& levelObject, const std::string& whose) {
    return "'" + name + "' is not a state of " + whose + " (its states: " + KnownStates(levelObject) + ")";
}

// The target state name is looked up in the object that will enter it: the owner when there is no
// replacement, otherwise the LevelObject of the replacement. An empty name passes in both cases;
// without a replacement it means that the object is removed.
void CheckOutcome(const StateTransitionDescription& outcome, const LevelObject& owner, ContentLoadContext& context) {
    const Engine::GameObject* replacement = outcome.TargetLevelObject();
    if (replacement == nullptr) {
        if (!outcome.TargetStateName().empty() && owner.FindState(outcome.TargetStateName()) == nullptr) {
            LoadContext::Scope scope(context, "_targetStateName");
            context.Error(Unknown(outcome.TargetStateName(), owner, "this level object"));
        }
        return;
    }
    const auto* replacementLevelObject = replacement->GetComponent<LevelObject>();
    if (replacementLevelObject == nullptr) {
        LoadContext::Scope scope(context, "_targetLevelObject");
        context.Error("the replacement " + replacement->Name() + " has no LevelObject on its root");
        // Leaves here because the next condition dereferences the replacement's LevelObject.
        return;
    }
    if (!outcome.TargetStateName().empty() && replacementLevelObject->FindState(outcome.TargetStateName()) == nullptr) {
        LoadContext::Scope scope(context, "_targetStateName");
        context.Error(
            Unknown(outcome.TargetStateName(), *replacementLevelObject, "the replacement " + replacement->Name()));
    }
}

// A missing trigger doesn't end the check: the outcomes below are still examined, so one pass can
// report both a missing trigger and a wrong target state.
void CheckTransition(const TriggeredStateTransition& transition, const LevelObject& owner,
                     ContentLoadContext& context) {
    const BaseTrigger* trigger = transition.Trigger();
    if (trigger == nullptr) {
        LoadContext::Scope scope(context, "_trigger");
        context.Error("a transition needs a trigger");
    } else if (const auto* stateTrigger = dynamic_cast<const LevelObjectStateTrigger*>(trigger);
               stateTrigger != nullptr && stateTrigger->TargetType() == TriggerWithLevelObjectType::TriggerOwner) {
        // An owner-bound state trigger watches this very object's states.
        for (const std::string& name : stateTrigger->TargetLevelObjectState().Names()) {
            // Each unlisted name gets its own error, so a trigger naming two unknown states is
            // reported twice.
            if (owner.FindState(name) != nullptr) continue;
            LoadContext::Scope scope(context, "_trigger");
            context.Error("the state trigger " + stateTrigger->Name() + " lists '" + name +
                          "', which is not a state of this level object (its states: " + KnownStates(owner) + ")");
        }
    }
    for (std::size_t k = 0; k < transition.States().size(); ++k) {
        // Scopes nest from the outside in, and CheckOutcome adds the field name: a wrong state
        // name in the third outcome is reported under _states, 2, _targetStateName.
        LoadContext::Scope states(context, "_states");
        LoadContext::Scope index(context, k);
        CheckOutcome(transition.States()[k], owner, context);
    }
}

void CheckLevelObject(const LevelObject& levelObject, ContentLoadContext& context) {
    const std::vector<LevelObjectState>& states = levelObject.States();
    std::set<std::string> seen;
    for (std::size_t i = 0; i < states.size(); ++i) {
        LoadContext::Scope list(context, "_states");
        LoadContext::Scope index(context, i);
        const LevelObjectState& state = states[i];
        // A nameless state never reaches the set, so two of them give two errors and no warning
        // about a repeated name.
        if (state.Name().empty()) {
            LoadContext::Scope name(context, "_name");
            context.Error("a state needs a name");
        } else if (!seen.insert(state.Name()).second) {
            LoadContext::Scope name(context, "_name");
            // For the names a, b, a the warning falls on index 2. It is not an error because the
            // lookup by name still works and returns index 0.
            context.Warning("another state is named '" + state.Name() + "'; only the first is used");
        }
        // Runs for nameless and repeated states too, so mistakes in their transitions are also
        // reported.
        for (std::size_t j = 0; j < state.StateTransitions().size(); ++j) {
            LoadContext::Scope transitions(context, "_stateTransitions");
            LoadContext::Scope transition(context, j);
            CheckTransition(state.StateTransitions()[j], levelObject, context);
        }
    }
    const std::string& initial = levelObject.CurrentStateName();
    // An object with neither states nor an initial name passes. Once it has states, an empty
    // initial name is looked up like any other and normally fails; a name without any states fails
    // as well, with "none" as the list.
    if ((!initial.empty() || !states.empty()) && levelObject.FindState(initial) == nullptr) {
        LoadContext::Scope scope(context, "_currentStateName");
        context.Error(Unknown(initial, levelObject, "this level object"));
    }
}

// Component records name states of the level object on their own scene object.
void CheckComponentRecords(const Engine::Behaviour& behaviour, ContentLoadContext& context) {
    // The check accepts any behaviour, and this cast picks out those with component records; the
    // rest are left alone.
    const auto* component = dynamic_cast<const IBaseComponent*>(&behaviour);
    if (component == nullptr) return;
    const auto* levelObject = behaviour.GetGameObject().GetComponent<LevelObject>();
    if (levelObject == nullptr) {
        // Without a LevelObject there are no states to compare with, so the names aren't checked;
        // a component without records passes silently.
        if (component->ComponentStateCount() > 0) {
            context.Warning("the component has state records but its object has no LevelObject; it never runs");
        }
        return;
    }
    for (std::size_t r = 0; r < component->ComponentStateCount(); ++r) {
        const std::vector<std::string>& names = component->ComponentStatesList(r).Names();
        for (std::size_t n = 0; n < names.size(); ++n) {
            if (levelObject->FindState(names[n]) != nullptr) continue;
            // The five scopes are opened only for an unknown name and lead to the exact entry:
            // record index r, then name index n within that record's list.
            LoadContext::Scope records(context, "_componentStates");
            LoadContext::Scope record(context, r);
            LoadContext::Scope list(context, "_levelObjectStatesList");
            LoadContext::Scope field(context, "_levelObjectStateNames");
            LoadContext::Scope entry(context, n);
            context.Error(Unknown(names[n], *levelObject, "the object's level object"));
        }
    }
}

// Nothing calls the two checks by name; constructing these constants during static initialization
// hands them to the engine.
const Engine::ContentCheckRegistration kLevelObjectCheck{&CheckLevelObject};
const Engine::ContentCheckRegistration kComponentRecordsCheck{&CheckComponentRecords};

}  // namespace

}  // namespace Tessel
