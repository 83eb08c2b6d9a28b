// Content checks of a whole level scene: workpoints the base can reach, orders that can be worked, goals that
// can complete, and state names that tag-selected state triggers wait for.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/class_registry.h"
#include "engine/content/content_checks.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene.h"
#include "framework/core/multi_trigger.h"
#include "framework/economy/object_producer_component.h"
#include "framework/economy/resource_value_trigger.h"
#include "framework/economy/task_trigger.h"
#include "framework/economy/work_component.h"
#include "framework/economy/worker_component.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/cancelable_level_condition.h"
#include "framework/level/level.h"
#include "framework/level/level_config.h"
#include "framework/level/level_goal.h"
#include "framework/level/level_objects_count_trigger.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_state_trigger.h"
#include "framework/levelobject/stated_game_objects_component.h"
#include "framework/navigation/nav_graph.h"
#include "framework/navigation/nav_graph_network.h"
#include "framework/navigation/nav_graph_point.h"

namespace Tessel {

namespace {

using Engine::ContentLoadContext;
using Engine::GameObject;

// Examines a level built into a scene for setups that cannot work and reports them as errors and
// warnings. CheckLevelScene makes one LevelScene, whose constructor gathers the level objects,
// those that can be made at run time and the road parts; the state-trigger, order, reachability
// and goal checks then run over that shared data. The reachability check also builds a road
// network from its own copies of the graph's vertices and edges, lays the blockers on it and
// simulates clearing them. Text helpers at the top and the WhyNever methods supply the wording of
// the messages.
constexpr const char* kBaseTag = "Main Base";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string TagList(const TagCollection& tags) {
    std::string text = "[";
    for (const std::string& tag : tags.Tags()) {
        // The opening bracket is already in the text, so a length above 1 means a tag was written
        // before this one: tags a and b give [a, b], and no tags give [].
        if (text.size() > 1) text += ", ";
        text += tag;
    }
    return text + "]";
}

std::string NameList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text += Quoted(name);
    }
    return text;
}

// Walks depth first, an object's own components before those of its children, and appends to the
// list it is given. No active flag is tested here; checks that care ask ActiveAtStart.
template <class T>
void CollectComponents(const GameObject& object, std::vector<T*>& out) {
    for (T* component : object.GetComponents<T>()) out.push_back(component);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectComponents(object.Child(i), out);
}

template <class T>
std::vector<T*> SceneComponents(const Engine::Scene& scene) {
    std::vector<T*> out;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) CollectComponents(scene.Root(i), out);
    return out;
}

// Every trigger a trigger stands for: itself and, for a multi trigger, its sub-triggers (depth first).
void Flatten(const BaseTrigger* trigger, std::vector<const BaseTrigger*>& out) {
    // The search in the output list drops a trigger that is reached twice and also ends the
    // recursion when a multi trigger contains itself, directly or through another one.
    if (trigger == nullptr || std::find(out.begin(), out.end(), trigger) != out.end()) return;
    out.push_back(trigger);
    if (const auto* multi = dynamic_cast<const MultiTrigger*>(trigger)) {
        for (const Engine::Ref<BaseTrigger>& sub : multi->Triggers()) Flatten(sub.Get(), out);
    }
}

// A level object of the level: one of the scene, or the root of a template the level can make at run time
// (a replacement in a transition, a producer's product).
struct Candidate {
    const LevelObject* levelObject = nullptr;
    // Decides how messages name the object and where they point. Templates are also passed over
    // when orders are collected, but still count as possible targets, units and sources.
    bool inScene = false;
};

// A cost without a resource casts to null and does not count. The amount is not looked at, so a
// worker cost of any count makes the task one that needs workers.
bool NeedsWorkers(const Task& task) {
    return std::any_of(task.TaskCostsNew().begin(), task.TaskCostsNew().end(), [](const TaskCost& cost) {
        return dynamic_cast<const WorkerResource*>(cost.Resource()) != nullptr;
    });
}

// What the checks know of one level scene.
class LevelScene {
public:
    LevelScene(const Level& level, ContentLoadContext& context) : _level(level), _context(context) {
        const Engine::Scene* scene = level.GetGameObject().GetScene();
        // Without a scene all lists stay empty, and the checks then find no objects to look at.
        if (scene == nullptr) return;
        for (LevelObject* levelObject : SceneComponents<LevelObject>(*scene)) {
            _candidates.push_back({levelObject, true});
        }
        // AddProducts appends to the list being walked, so this loop goes by index and reads the
        // size anew each round; iterators would break when the vector grows. If scene object A
        // produces B and B can turn into C, round 0 adds B, round 1 adds C and round 2 adds
        // nothing. AddTemplate refuses known objects, which ends cycles.
        for (std::size_t i = 0; i < _candidates.size(); ++i) AddProducts(*_candidates[i].levelObject);
        _graphs = SceneComponents<NavGraph>(*scene);
        _points = SceneComponents<NavGraphPoint>(*scene);
        _statedObjects = SceneComponents<StatedGameObjectsComponent>(*scene);
    }

    void CheckStateTriggers();
    void CheckOrders();
    void CheckReachability();
    void CheckGoals();

private:
    // ---- places and names ----
    [[nodiscard]] std::string PlaceOf(const GameObject& object) const {
        const Engine::ObjectPlace* place = Engine::FindObjectPlace(_context.Places(), object);
        // An object without a recorded place falls back to the pointer the context is at, so the
        // message still points somewhere.
        return place != nullptr ? place->pointer : _context.Pointer();
    }
    [[nodiscard]] static std::string NameOf(const Candidate& candidate) {
        const std::string& name = candidate.levelObject->GetGameObject().Name();
        // The wording tells the reader to look in a template and not among the objects placed in
        // the scene.
        return candidate.inScene ? Quoted(name) : "the template copy " + Quoted(name);
    }
    void ErrorOn(const Candidate& candidate, const std::string& message) {
        // Only a scene object is looked up for its own place; a message about a template goes to
        // the context's current pointer.
        _context.ErrorAt(candidate.inScene ? PlaceOf(candidate.levelObject->GetGameObject()) : _context.Pointer(),
                         message);
    }
    void WarningOn(const Candidate& candidate, const std::string& message) {
        _context.WarningAt(candidate.inScene ? PlaceOf(candidate.levelObject->GetGameObject()) : _context.Pointer(),
                           message);
    }

