// LevelOrders: the player's order path — the checks an order passes before its task is queued.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/scene_singleton.h"

namespace Engine {
class Collider2D;
}

namespace Tessel {
class LevelObject;
class NavGraphPoint;
class Resource;
class Task;
class TaskInQueue;
}  // namespace Tessel

namespace Velora {

// Why an order was not queued. `None` is an accepted order. Stable values (scripts and logs print names).
enum class OrderRefusal : std::int32_t {
    None = 0,
    // No running level, or presses before the level has started are ignored.
    LevelNotStarted = 1,
    // The object's current state does not offer the task.
    TaskNotOffered = 2,
    // The object lies in a dark area (a collider of an object tagged "Light").
    ObjectInDark = 3,
    // A tutorial step allows other tasks only.
    TutorialRestricted = 4,
    // No free workpoint can be reached from the base, and the allowance of unreachable orders is used up
    // (or the object has no work component).
    NoPath = 5,
    // The level configuration restricts the task.
    TaskRestricted = 6,
    // A current cost cannot be paid.
    NotAffordable = 7,
    // Every check passed but the task manager did not queue it (the same task is queued on the object
    // already, or the task finds no target).
    NotQueued = 8,
};
VELORA_ENUM_MEMBERS(OrderRefusal, None, LevelNotStarted, TaskNotOffered, ObjectInDark, TutorialRestricted, NoPath,
                    TaskRestricted, NotAffordable, NotQueued)

// The member name of a refusal ("NoPath").
[[nodiscard]] std::string_view OrderRefusalName(OrderRefusal refusal);

// What an order came to.
struct OrderResult {
    OrderRefusal refusal = OrderRefusal::None;
    // The queued task (accepted orders only).
    std::shared_ptr<Tessel::TaskInQueue> queued;
    // NotAffordable: the kinds of every current cost whose level count is below the cost, in cost order.
    std::vector<Tessel::Resource*> missingResources;
    // Accepted while no free workpoint could be reached (it counts against the allowance until it ends).
    bool unreachable = false;

    [[nodiscard]] bool Accepted() const { return refusal == OrderRefusal::None; }
};

// A scene singleton of the level scene; every order of the player (the context menu, the play-script runner,
// the autoplayer) goes through Order. The checks, in order:
//   1. a running, started level;
//   2. the task is one of the object's current state's tasks;
//   3. dark: the object's position lies in a collider of an object tagged "Light" (collected when the
//      singleton is set up; destroyed or disabled ones no longer count);
//   4. tutorial: while the tutorial gate is on and lists tasks, only those may be ordered;
//   5. reachability: the object needs a work component, and when none of its free workpoints can be reached
//      from the base point (the NavGraphPoint of the object tagged `kBaseTag`) by a path that respects
//      blockers, the order is refused once `kMaxUnreachableOrders` unreachable orders are outstanding. Without
//      a base point reachability is not checked;
//   6. the level configuration's restricted tasks;
//   7. affordability (Task::IsTaskAvailable on the object);
// then TaskManager::AddTask(object, task). Refusals are returned, never logged: the caller shows them.
//
// Unreachable orders: every accepted order whose target could not be reached is one entry, held until that
// queued task completes or is cancelled (it leaves the task manager's queue), or until its object has a
// reachable free workpoint — so the player can queue work behind an obstacle that other queued work will
// remove, but not without limit. Entries are kept per queued order, so two orders of one task asset on two
// objects count twice and are released one by one.
class LevelOrders : public Tessel::SceneSingleton<LevelOrders> {
    VELORA_CLASS(LevelOrders, Tessel::SceneSingleton<LevelOrders>)

public:
    static constexpr const char* kBaseTag = "Main Base";
    static constexpr const char* kDarkTag = "Light";
    static constexpr std::int32_t kMaxUnreachableOrders = 3;

    // What the tutorial panel allows while a step is shown.
    struct TutorialGate {
        bool isOn = false;
        std::vector<Engine::Ref<Tessel::Task>> allowedTasks;
    };

    LevelOrders() = default;
    LevelOrders(const LevelOrders&) = delete;
    LevelOrders& operator=(const LevelOrders&) = delete;

    // Finds the base point and the dark areas of the scene.
    void Init() override;

    // Runs every check and queues the task when all pass.
    OrderResult Order(Tessel::LevelObject& levelObject, const Tessel::Task& task);
    // Runs the same checks without queuing anything. With `strictReachability` an unreachable object is
    // refused with NoPath whatever the allowance (planners use it to order only work that can start).
    [[nodiscard]] OrderResult Check(Tessel::LevelObject& levelObject, const Tessel::Task& task,
                                    bool strictReachability = false);

    // Looks the base point up again (levels whose workers' base moves call it).
    void BaseChanged();
    [[nodiscard]] Tessel::NavGraphPoint* BasePoint() const { return _basePoint.Get(); }

    // Whether some free workpoint of the object can be reached from the base point (blockers respected); true
    // without a base point, false without a work component.
    [[nodiscard]] bool IsReachable(const Tessel::LevelObject& levelObject) const;
    [[nodiscard]] bool IsInDark(const Tessel::LevelObject& levelObject) const;

    // The unreachable orders still outstanding (ended ones and those that became reachable are dropped first).
    [[nodiscard]] std::int32_t OutstandingUnreachableOrders();
    // Those orders' tasks and objects, in the order they were queued (pruned the same way first).
    [[nodiscard]] std::vector<std::pair<const Tessel::Task*, Tessel::LevelObject*>> OutstandingUnreachableOrderList();

    void SetTutorialGate(TutorialGate gate) { _tutorialGate = std::move(gate); }
    [[nodiscard]] const TutorialGate& GetTutorialGate() const { return _tutorialGate; }

private:
    struct UnreachableOrder {
        std::weak_ptr<Tessel::TaskInQueue> task;
        Engine::Ref<Tessel::LevelObject> levelObject;
    };

    void PruneUnreachableOrders();
    [[nodiscard]] bool TutorialAllows(const Tessel::Task& task) const;

    Engine::Ref<Tessel::NavGraphPoint> _basePoint;
    std::vector<Engine::Ref<Engine::Collider2D>> _darkColliders;
    std::vector<UnreachableOrder> _unreachableOrders;
    TutorialGate _tutorialGate;
};

}  // namespace Velora
