// LevelOrders: the checks of an order, in the order the player meets them, and the unreachable-order allowance.
#include "game/level/level_orders.h"

#include <algorithm>

#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "framework/economy/task.h"
#include "framework/economy/task_cost.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/work_component.h"
#include "framework/level/level.h"
#include "framework/levelobject/level_object.h"
#include "framework/navigation/nav_graph_point.h"

namespace Velora {

// Decides whether an order may be queued and, when it may, queues it. Check tests one condition
// after another and returns the first that fails; Order runs Check, hands the task to the task
// manager and then searches the queue to learn whether it was taken. Init collects the base point
// and dark colliders that the reachability and darkness checks read, so it has to run before any
// order is judged. Accepted orders without a path go on a list that is pruned when it is counted
// or listed, not when a task ends.
VELORA_REGISTER_CLASS(LevelOrders)

std::string_view OrderRefusalName(OrderRefusal refusal) {
    switch (refusal) {
        case OrderRefusal::None:
            return "None";
        case OrderRefusal::LevelNotStarted:
            return "LevelNotStarted";
        case OrderRefusal::TaskNotOffered:
            return "TaskNotOffered";
        case OrderRefusal::ObjectInDark:
            return "ObjectInDark";
        case OrderRefusal::TutorialRestricted:
            return "TutorialRestricted";
        case OrderRefusal::NoPath:
            return "NoPath";
        case OrderRefusal::TaskRestricted:
            return "TaskRestricted";
        case OrderRefusal::NotAffordable:
            return "NotAffordable";
        case OrderRefusal::NotQueued:
            return "NotQueued";
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer. With no
    // default case, compilers can still warn when a new refusal is left out.
    return "Unknown";
}

void LevelOrders::Init() {
    BaseChanged();
    // Emptied first so that a second Init does not list the same colliders twice.
    _darkColliders.clear();
    for (Engine::GameObject* dark : Engine::FindGameObjectsWithTag(kDarkTag)) {
        for (Engine::Collider2D* collider : dark->GetComponents<Engine::Collider2D>()) {
            _darkColliders.emplace_back(collider);
        }
    }
}

// The first tagged object that has a NavGraphPoint wins, and tagged objects without one are
// skipped. The old point is reset first, so when none is found IsReachable sees no base instead of
// a stale one.
void LevelOrders::BaseChanged() {
    _basePoint.Reset();
    for (Engine::GameObject* base : Engine::FindGameObjectsWithTag(kBaseTag)) {
        if (auto* point = base->GetComponent<Tessel::NavGraphPoint>()) {
            _basePoint = point;
            return;
        }
    }
}

bool LevelOrders::IsInDark(const Tessel::LevelObject& levelObject) const {
    const Engine::Vec3 position = levelObject.GetTransform().Position();
    return std::any_of(_darkColliders.begin(), _darkColliders.end(), [&](const Engine::Ref<Engine::Collider2D>& dark) {
        // The reference is tested first because the collider may have been destroyed since Init.
        // Only x and y count; depth is ignored.
        return dark && dark->IsActiveAndEnabled() && dark->OverlapPoint({position.x, position.y});
    });
}

bool LevelOrders::IsReachable(const Tessel::LevelObject& levelObject) const {
    const auto* work = levelObject.GetGameObject().GetComponent<Tessel::WorkComponent>();
    // This test comes before the one for the base, so an object without work is unreachable even
    // in a level that has no base point.
    if (work == nullptr) return false;
    const Tessel::NavGraphPoint* base = _basePoint.Get();
    if (base == nullptr) return true;
    return work->HasReachableFreeWaypoint(base->AffectedEdges(), false);
}

bool LevelOrders::TutorialAllows(const Tessel::Task& task) const {
    // A gate that is on with an empty list restricts nothing, so a step that names no tasks leaves
    // every task open.
    if (!_tutorialGate.isOn || _tutorialGate.allowedTasks.empty()) return true;
    return std::any_of(_tutorialGate.allowedTasks.begin(), _tutorialGate.allowedTasks.end(),
                       [&](const Engine::Ref<Tessel::Task>& allowed) { return allowed.Get() == &task; });
}

// Drops the entries that no longer use up the allowance. An expired weak pointer is not the only
// sign of an ended order: a caller still holding OrderResult::queued keeps the task alive after it
// has left the queue, so the queue is asked as well.
void LevelOrders::PruneUnreachableOrders() {
    const Tessel::TaskManager* manager = Tessel::TaskManager::InstalledInstance();
    std::erase_if(_unreachableOrders, [&](const UnreachableOrder& entry) {
        const std::shared_ptr<Tessel::TaskInQueue> task = entry.task.lock();
        if (!task || manager == nullptr || !manager->FindQueuedTask(task.get())) return true;
        const Tessel::LevelObject* levelObject = entry.levelObject.Get();
        // Removal is final: an object that becomes reachable and is later blocked again does not
        // get its entry back.
        return levelObject == nullptr || IsReachable(*levelObject);
    });
}

std::int32_t LevelOrders::OutstandingUnreachableOrders() {
    PruneUnreachableOrders();
    return static_cast<std::int32_t>(_unreachableOrders.size());
}

std::vector<std::pair<const Tessel::Task*, Tessel::LevelObject*>> LevelOrders::OutstandingUnreachableOrderList() {
    PruneUnreachableOrders();
    std::vector<std::pair<const Tessel::Task*, Tessel::LevelObject*>> list;
    for (const UnreachableOrder& entry : _unreachableOrders) {
        // The lock gives a shared pointer that keeps the task alive while its asset is read.
        if (const std::shared_ptr<Tessel::TaskInQueue> task = entry.task.lock()) {
            list.emplace_back(task->Task(), entry.levelObject.Get());
        }
    }
    return list;
}

OrderResult LevelOrders::Check(Tessel::LevelObject& levelObject, const Tessel::Task& task, bool strictReachability) {
    OrderResult result;
    Tessel::Level* level = Tessel::Level::Instance();
    if (level == nullptr || !level->Started() || level->Complete()) {
        result.refusal = OrderRefusal::LevelNotStarted;
        return result;
    }
    const Tessel::LevelObjectState* state = levelObject.CurrentState();
    if (state == nullptr || std::none_of(state->Tasks().begin(), state->Tasks().end(),
                                         [&](const Engine::Ref<Tessel::Task>& offered) { return offered == &task; })) {
        result.refusal = OrderRefusal::TaskNotOffered;
        return result;
    }
    if (IsInDark(levelObject)) {
        result.refusal = OrderRefusal::ObjectInDark;
        return result;
    }
    if (!TutorialAllows(task)) {
        result.refusal = OrderRefusal::TutorialRestricted;
        return result;
    }
    const bool hasWork = levelObject.GetGameObject().GetComponent<Tessel::WorkComponent>() != nullptr;
    result.unreachable = !IsReachable(levelObject);
    // IsReachable is also false for an object without work, so hasWork is tested separately;
    // otherwise such an object could pass on the allowance. With a limit of 3 and two orders
    // outstanding, 2 >= 3 is false and a third passes; the next one meets 3 >= 3 and is refused.
    // The count, and the pruning it does, runs only for an unreachable object in a non-strict
    // check.
    if (!hasWork ||
        (result.unreachable && (strictReachability || OutstandingUnreachableOrders() >= kMaxUnreachableOrders))) {
        result.refusal = OrderRefusal::NoPath;
        return result;
    }
    if (!level->IsTaskAllowed(&task)) {
        result.refusal = OrderRefusal::TaskRestricted;
        return result;
    }
    if (!task.IsTaskAvailable(&levelObject)) {
        // IsTaskAvailable alone decides the refusal; the loop only adds detail. A stock equal to
        // the cost is not missing, so the list stays empty when every count covers its cost.
        result.refusal = OrderRefusal::NotAffordable;
        for (const Tessel::TaskCost& cost : task.GetCurrentCosts(&levelObject)) {
            if (level->GetResourceCount(cost.Resource()) < static_cast<float>(cost.ResourceCount())) {
                result.missingResources.push_back(cost.Resource());
            }
        }
    }
    return result;
}

OrderResult LevelOrders::Order(Tessel::LevelObject& levelObject, const Tessel::Task& task) {
    OrderResult result = Check(levelObject, task);
    if (!result.Accepted()) return result;
    Tessel::TaskManager* manager = Tessel::TaskManager::Instance();
    // Matches both object and task by address, so the same task queued on another object is not a
    // hit. It runs before AddTask to find a duplicate and after it to fetch the new entry.
    const auto queuedHere = [&]() -> std::shared_ptr<Tessel::TaskInQueue> {
        if (manager == nullptr) return {};
        for (const std::shared_ptr<Tessel::TaskInQueue>& queued : manager->TasksQueue()) {
            if (queued->Initiator() == &levelObject && queued->Task() == &task) return queued;
        }
        return {};
    };
    // The manager ignores an order of a task that is queued on the object already; that is no new order.
    if (manager == nullptr || queuedHere()) {
        result.refusal = OrderRefusal::NotQueued;
        return result;
    }
    manager->AddTask(&levelObject, &task);
    // Since no match existed before AddTask, one found now is the entry just made.
    result.queued = queuedHere();
    if (!result.queued) {
        result.refusal = OrderRefusal::NotQueued;
        return result;
    }
    // Recorded only once the task is known to be queued, so an order the manager turned down uses
    // none of the allowance. The entry holds the task weakly and does not prolong its life.
    if (result.unreachable) {
        _unreachableOrders.push_back({result.queued, Engine::Ref<Tessel::LevelObject>(&levelObject)});
    }
    return result;
}

}  // namespace Velora