    // ---- the objects of the level ----
    void AddTemplate(const GameObject* root) {
        if (root == nullptr) return;
        // Only a LevelObject on the template's root makes it a candidate; one further down is not
        // looked for.
        const auto* levelObject = root->GetComponent<LevelObject>();
        if (levelObject == nullptr) return;
        // Compares component pointers. Scene objects are entered before any template, so an object
        // that is both keeps its inScene mark.
        const bool known = std::any_of(_candidates.begin(), _candidates.end(),
                                       [&](const Candidate& c) { return c.levelObject == levelObject; });
        if (!known) _candidates.push_back({levelObject, false});
    }
    void AddProducts(const LevelObject& levelObject) {
        // Follows the transitions of every state, not just the current one, because the object may
        // pass through any of them during play. Outcomes that only change the state have no target
        // object and are dropped by AddTemplate.
        for (const LevelObjectState& state : levelObject.States()) {
            for (const TriggeredStateTransition& transition : state.StateTransitions()) {
                for (const StateTransitionDescription& outcome : transition.States()) {
                    AddTemplate(outcome.TargetLevelObject());
                }
            }
        }
        for (const ObjectProducerComponent* producer :
             levelObject.GetGameObject().GetComponents<ObjectProducerComponent>()) {
            for (const ObjectProducerComponentState& record : producer->ComponentStates()) {
                for (const ProducedObjectDescription& product : record.Objects()) AddTemplate(product.ProducedObject());
            }
        }
    }
    // The level objects a tag-selecting trigger can see.
    [[nodiscard]] std::vector<const Candidate*> Selected(TriggerWithLevelObjectType type,
                                                         const TagCollection& tags) const {
        // The returned pointers aim into _candidates. They stay valid because that vector grows
        // only in the constructor, before any check runs.
        std::vector<const Candidate*> out;
        for (const Candidate& candidate : _candidates) {
            // One shared tag is enough here, unlike the target tags of a task, where an object
            // must carry all of them. Owner-bound triggers get no special treatment, so
            // CheckStateTriggers sorts them out before it calls this.
            if (type == TriggerWithLevelObjectType::Any ||
                candidate.levelObject->TagCollection().HasIntersection(tags.Tags())) {
                out.push_back(&candidate);
            }
        }
        return out;
    }
    [[nodiscard]] bool IsRestricted(const Task* task) const {
        const LevelConfig* config = _level.LevelConfig();
        // Without a configuration nothing is restricted.
        if (config == nullptr) return false;
        const auto& restricted = config->RestrictedTasks();
        return std::any_of(restricted.begin(), restricted.end(),
                           [&](const Engine::Ref<Task>& entry) { return entry.Get() == task; });
    }
    // The tasks the player can have done on a level object: those its states offer (unless the level
    // restricts them) and their follow-ups.
    [[nodiscard]] std::vector<const Task*> OfferedTasks(const LevelObject& levelObject) const {
        std::vector<const Task*> tasks;
        for (const LevelObjectState& state : levelObject.States()) {
            for (const Engine::Ref<Task>& entry : state.Tasks()) {
                // Follows the chain of follow-up tasks. A restricted task ends the walk, so its
                // follow-ups are not offered by way of it, though another entry may still lead to
                // them.
                for (const Task* task = entry.Get(); task != nullptr && !IsRestricted(task); task = task->NextTask()) {
                    // A task already in the list had its own follow-ups walked when it was added,
                    // so stopping loses nothing. It also ends circular chains: A followed by B
                    // followed by A gives A and B.
                    if (std::find(tasks.begin(), tasks.end(), task) != tasks.end()) break;
                    tasks.push_back(task);
                }
            }
        }
        return tasks;
    }

