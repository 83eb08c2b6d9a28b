// LevelInfo: the text of a level — configuration, goals and every level object with its states.
#include "game/level/level_info.h"

#include <charconv>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/class_registry.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene.h"
#include "framework/core/multi_trigger.h"
#include "framework/economy/resource_value_trigger.h"
#include "framework/economy/task_trigger.h"
#include "framework/level/level.h"
#include "framework/level/level_goal.h"
#include "framework/level/level_objects_count_trigger.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_state_trigger.h"
#include "game/level/velora_level_config.h"

namespace Velora {

namespace {

// The shortest text that reads back as the same float ("10", "-0.8").
std::string Number(float value) {
    // The longest float in this form, such as -1.17549435e-38, takes 15 characters, so 32 always
    // suffice and the error code needs no check.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Tags(const Tessel::TagCollection& tags) {
    std::string text = "[";
    for (const std::string& tag : tags.Tags()) {
        // The text starts as "[", so a length above 1 means a tag is already there: tags a and b
        // give [a, b], and no tags give [].
        if (text.size() > 1) text += ", ";
        text += tag;
    }
    return text + "]";
}

// Gives operator and value, so MoreOrEqual with 3 becomes ">= 3". The "?" stays only for a value
// outside the enumerators handled below.
std::string Comparison(const Tessel::ValueComparer& comparer) {
    using Type = Tessel::ValueComparer::ComparsionType;
    const char* op = "?";
    switch (comparer.GetComparsionType()) {
        case Type::Equal:
            op = "==";
            break;
        case Type::More:
            op = ">";
            break;
        case Type::MoreOrEqual:
            op = ">=";
            break;
        case Type::Less:
            op = "<";
            break;
        case Type::LessOrEqual:
            op = "<=";
            break;
        case Type::NotEqual:
            op = "!=";
            break;
    }
    return std::string(op) + " " + Number(comparer.Value());
}

// `tags` counts only for LevelObjectWithTags; the final "?" is reached by a value outside the
// three cases.
std::string Selection(Tessel::TriggerWithLevelObjectType type, const Tessel::TagCollection& tags) {
    switch (type) {
        case Tessel::TriggerWithLevelObjectType::Any:
            return "any level object";
        case Tessel::TriggerWithLevelObjectType::TriggerOwner:
            return "its owner";
        case Tessel::TriggerWithLevelObjectType::LevelObjectWithTags:
            return "level objects with tags " + Tags(tags);
    }
    return "?";
}

// A quoted name is at least two characters long, so `text` is empty only before the first one and
// the comma comes out right even after an empty name.
std::string Names(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + Quoted(name);
    return text;
}

// "<event type> × <needed count>", read through the trigger's declared fields (every trigger class has them).
std::string Counting(const Tessel::BaseTrigger& trigger) {
    // Going through SaveFields reaches the fields by their declared names without needing an
    // accessor for them; without class information the result is empty.
    const Engine::ClassInfo* info = trigger.GetClass();
    if (info == nullptr) return {};
    const nlohmann::json fields = info->SaveFields(trigger);
    std::string text;
    if (auto it = fields.find("_eventType"); it != fields.end()) {
        // A string is taken without its JSON quotes, anything else as JSON text: an event type
        // Done and a count of 2 give "Done × 2". A field that is absent is left out.
        text = it->is_string() ? it->get<std::string>() : it->dump();
    }
    if (auto it = fields.find("_neededCount"); it != fields.end()) text += " × " + it->dump();
    return text;
}

// Lists count and resource name, with "?" for a resource that is not set; a task without costs
// reads "free".
std::string Costs(const Tessel::Task& task) {
    std::string text;
    for (const Tessel::TaskCost& cost : task.TaskCostsNew()) {
        if (!text.empty()) text += ", ";
        text +=
            std::to_string(cost.ResourceCount()) + " " + (cost.Resource() != nullptr ? cost.Resource()->Name() : "?");
    }
    return text.empty() ? "free" : text;
}

// A replacement object wins over a state name, which then only tells the state it appears in. With
// neither, the object counts as removed.
std::string Outcome(const Tessel::StateTransitionDescription& outcome) {
    std::string text;
    if (const Engine::GameObject* replacement = outcome.TargetLevelObject()) {
        text = "replaced by " + replacement->Name();
        if (!outcome.TargetStateName().empty()) text += " in " + Quoted(outcome.TargetStateName());
    } else if (outcome.TargetStateName().empty()) {
        text = "removed";
    } else {
        text = Quoted(outcome.TargetStateName());
    }
    const Engine::Vec3 offset = outcome.TransformOffset();
    // Only x and y decide and are printed, so an offset in z alone adds nothing, while (0, 1.5)
    // adds " moved by (0, 1.5)".
    if (offset.x != 0.0f || offset.y != 0.0f) text += " moved by (" + Number(offset.x) + ", " + Number(offset.y) + ")";
    return text;
}

// Used for goals and bonus goals alike. Each condition takes one line, plus an indented one if it
// can be cancelled and has a cancel trigger.
void WriteConditions(const char* title, const std::vector<Tessel::LevelCondition*>& conditions, std::ostream& out) {
    out << title << ":";
    if (conditions.empty()) {
        out << " none\n";
        return;
    }
    out << "\n";
    for (const Tessel::LevelCondition* condition : conditions) {
        const auto* goal = dynamic_cast<const Tessel::LevelGoal*>(condition);
        // Conditions that are not a LevelGoal, or whose description is empty, are listed under
        // "-".
        const std::string key = goal != nullptr && !goal->GoalDescription().empty() ? goal->GoalDescription() : "-";
        out << "  " << key << ": " << LevelInfo::DescribeTrigger(condition->Trigger()) << "\n";
        if (const auto* cancelable = dynamic_cast<const Tessel::CancelableLevelCondition*>(condition);
            cancelable != nullptr && cancelable->CancelTrigger() != nullptr) {
            out << "    cancelled by " << LevelInfo::DescribeTrigger(cancelable->CancelTrigger()) << "\n";
        }
    }
}

void WriteLevelObject(const Tessel::LevelObject& levelObject, const Engine::ObjectPlaces& places, std::ostream& out) {
    const Engine::GameObject& object = levelObject.GetGameObject();
    out << "  " << Quoted(object.Name());
    // The template path comes from `places`, looked up by instance id; an object without an entry,
    // or with an empty path, prints none.
    if (auto it = places.find(object.GetInstanceID()); it != places.end() && !it->second.templatePath.empty()) {
        out << " (" << it->second.templatePath << ")";
    }
    const Engine::Vec3 position = object.GetTransform().Position();
    out << " at (" << Number(position.x) << ", " << Number(position.y) << "), tags "
        << Tags(levelObject.TagCollection());
    if (!object.CompareTag("Untagged")) out << ", engine tag " << Quoted(object.Tag());
    out << ", state " << Quoted(levelObject.CurrentStateName());
    if (!object.ActiveInHierarchy()) out << ", inactive";
    out << "\n";
    for (const Tessel::LevelObjectState& state : levelObject.States()) {
        out << "    " << Quoted(state.Name()) << "\n";
        for (const Engine::Ref<Tessel::Task>& task : state.Tasks()) {
            if (!task) continue;
            out << "      task " << task->Name() << ": " << Costs(*task);
            for (const Tessel::Task* next = task->NextTask(); next != nullptr && next != task.Get();
                 next = next->NextTask()) {
                out << "; then " << next->Name() << ": " << Costs(*next);
                if (next->NextTask() == next) break;
            }
            out << "\n";
        }
        for (const Tessel::TriggeredStateTransition& transition : state.StateTransitions()) {
            out << "      on " << (transition.Trigger() != nullptr ? transition.Trigger()->Name() : "(no trigger)")
                << " -> ";
            const auto& outcomes = transition.States();
            // Several outcomes are alternatives joined by " or "; a transition without outcomes
            // reads "nothing".
            for (std::size_t i = 0; i < outcomes.size(); ++i) out << (i > 0 ? " or " : "") << Outcome(outcomes[i]);
            if (outcomes.empty()) out << "nothing";
            out << "\n";
        }
    }
}

// Goes depth first, a parent's components before those of its children, so the report follows the
// hierarchy. `out` is appended to, which lets Write gather all roots into one list; the pointers
// do not own their targets.
template <class T>
void Collect(const Engine::GameObject& object, std::vector<const T*>& out) {
    for (const T* component : object.GetComponents<T>()) out.push_back(component);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
}

}  // namespace

// Builds class, name and counting first, then adds what the concrete trigger class watches; a
// class not matched below keeps just that first part. A MultiTrigger calls back into this method
// for each member, so nested ones are written out in full.
std::string LevelInfo::DescribeTrigger(const Tessel::BaseTrigger* trigger) {
    if (trigger == nullptr) return "none";
    std::string text = std::string(trigger->ClassName()) + " " + trigger->Name() + ": " + Counting(*trigger);
    if (const auto* multi = dynamic_cast<const Tessel::MultiTrigger*>(trigger)) {
        // Replaces the text built so far, dropping the counting part. Two members give "all of
        // (first; second)", none gives "all of nothing", and an unset member reads "none".
        text = std::string(trigger->ClassName()) + " " + trigger->Name() + ": all of";
        for (std::size_t i = 0; i < multi->Triggers().size(); ++i) {
            text += (i > 0 ? "; " : " (") + DescribeTrigger(multi->Triggers()[i].Get());
        }
        return text + (multi->Triggers().empty() ? " nothing" : ")");
    }
    if (const auto* task = dynamic_cast<const Tessel::TaskTrigger*>(trigger)) {
        std::string tasks;
        for (const Engine::Ref<Tessel::Task>& entry : task->PossibleTasks()) {
            // An empty task list is written as "any task"; an unset entry in a filled list shows
            // as "?".
            tasks += (tasks.empty() ? "" : ", ") + (entry ? entry->Name() : std::string("?"));
        }
        text += " of " + (tasks.empty() ? std::string("any task") : tasks) + " on " +
                Selection(task->TargetType(), task->TargetTags());
    } else if (const auto* state = dynamic_cast<const Tessel::LevelObjectStateTrigger*>(trigger)) {
        text += " of " + Selection(state->TargetType(), state->TargetTags()) +
                (state->OnExitFromThatStates() ? " leaving " : " in ") + Names(state->TargetLevelObjectState().Names());
    } else if (const auto* count = dynamic_cast<const Tessel::LevelObjectsCountTrigger*>(trigger)) {
        text += " while the level objects with all of " + Tags(count->TagCollection()) + " number " +
                Comparison(count->LevelObjectCount());
    } else if (const auto* value = dynamic_cast<const Tessel::ResourceValueTrigger*>(trigger)) {
        text += " while " + (value->Resource() != nullptr ? value->Resource()->Name() : std::string("?")) + " " +
                Comparison(value->ResourceCountComparer());
    }
    return text;
}

// Collects first and prints afterwards, so a scene without a Level returns false with nothing
// written to `out`.
bool LevelInfo::Write(const Engine::Scene& scene, const Engine::ObjectPlaces& places, std::ostream& out) {
    std::vector<const Tessel::Level*> levels;
    std::vector<const Tessel::LevelObject*> levelObjects;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Collect(scene.Root(i), levels);
        Collect(scene.Root(i), levelObjects);
    }
    if (levels.empty()) return false;
    // With several levels, the first in hierarchy order supplies the configuration, which may be
    // null.
    const Tessel::LevelConfig* config = levels.front()->LevelConfig();
    out << "Level " << Quoted(scene.Name()) << ", configuration "
        << (config != nullptr ? Quoted(config->Name()) : std::string("none")) << "\n";
    // `dynamic_cast` of a null pointer gives null, so this test also covers a level without
    // configuration.
    if (const auto* velora = dynamic_cast<const VeloraLevelConfig*>(config)) {
        out << "Level number " << Quoted(velora->LevelNum()) << "\n";
        out << "Times: developer " << Number(velora->DeveloperTime()) << " s, three stars "
            << Number(velora->ThreeStarsTime()) << " s, two stars " << Number(velora->TwoStarsTime()) << " s, one star "
            << Number(velora->OneStarTime()) << " s\n";
    }
    if (config != nullptr) {
        out << "Stock:";
        if (config->OnLevelResources().empty()) out << " none";
        out << "\n";
        for (const Tessel::LimitedResourceValue& entry : config->OnLevelResources()) {
            out << "  " << (entry.Resource() != nullptr ? entry.Resource()->Name() : "?") << " "
                << Number(entry.Count());
            // The limit is printed only when it is not kNoLimit, so that marker value never
            // appears in the text.
            if (entry.ResourceLimit() != Tessel::LimitedResourceValue::kNoLimit) {
                out << " (limit " << entry.ResourceLimit() << ")";
            }
            out << "\n";
        }
        std::string restricted;
        for (const Engine::Ref<Tessel::Task>& task : config->RestrictedTasks()) {
            // Unset references are skipped; if that leaves nothing, the line reads "none", as for
            // an empty list.
            if (task) restricted += (restricted.empty() ? "" : ", ") + task->Name();
        }
        out << "Restricted tasks: " << (restricted.empty() ? "none" : restricted) << "\n";
        WriteConditions("Goals", config->WinConditions(), out);
        WriteConditions("Bonus goals", config->BonusTriggers(), out);
    }
    // Kept apart from the first cast because the start and end triggers come after the stock and
    // the goals in the output.
    if (const auto* velora = dynamic_cast<const VeloraLevelConfig*>(config)) {
        out << "Start trigger: " << DescribeTrigger(velora->LevelStartTrigger()) << "\n";
        out << "End trigger: " << DescribeTrigger(velora->LevelEndTrigger()) << "\n";
    }
    out << "Level objects: " << levelObjects.size() << "\n";
    for (const Tessel::LevelObject* levelObject : levelObjects) WriteLevelObject(*levelObject, places, out);
    return true;
}

}  // namespace Velora