    // ---- roads ----
    // Whether `object` is active when the level starts: its own flag and its parents', where an object that a
    // state-switched decoration record shows in its level object's current state is switched on.
    [[nodiscard]] bool ActiveAtStart(const GameObject& object) const {
        // Every object up to the root must pass: one inactive parent that no record shows is
        // enough to make the whole branch inactive.
        for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
            if (!at->ActiveSelf() && !ShownAtStart(*at)) return false;
        }
        return true;
    }
    [[nodiscard]] bool ShownAtStart(const GameObject& object) const {
        for (const StatedGameObjectsComponent* stated : _statedObjects) {
            // The state that decides is that of the LevelObject on the same object as the record's
            // component; a component without one shows nothing.
            const auto* owner = stated->GetGameObject().GetComponent<LevelObject>();
            if (owner == nullptr) continue;
            for (const StatedGameObjectsComponentState& record : stated->ComponentStates()) {
                if (!record.StatesList().Contains(owner->CurrentStateName())) continue;
                for (const Engine::Ref<GameObject>& shown : record.GameObjects()) {
                    if (shown.Get() == &object) return true;
                }
                // Only the first record that lists the current state counts for this component.
                // Later records for the same state are ignored, while the other components are
                // still asked.
                break;
            }
        }
        return false;
    }
    // The workpoints of a work component: the authored ones, or every road point below its object that is
    // active at the start.
    [[nodiscard]] std::vector<const NavGraphPoint*> Workpoints(const WorkComponent& work) const {
        std::vector<const NavGraphPoint*> out;
        for (const NavGraphPoint* point : _points) {
            const GameObject& at = point->GetGameObject();
            // A road point on the work object itself is left out; only points below it serve as
            // its workpoints.
            if (&at == &work.GetGameObject() || !at.IsChildOf(work.GetGameObject())) continue;
            if (ActiveAtStart(at) && point->Enabled()) out.push_back(point);
        }
        return out;
    }
    [[nodiscard]] std::vector<const NavGraphPoint*> WorkpointsOf(const LevelObject& levelObject) const;
    const NavGraphAffectedEdges& Table(const NavGraphPoint& point);
    [[nodiscard]] bool Reachable(const NavGraphPoint& point);
    // A road point that cuts roads, with the level object whose state decides whether it can go.
    // The owner is null when no level object is found for the point, so test it before use. The
    // cleared mark is set once the point's obstacle has been taken off the network.
    struct Blocker {
        const NavGraphPoint* point;
        const LevelObject* owner;
        bool cleared;
    };
    // The orders that can take a blocker's owner out of its blocking state: those the state offers and those
    // aimed at the owner by its tags from other objects; none when no transition leads out of the state.
    [[nodiscard]] std::vector<const Task*> ClearingOrders(const LevelObject& owner,
                                                          const LevelObjectState& state) const;
    // Whether one of those orders can be worked now (it needs no workers, or an owner's workpoint is reached).
    [[nodiscard]] bool CanClear(const Blocker& blocker);
    // Looks only at where the transitions go, not at what triggers them.
    [[nodiscard]] static bool LeadsOut(const LevelObjectState& state);
    std::string Culprits(const NavGraphPoint& point);

    // ---- goals ----
    std::string WhyNever(const BaseTrigger& trigger);
    std::string WhyNeverTask(const TaskTrigger& trigger);
    std::string WhyNeverState(const LevelObjectStateTrigger& trigger);
    std::string WhyNeverCount(const LevelObjectsCountTrigger& trigger);
    std::string WhyNeverResource(const ResourceValueTrigger& trigger);
    // Whether anything on the level can add to the kind's stock beyond the starting stock.
    [[nodiscard]] bool HasSource(const Resource& resource) const;

    // Both references are kept for the life of the checker, so the level and the context must
    // outlive it.
    const Level& _level;
    ContentLoadContext& _context;
    // Scene objects come first, templates after them. Searches that take the first match therefore
    // prefer an object that is already on the level.
    std::vector<Candidate> _candidates;
    std::vector<NavGraph*> _graphs;
    std::vector<NavGraphPoint*> _points;
    std::vector<StatedGameObjectsComponent*> _statedObjects;

    // The road model, made by CheckReachability.
    std::vector<Engine::Vec2> _vertices;
    std::vector<NavGraphEdge> _edges;
    // Null until CheckReachability has passed its first early returns. Table, Reachable, CanClear
    // and Culprits use it without a test and must not be called before that.
    std::unique_ptr<NavGraphNetwork> _network;
    // One entry per road point, filled on first use. It has to be a container whose elements stay
    // in place when others are added: Reachable holds a reference to one entry while looking up
    // more.
    std::map<const NavGraphPoint*, NavGraphAffectedEdges> _tables;
    // The points workers set out from. While this is empty, Reachable answers false for every
    // point.
    std::vector<const NavGraphPoint*> _bases;
    // Holds only obstacle points whose circle crosses at least one edge. Each has an entry in
    // _tables, which the lookups with at() rely on.
    std::vector<Blocker> _blockers;
};

// ---- state triggers that select by tags ----

void LevelScene::CheckStateTriggers() {
    // Keyed by trigger and state name, so a trigger shared by several transitions or goals is
    // reported once per wrong name, at the first place that uses it.
    std::set<std::pair<const BaseTrigger*, std::string>> reported;
    // Takes the trigger apart into its sub-triggers and tests each one; the caller supplies the
    // report function, which puts the place of use in front of the message. A null trigger is
    // allowed and gives nothing to test.
    auto check = [&](const BaseTrigger* used, const std::function<void(const std::string&)>& report) {
        std::vector<const BaseTrigger*> triggers;
        Flatten(used, triggers);
        for (const BaseTrigger* trigger : triggers) {
            const auto* stateTrigger = dynamic_cast<const LevelObjectStateTrigger*>(trigger);
            // An owner-bound trigger does not select by tags, so there is no set of objects to
            // compare its names with.
            if (stateTrigger == nullptr || stateTrigger->TargetType() == TriggerWithLevelObjectType::TriggerOwner) {
                continue;
            }
            const std::vector<const Candidate*> selected =
                Selected(stateTrigger->TargetType(), stateTrigger->TargetTags());
            // A kit trigger may watch objects this level does not have; only names that none of the
            // objects it sees has are mistakes.
            if (selected.empty()) continue;
            for (const std::string& name : stateTrigger->TargetLevelObjectState().Names()) {
                // One selected object with the state is enough; the others may lack it.
                const bool known = std::any_of(selected.begin(), selected.end(), [&](const Candidate* c) {
                    return c->levelObject->FindState(name) != nullptr;
                });
                // The order of the two tests matters: the pair is entered in the set only for an
                // unknown name, and a failed insert means it was reported before.
                if (known || !reported.insert({trigger, name}).second) continue;
                const std::string whose = stateTrigger->TargetType() == TriggerWithLevelObjectType::Any
                                              ? "no level object of this level has that state"
                                              : "no level object with any of the tags " +
                                                    TagList(stateTrigger->TargetTags()) + " has that state";
                report("the state trigger " + stateTrigger->Name() + " waits for " + Quoted(name) + ", but " + whose);
            }
        }
    };
    // Templates are examined too, since their transitions start to matter once the level makes
    // them.
    for (const Candidate& candidate : _candidates) {
        for (const LevelObjectState& state : candidate.levelObject->States()) {
            for (const TriggeredStateTransition& transition : state.StateTransitions()) {
                check(transition.Trigger(), [&](const std::string& message) {
                    ErrorOn(candidate, NameOf(candidate) + ", state " + Quoted(state.Name()) + ": " + message);
                });
            }
        }
    }
    const LevelConfig* config = _level.LevelConfig();
    // The transitions above need no configuration; only the condition groups below do.
    if (config == nullptr) return;
    const std::vector<std::pair<const char*, std::vector<LevelCondition*>>> groups = {
        {"goal", config->WinConditions()},       {"losing condition", config->LooseConditions()},
        {"dialog", config->Dialogs()},           {"tutorial step", config->Tutorials()},
        {"bonus goal", config->BonusTriggers()},
    };
    for (const auto& [kind, conditions] : groups) {
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            // Positions are counted from 1 in messages, so the first win condition reads as goal
            // 1.
            const std::string what = std::string(kind) + " " + std::to_string(i + 1) + " of " + config->Name();
            auto report = [&](const std::string& message) { _context.Error(what + ": " + message); };
            check(conditions[i]->Trigger(), report);
            // A cancelable condition has a second trigger that can wait for a wrong state name
            // just as well.
            if (const auto* cancelable = dynamic_cast<const CancelableLevelCondition*>(conditions[i])) {
                check(cancelable->CancelTrigger(), report);
            }
        }
    }
}

// ---- orders that can be worked ----

std::vector<const NavGraphPoint*> LevelScene::WorkpointsOf(const LevelObject& levelObject) const {
    const auto* work = levelObject.GetGameObject().GetComponent<WorkComponent>();
    if (work == nullptr) return {};
    std::vector<const NavGraphPoint*> out;
    // An authored list replaces the search below the object entirely, and its points are not
    // tested for being active. Empty entries are dropped, so a list with nothing but empty entries
    // gives no workpoints and does not fall back to the search.
    if (!work->WorkPoints().empty()) {
        for (const Engine::Ref<NavGraphPoint>& point : work->WorkPoints()) {
            if (point) out.push_back(point.Get());
        }
        return out;
    }
    return Workpoints(*work);
}

void LevelScene::CheckOrders() {
    for (const Candidate& candidate : _candidates) {
        // Orders are judged from the objects standing in the scene. Templates still take part
        // below, as targets and as units.
        if (!candidate.inScene) continue;
        for (const Task* task : OfferedTasks(*candidate.levelObject)) {
            const std::string what = NameOf(candidate) + ", task " + task->Name();
            std::vector<const WorkerResource*> kinds;
            for (const TaskCost& cost : task->TaskCostsNew()) {
                if (const auto* kind = dynamic_cast<const WorkerResource*>(cost.Resource())) kinds.push_back(kind);
            }
            // An order without worker costs needs neither a workpoint nor a unit, so nothing below
            // applies to it.
            if (kinds.empty()) continue;
            const LevelObject* target = candidate.levelObject;
            if (task->TargetType() == TaskTargetType::LevelObjectWithTags) {
                target = nullptr;
                for (const Candidate& other : _candidates) {
                    // The target must carry all of the task's target tags. The first match is
                    // taken, which is a scene object whenever one fits.
                    if (other.levelObject->TagCollection().Contains(task->TargetTags().Tags())) {
                        target = other.levelObject;
                        break;
                    }
                }
                if (target == nullptr) {
                    ErrorOn(candidate, what + ": no level object carries all of its target tags " +
                                           TagList(task->TargetTags()) + ", so the order is never queued");
                    // With no target there is no work component to examine, and the missing units
                    // are not reported for this order either.
                    continue;
                }
            }
            // A missing component and missing workpoints are separate mistakes; only the first
            // that applies is reported, because an object without the component has no workpoints
            // anyway.
            if (target->GetGameObject().GetComponent<WorkComponent>() == nullptr) {
                ErrorOn(candidate, what + ": it needs workers, but " + Quoted(target->GetGameObject().Name()) +
                                       " has no WorkComponent, so the order is refused");
            } else if (WorkpointsOf(*target).empty()) {
                ErrorOn(candidate, what + ": it needs workers, but " + Quoted(target->GetGameObject().Name()) +
                                       " has no workpoint (a NavGraphPoint below it), so the order is refused");
            }
            for (const WorkerResource* kind : kinds) {
                // Looks for one unit that can act as the kind, on scene objects and templates
                // alike and in any of its component states. How many such units exist is not
                // compared with the amount the order asks for.
                const bool staffed = std::any_of(_candidates.begin(), _candidates.end(), [&](const Candidate& unit) {
                    for (const WorkerComponent* worker :
                         unit.levelObject->GetGameObject().GetComponents<WorkerComponent>()) {
                        for (const WorkerComponentState& record : worker->ComponentStates()) {
                            const auto* own = dynamic_cast<const WorkerResource*>(record.Resource());
                            if (own != nullptr && own->CanActAS(kind)) return true;
                        }
                    }
                    return false;
                });
                if (!staffed) {
                    ErrorOn(candidate, what + ": it needs a " + kind->Name() +
                                           ", and no unit of the level (nor one it can make) works as one");
                }
            }
        }
    }
}

// ---- reachability ----

const NavGraphAffectedEdges& LevelScene::Table(const NavGraphPoint& point) {
    // The entry is made only if the point has none yet, so each circle is cut with the roads once
    // and later calls return the stored result.
    auto [it, inserted] = _tables.try_emplace(&point, &point);
    // Passes false because this point only wants to know which edges it touches; blockers are
    // entered with true in CheckReachability and Culprits, and are later taken off with
    // RemoveObstacles.
    if (inserted) _network->IntersectCircle(point.WorldCenter(), point.Radius(), false, it->second);
    return it->second;
}

bool LevelScene::Reachable(const NavGraphPoint& point) {
    const NavGraphAffectedEdges& end = Table(point);
    // A circle that crosses no edge has nowhere to arrive, so no route is asked for.
    if (end.Empty()) return false;
    // One base with a route is enough. The answer depends on the blockers lying on the network at
    // the moment of the call, so it can change from false to true as they are removed.
    return std::any_of(_bases.begin(), _bases.end(), [&](const NavGraphPoint* base) {
        return _network->GetPath(Table(*base), end, nullptr, false) < NavGraphNetwork::NoRoute;
    });
}

std::vector<const Task*> LevelScene::ClearingOrders(const LevelObject& owner, const LevelObjectState& state) const {
    std::vector<const Task*> tasks;
    // When the state has no way out, finishing an order would leave the blocker where it is, so no
    // order counts as clearing it.
    if (!LeadsOut(state)) return tasks;
    // Takes only the tasks the state lists itself, without their follow-ups; for the orders from
    // other objects below, follow-ups are included.
    for (const Engine::Ref<Task>& task : state.Tasks()) {
        if (task && !IsRestricted(task.Get())) tasks.push_back(task.Get());
    }
    // Orders given on other objects whose work is done here (tasks aimed at objects with tags).
    for (const Candidate& other : _candidates) {
        // Only objects in the scene can give such an order here. The owner itself is among them,
        // so a task may be entered twice, which does no harm to callers that look for one usable
        // order.
        if (!other.inScene) continue;
        for (const Task* task : OfferedTasks(*other.levelObject)) {
            if (task->TargetType() == TaskTargetType::LevelObjectWithTags &&
                owner.TagCollection().Contains(task->TargetTags().Tags())) {
                tasks.push_back(task);
            }
        }
    }
    return tasks;
}

bool LevelScene::CanClear(const Blocker& blocker) {
    const LevelObjectState* state = blocker.owner->FindState(blocker.owner->CurrentStateName());
    // Without a known current state there are no orders to judge, and the blocker stays.
    if (state == nullptr) return false;
    for (const Task* task : ClearingOrders(*blocker.owner, *state)) {
        // Work without workers needs no road, so such an order clears the blocker at once.
        if (!NeedsWorkers(*task)) return true;
        // The work is done at the owner, even when the order was given on another object, so it is
        // the owner's workpoints that must be reached. One is enough; the number of workers is not
        // weighed here.
        const std::vector<const NavGraphPoint*> workpoints = WorkpointsOf(*blocker.owner);
        if (std::any_of(workpoints.begin(), workpoints.end(),
                        [&](const NavGraphPoint* point) { return Reachable(*point); })) {
            return true;
        }
    }
    return false;
}

bool LevelScene::LeadsOut(const LevelObjectState& state) {
    for (const TriggeredStateTransition& transition : state.StateTransitions()) {
        for (const StateTransitionDescription& outcome : transition.States()) {
            // Being replaced by another object counts as leaving, and so does a different state
            // name. A transition from state a back to a does not.
            if (outcome.TargetLevelObject() != nullptr || outcome.TargetStateName() != state.Name()) return true;
        }
    }
    return false;
}

// The blockers still standing whose removal would open a way to `point`, as a list of names.
std::string LevelScene::Culprits(const NavGraphPoint& point) {
    // Call this only for a point that cannot be reached now. It changes the network while it works
    // and must put every standing blocker back before it returns.
    std::vector<Blocker*> standing;
    for (Blocker& blocker : _blockers) {
        if (!blocker.cleared) standing.push_back(&blocker);
    }
    // With all standing blockers off, a point that is still unreachable has no road at all, and no
    // blocker is to blame.
    for (Blocker* blocker : standing) _network->RemoveObstacles(_tables.at(blocker->point));
    const bool openWithout = Reachable(point);
    std::vector<std::string> names;
    if (openWithout) {
        // Put each back alone: the ones that cut the way on their own are named; otherwise all of them.
        for (Blocker* blocker : standing) {
            NavGraphAffectedEdges& table = _tables.at(blocker->point);
            // The table still holds the edges from the last time the blocker was laid, so it is
            // emptied before the circle is entered again.
            table.Clear();
            _network->IntersectCircle(blocker->point->WorldCenter(), blocker->point->Radius(), true, table);
            // Two blockers in a row on a single road each cut it alone, so both are named. On two
            // parallel roads with one blocker each, neither cuts the way alone, no name is added,
            // and the fallback below names both.
            if (!Reachable(point)) names.push_back(blocker->point->GetGameObject().Name());
            // Taken off again so that the next blocker is also tested with the others gone.
            _network->RemoveObstacles(table);
        }
        if (names.empty()) {
            for (Blocker* blocker : standing) names.push_back(blocker->point->GetGameObject().Name());
        }
    }
    // Restores the network for the Reachable calls that follow. This has to come before the return
    // below, which is taken when no road exists.
    for (Blocker* blocker : standing) {
        NavGraphAffectedEdges& table = _tables.at(blocker->point);
        table.Clear();
        _network->IntersectCircle(blocker->point->WorldCenter(), blocker->point->Radius(), true, table);
    }
    if (!openWithout) return "no road leads there from the base";
    // The list is not empty here: the point was unreachable before and became reachable with the
    // blockers off, so at least one was standing.
    std::string text = "the way is cut by the blocker" + std::string(names.size() == 1 ? " " : "s ") + NameList(names);
    return text + ", which no order can clear";
}

void LevelScene::CheckReachability() {
    bool needsRoads = false;
    for (const Candidate& candidate : _candidates) {
        if (!candidate.inScene) continue;
        // One order that needs workers anywhere in the scene is enough to make the roads matter.
        for (const Task* task : OfferedTasks(*candidate.levelObject)) needsRoads = needsRoads || NeedsWorkers(*task);
    }
    // A level without such orders may lack roads and bases altogether, so their absence is not
    // reported.
    if (!needsRoads) return;
    if (_graphs.empty()) {
        _context.Error("the level has orders that need workers, but no road graph (NavGraph)");
        return;
    }
    // The first graph found in the scene is the one used. Its vertices and edges are copied, so
    // laying and clearing blockers works on this checker's data.
    _vertices = _graphs.front()->Vertices();
    _edges = _graphs.front()->Edges();
    _network = std::make_unique<NavGraphNetwork>(_vertices, _edges);
    _network->Init();

    for (const NavGraphPoint* point : _points) {
        const GameObject& at = point->GetGameObject();
        // Points that are disabled or inactive at the start neither block a road nor serve as a
        // base.
        if (!point->Enabled() || !ActiveAtStart(at)) continue;
        // An obstacle is never taken as a base, even when its object carries the base tag.
        if (point->Obstacle()) {
            auto [it, inserted] = _tables.try_emplace(point, point);
            if (inserted) _network->IntersectCircle(point->WorldCenter(), point->Radius(), true, it->second);
            // A blocker that crosses no edge cuts nothing and is left out, which spares it the
            // warnings at the end.
            if (!it->second.Empty()) _blockers.push_back({point, at.GetComponentInParent<LevelObject>(), false});
        } else if (at.CompareTag(kBaseTag)) {
            _bases.push_back(point);
        }
    }
    if (_bases.empty()) {
        _context.Error(
            "the level has orders that need workers, but no road point (NavGraphPoint) on an object "
            "tagged '" +
            std::string(kBaseTag) + "' that is active at the start: workers have no base");
        // Without a base every workpoint would be reported as unreachable, hiding the one real
        // cause.
        return;
    }
    for (const NavGraphPoint* base : _bases) {
        // Reported but not fatal to the check: another base may still have a route, and Reachable
        // tries them all.
        if (Table(*base).Empty()) {
            _context.ErrorAt(PlaceOf(base->GetGameObject()),
                             "the base point of " + Quoted(base->GetGameObject().Name()) + " touches no road");
        }
    }

    // Clear every blocker an order can clear, as soon as its own work can be reached, until none is left.
    for (bool changed = true; changed;) {
        changed = false;
        for (Blocker& blocker : _blockers) {
            // The owner must be tested before CanClear, which uses it without a test.
            if (blocker.cleared || blocker.owner == nullptr || !CanClear(blocker)) continue;
            // Only the road is freed. The owner's state is not advanced, so the orders of a
            // blocker are always judged by the state it has at the start.
            _network->RemoveObstacles(_tables.at(blocker.point));
            blocker.cleared = true;
            changed = true;
        }
    }

    // Collects the workpoints already reported, so that a point used by several orders appears
    // once. The null pointer serves as a separate marker for the shortage message of the order at
    // hand.
    std::set<const NavGraphPoint*> reported;
    for (const Candidate& candidate : _candidates) {
        // Objects that are inactive at the start are passed over here, although CheckOrders does
        // look at them.
        if (!candidate.inScene || !ActiveAtStart(candidate.levelObject->GetGameObject())) continue;
        for (const Task* task : OfferedTasks(*candidate.levelObject)) {
            if (!NeedsWorkers(*task)) continue;
            const LevelObject* target = candidate.levelObject;
            if (task->TargetType() == TaskTargetType::LevelObjectWithTags) {
                // Picks the same target as CheckOrders: the first candidate that carries all of
                // the target tags.
                auto found = std::find_if(_candidates.begin(), _candidates.end(), [&](const Candidate& other) {
                    return other.levelObject->TagCollection().Contains(task->TargetTags().Tags());
                });
                // Targets the level makes later have no place yet; CheckOrders reports a missing one.
                if (found == _candidates.end() || !found->inScene) continue;
                target = found->levelObject;
            }
            // The order can never be staffed when no workpoint is reachable, or fewer occupable ones (one worker
            // each) than the workers it needs; other unreachable workpoints are only never used (a warning).
            const std::vector<const NavGraphPoint*> workpoints = WorkpointsOf(*target);
            std::size_t reachable = 0;
            // Becomes false as soon as one workpoint lacks an OccupableWorkpoint. The limit of one
            // worker per point is applied only when all of them have it.
            bool occupable = true;
            for (const NavGraphPoint* point : workpoints) {
                if (Reachable(*point)) ++reachable;
                occupable = occupable && point->GetGameObject().GetComponent<OccupableWorkpoint>() != nullptr;
            }
            // Adds up all worker costs of the order, whatever their kind: 2 of one kind and 1 of
            // another need 3 places.
            std::int32_t workers = 0;
            for (const TaskCost& cost : task->TaskCostsNew()) {
                if (dynamic_cast<const WorkerResource*>(cost.Resource()) != nullptr) workers += cost.ResourceCount();
            }
            const bool shortOfPoints = occupable && reachable < static_cast<std::size_t>(workers);
            // With 3 workers and 4 occupable workpoints of which 2 can be reached, the order is
            // short and gets this error. With none reachable the message is left to the loop
            // below, which then reports the points themselves as errors.
            if (reachable > 0 && shortOfPoints && reported.insert(nullptr).second) {
                ErrorOn(candidate, NameOf(candidate) + ": " + task->Name() + " needs " + std::to_string(workers) +
                                       " workers, one per occupable workpoint, and only " + std::to_string(reachable) +
                                       " of those can be reached from the base");
            }
            for (const NavGraphPoint* point : workpoints) {
                // The first order that uses an unreachable point is the one named in the message;
                // later orders with the same point stay silent about it.
                if (Reachable(*point) || !reported.insert(point).second) continue;
                std::string what = NameOf(candidate) + ": the workpoint " + Quoted(point->GetGameObject().Name());
                if (target != candidate.levelObject) what += " of " + Quoted(target->GetGameObject().Name());
                what += " (for " + task->Name() + ")";
                // An empty table means the point lies off the roads. Only a point that touches a
                // road is passed to Culprits, which finds out what stands in between.
                const std::string why = Table(*point).Empty()
                                            ? " touches no road: its circle crosses no edge of the road graph"
                                            : " cannot be reached from the base: " + Culprits(*point);
                // While another workpoint can be reached, this one merely goes unused; with none
                // reachable the order cannot be worked, which is an error.
                if (reachable > 0) {
                    WarningOn(candidate, what + why);
                } else {
                    ErrorOn(candidate, what + why);
                }
            }
            // Removes the marker so that the next order can report its own shortage.
            reported.erase(nullptr);
        }
    }
    // Whatever is still standing after the simulation is listed, whether or not an order needs the
    // way behind it.
    for (const Blocker& blocker : _blockers) {
        if (blocker.cleared) continue;
        const GameObject& at = blocker.point->GetGameObject();
        const std::string name = Quoted(at.Name());
        if (blocker.owner == nullptr) {
            _context.WarningAt(PlaceOf(at), "the blocker " + name +
                                                " cuts roads and belongs to no level object, so "
                                                "nothing ever clears it");
            // There is no owner to name and no state to explain, so the rest of the loop must not
            // be reached.
            continue;
        }
        const LevelObjectState* state = blocker.owner->FindState(blocker.owner->CurrentStateName());
        // If clearing orders exist, they all need workers, since CanClear accepts one without
        // workers at once; unreachable workpoints are then the reason. An unknown current state
        // falls to the second wording.
        const std::string why =
            state != nullptr && !ClearingOrders(*blocker.owner, *state).empty()
                ? "its own workpoints cannot be reached from the base"
                : "its state " + Quoted(blocker.owner->CurrentStateName()) + " offers no order that leads out of it";
        _context.WarningAt(PlaceOf(at), "the blocker " + name + " of " + Quoted(blocker.owner->GetGameObject().Name()) +
                                            " cuts roads that no order can clear: " + why);
    }
}

// ---- goals ----

bool LevelScene::HasSource(const Resource& resource) const {
    // A positive amount of the kind anywhere on the level's objects: work rewards, producers, scripted gifts.
    const std::string name = resource.LogName();
    // Searches saved fields at any depth for an object that has the kind under _resource and a
    // positive number under _count. A count of 5 is a source; 0 or -5 is not. It is held in a
    // std::function so that it can call itself.
    std::function<bool(const nlohmann::json&)> gives = [&](const nlohmann::json& value) {
        if (value.is_object()) {
            auto kind = value.find("_resource");
            auto count = value.find("_count");
            if (kind != value.end() && count != value.end() && *kind == name && count->is_number() &&
                count->get<double>() > 0.0) {
                return true;
            }
        }
        // Objects and arrays are searched further, including an object that just failed the test
        // above; plain values end the recursion.
        if (value.is_structured()) {
            for (const nlohmann::json& member : value) {
                if (gives(member)) return true;
            }
        }
        return false;
    };
    std::function<bool(const GameObject&)> objectGives = [&](const GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            const Engine::Component& component = object.ComponentAt(i);
            // Works on the saved form of the component, so it finds amounts in every kind of
            // component without knowing its type. A component without class information is skipped
            // here.
            if (const Engine::ClassInfo* info = component.GetClass();
                info != nullptr && gives(info->SaveFields(component))) {
                return true;
            }
            // A unit counts as a source of the worker kinds it can act as, although no amount is
            // written anywhere.
            if (const auto* worker = dynamic_cast<const WorkerComponent*>(&component)) {
                for (const WorkerComponentState& record : worker->ComponentStates()) {
                    const auto* kind = dynamic_cast<const WorkerResource*>(record.Resource());
                    const auto* wanted = dynamic_cast<const WorkerResource*>(&resource);
                    if (kind != nullptr && wanted != nullptr && kind->CanActAS(wanted)) return true;
                }
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (objectGives(object.Child(i))) return true;
        }
        return false;
    };
    if (const Engine::Scene* scene = _level.GetGameObject().GetScene()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (objectGives(scene->Root(i))) return true;
        }
    }
    // The scene walk above already covers the candidates placed in it. Templates lie outside it
    // and are searched here with everything below their roots.
    return std::any_of(_candidates.begin(), _candidates.end(), [&](const Candidate& candidate) {
        return !candidate.inScene && objectGives(candidate.levelObject->GetGameObject());
    });
}

std::string LevelScene::WhyNeverTask(const TaskTrigger& trigger) {
    // Returns the reason as text, or an empty string when nothing speaks against the trigger; the
    // other WhyNever methods follow the same rule.
    const std::vector<const Candidate*> selected = Selected(trigger.TargetType(), trigger.TargetTags());
    std::vector<const Task*> offered;
    for (const Candidate* candidate : selected) {
        for (const Task* task : OfferedTasks(*candidate->levelObject)) offered.push_back(task);
    }
    const std::string where = trigger.TargetType() == TriggerWithLevelObjectType::Any
                                  ? "no level object"
                                  : "no level object with any of the tags " + TagList(trigger.TargetTags());
    // A trigger without a task list takes any task, so one offered task on a selected object is
    // enough.
    if (trigger.PossibleTasks().empty()) return offered.empty() ? where + " offers a task" : std::string();
    std::vector<std::string> missing;
    for (const Engine::Ref<Task>& task : trigger.PossibleTasks()) {
        if (!task) continue;
        // One listed task that is offered makes the trigger possible; the names gathered so far
        // are then dropped.
        if (std::find(offered.begin(), offered.end(), task.Get()) != offered.end()) return {};
        missing.push_back(task->Name());
    }
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    return where + " offers " + names + " (restricted tasks are not offered)";
}

std::string LevelScene::WhyNeverState(const LevelObjectStateTrigger& trigger) {
    const std::vector<const Candidate*> selected = Selected(trigger.TargetType(), trigger.TargetTags());
    // State names the watched objects do not have are reported with the state triggers.
    if (selected.empty()) return "no level object has any of the tags " + TagList(trigger.TargetTags());
    // One watched object is enough to pass this test.
    return {};
}

std::string LevelScene::WhyNeverCount(const LevelObjectsCountTrigger& trigger) {
    for (const Candidate& candidate : _candidates) {
        // Tests only whether some object, templates included, carries all the tags. The number the
        // trigger waits for is not compared with the number of objects.
        if (candidate.levelObject->TagCollection().Contains(trigger.TagCollection().Tags())) return {};
    }
    return "no level object carries all of the tags " + TagList(trigger.TagCollection());
}

std::string LevelScene::WhyNeverResource(const ResourceValueTrigger& trigger) {
    const Resource* resource = trigger.Resource();
    // A kind without a trigger resource is reported with the trigger; persistent kinds live in the profile.
    if (resource == nullptr || resource->Persistent()) return {};
    float start = 0.0f;
    if (const LevelConfig* config = _level.LevelConfig()) {
        for (const LimitedResourceValue& entry : config->OnLevelResources()) {
            // Several stock entries of one kind add up: entries of 2 and 3 give a start of 5.
            if (entry.Resource() == resource) start += entry.Count();
        }
    }
    const ValueComparer& comparer = trigger.ResourceCountComparer();
    // A comparison that the starting stock already satisfies needs no source.
    if (comparer.IsValidValue(start)) return {};
    using Type = ValueComparer::ComparsionType;
    const Type type = comparer.GetComparsionType();
    // With a start of 5, waiting for exactly 8 needs more of the kind. Waiting for exactly 3 needs
    // less, which spending can bring about, so no source is demanded.
    const bool needsMore = type == Type::More || type == Type::MoreOrEqual || type == Type::NotEqual ||
                           (type == Type::Equal && comparer.Value() > start);
    if (!needsMore || HasSource(*resource)) return {};
    return "it waits for more " + resource->Name() +
           " than the level starts with, and nothing on the level gives any (no reward, producer or unit)";
}

std::string LevelScene::WhyNever(const BaseTrigger& trigger) {
    // Comes before the tests by type, because an owner-bound trigger of any type has nothing to
    // bind to in a goal.
    if (const auto* selecting = dynamic_cast<const ITriggerWithLevelObject*>(&trigger);
        selecting != nullptr && selecting->TargetType() == TriggerWithLevelObjectType::TriggerOwner) {
        return "the trigger " + trigger.Name() + " is bound to its owner, and a goal has no owner";
    }
    std::string why;
    if (const auto* multi = dynamic_cast<const MultiTrigger*>(&trigger)) {
        for (const Engine::Ref<BaseTrigger>& sub : multi->Triggers()) {
            // One sub-trigger that can never fire rules out the whole multi trigger, and only the
            // first such reason is returned. It already carries the sub-trigger's name, so none is
            // added here.
            if (sub && !(why = WhyNever(*sub)).empty()) return why;
        }
        return {};
    }
    if (const auto* task = dynamic_cast<const TaskTrigger*>(&trigger)) {
        why = WhyNeverTask(*task);
    } else if (const auto* state = dynamic_cast<const LevelObjectStateTrigger*>(&trigger)) {
        why = WhyNeverState(*state);
    } else if (const auto* count = dynamic_cast<const LevelObjectsCountTrigger*>(&trigger)) {
        why = WhyNeverCount(*count);
    } else if (const auto* value = dynamic_cast<const ResourceValueTrigger*>(&trigger)) {
        why = WhyNeverResource(*value);
    }
    // A trigger of a type not listed above leaves the reason empty and so passes without being
    // judged.
    return why.empty() ? why : trigger.Name() + ": " + why;
}

void LevelScene::CheckGoals() {
    const LevelConfig* config = _level.LevelConfig();
    if (config == nullptr) return;
    // Only win conditions and bonus goals have to be reachable. Losing conditions, dialogs and
    // tutorial steps may stay unmet without a message.
    const std::vector<std::pair<const char*, std::vector<LevelCondition*>>> groups = {
        {"goal", config->WinConditions()},
        {"bonus goal", config->BonusTriggers()},
    };
    for (const auto& [kind, conditions] : groups) {
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            const BaseTrigger* trigger = conditions[i]->Trigger();
            if (trigger == nullptr) continue;
            std::string what = std::string(kind) + " " + std::to_string(i + 1) + " of " + config->Name();
            // The localization key is added to help find the goal; a condition that is no
            // LevelGoal, or has no key, is named by its position alone.
            if (const auto* goal = dynamic_cast<const LevelGoal*>(conditions[i]); goal != nullptr) {
                if (!goal->GoalDescription().empty()) what += " (" + goal->GoalDescription() + ")";
            }
            const std::string why = WhyNever(*trigger);
            if (!why.empty()) _context.Error(what + " can never be met: " + why);
        }
    }
}

void CheckLevelScene(const Level& level, ContentLoadContext& context) {
    // Only a level built into a scene is a level scene; a level object made in code has nothing to check.
    if (level.GetGameObject().GetScene() == nullptr) return;
    // Lives for this call only, so the pointers it keeps into the scene and the templates are not
    // used later.
    LevelScene scene(level, context);
    scene.CheckStateTriggers();
    scene.CheckOrders();
    // May return early when roads, workers or bases are missing; the goal check after it does not
    // use the road network and runs all the same.
    scene.CheckReachability();
    scene.CheckGoals();
}

// Hands the check over when the program's static objects are built; no code here calls
// CheckLevelScene directly.
const Engine::ContentCheckRegistration kLevelSceneCheck{&CheckLevelScene};

}  // namespace

}  // namespace Tessel
