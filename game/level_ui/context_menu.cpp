// ContextMenu: the press handler, the ring of items, keeping the menu on screen, and the refusal feedback.
#include "game/level_ui/context_menu.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/find.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "framework/core/event_manager.h"
#include "framework/core/prefabs_cache.h"
#include "framework/economy/resource.h"
#include "framework/economy/task.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_manager.h"
#include "framework/economy/work_component.h"
#include "framework/level/level.h"
#include "framework/level/level_mouse_event.h"
#include "framework/levelobject/level_object.h"
#include "framework/localization/localization_key.h"
#include "framework/localization/localization_manager.h"
#include "framework/navigation/nav_graph_point.h"
#include "game/level_ui/blocked_path_drawer.h"
#include "game/level_ui/context_menu_event.h"
#include "game/level_ui/context_menu_item.h"
#include "game/level_ui/no_resource_event.h"
#include "game/level_ui/tooltip.h"
#include "game/level_ui/ui_placement.h"
#include "game/level_ui/ui_sound.h"

namespace Velora {

// Turns presses on level objects into orders, or into a ring of pooled item copies when the
// object's state has several tasks. Init gathers what the rest relies on: the pool key, the base
// point, the dark colliders, the creatures and the press listener. A mouse-down then runs Clear,
// Press and either PressSingleTask or Show, with OnMenuShow sent last so that the ring's layout
// finds the new items. Handlers called on the way may remove the pressed object, so the methods
// hold it in an Engine::Ref and test that before touching it again. Clear hands back the copies
// that Show recorded.
VELORA_REGISTER_CLASS(ContextMenu)

namespace {

constexpr const char* kMouseTag = "Mouse";

// Compares by identity. A null `task` would match an entry whose reference is empty, which is why
// GetSpriteForTask turns null away before calling.
bool ContainsTask(const std::vector<Engine::Ref<Tessel::Task>>& tasks, const Tessel::Task* task) {
    return std::any_of(tasks.begin(), tasks.end(),
                       [task](const Engine::Ref<Tessel::Task>& entry) { return entry.Get() == task; });
}

// The outermost canvas above `object` (nested canvases draw as part of it).
Engine::Canvas* RootCanvasOf(const Engine::GameObject& object) {
    Engine::Canvas* canvas = object.GetComponentInParent<Engine::Canvas>();
    // Each round resumes at the parent of the canvas just found, so the walk climbs. When nothing
    // lies above, the last canvas found is returned even if it does not report itself as root.
    while (canvas != nullptr && !canvas->IsRootCanvas()) {
        const Engine::GameObject* parent = canvas->GetGameObject().Parent();
        Engine::Canvas* outer = parent != nullptr ? parent->GetComponentInParent<Engine::Canvas>() : nullptr;
        if (outer == nullptr) break;
        canvas = outer;
    }
    return canvas;
}

}  // namespace

void ContextMenu::DeclareFields(Engine::Fields<ContextMenu>& f) {
    f.Add("offsets", &ContextMenu::offsets)
        .Add("contextMenuButtons", &ContextMenu::contextMenuButtons)
        .Add("_baseTag", &ContextMenu::_baseTag)
        .Add("TaskUnavailableSound", &ContextMenu::TaskUnavailableSound)
        .Add("_contextMenuItemPrefab", &ContextMenu::_contextMenuItemPrefab)
        .Add("_buttonsContainer", &ContextMenu::_buttonsContainer)
        .Add("exitButton", &ContextMenu::exitButton)
        .Add("_mouseTask", &ContextMenu::_mouseTask);
}

void ContextMenu::DeclareMethods(Engine::Methods<ContextMenu>& m) {
    m.Add("Clear", &ContextMenu::Clear).Add("BaseChanged", &ContextMenu::BaseChanged);
}

Tessel::OwnedCallbackList<std::int32_t>& ContextMenu::OnMenuShow() {
    // One list for the whole class, built on the first call, so a subscriber can add itself before
    // any menu exists.
    static Tessel::OwnedCallbackList<std::int32_t> callbacks;
    return callbacks;
}

void ContextMenu::Init() {
    _contextMenuItems.clear();
    _contextMenuItemCachable.Reset();
    if (Engine::GameObject* prefab = _contextMenuItemPrefab.Get()) {
        _contextMenuItemCachable = prefab->GetComponent<Tessel::CachablePrefab>();
        // The error does not stop Init: presses are still handled and single tasks still ordered,
        // but Show creates no items while the pool key is null.
        if (!_contextMenuItemCachable) {
            Engine::Log::Error("Context menu item template without CachablePrefab: " + prefab->Name(), this);
        }
    }
    _basePoint.Reset();
    for (Engine::GameObject* base : Engine::FindGameObjectsWithTag(_baseTag)) {
        // Tagged objects without a road point are passed over; the first one that has it wins.
        if (auto* point = base->GetComponent<Tessel::NavGraphPoint>()) {
            _basePoint = point;
            break;
        }
    }
    FindDarkAndMouses();
    // The flag keeps a repeated Init from registering a second listener, which would handle a
    // press twice. Without an event manager it stays false, so a later Init tries again.
    if (!_listening) {
        if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
            hub->AddEventListener<Tessel::LevelMouseEvent>(this, &ContextMenu::OnLevelMouseEvent);
            _listening = true;
        }
    }
}

void ContextMenu::FindDarkAndMouses() {
    // Both lists are rebuilt from the tags as they stand now. Nothing else refreshes them, so an
    // object tagged later goes unnoticed until the next Init.
    _darkColliders.clear();
    for (Engine::GameObject* dark : Engine::FindGameObjectsWithTag(LevelOrders::kDarkTag)) {
        for (Engine::Collider2D* collider : dark->GetComponents<Engine::Collider2D>())
            _darkColliders.emplace_back(collider);
    }
    _mouses.clear();
    for (Engine::GameObject* mouse : Engine::FindGameObjectsWithTag(kMouseTag)) _mouses.emplace_back(mouse);
}

void ContextMenu::OnEnable() { rect = GetGameObject().GetComponent<Engine::RectTransform>(); }

void ContextMenu::OnDestroy() {
    SceneSingleton<ContextMenu>::OnDestroy();
    if (_listening) {
        if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
            hub->RemoveEventListener<Tessel::LevelMouseEvent>(this, &ContextMenu::OnLevelMouseEvent);
        }
        _listening = false;
    }
}

void ContextMenu::BaseChanged() {
    // Reset first: if no tagged object has a road point any more, the base stays null and
    // IsReachable answers false for all objects instead of using the old point.
    _basePoint.Reset();
    for (Engine::GameObject* base : Engine::FindGameObjectsWithTag(_baseTag)) {
        if (auto* point = base->GetComponent<Tessel::NavGraphPoint>()) {
            _basePoint = point;
            break;
        }
    }
    if (LevelOrders* orders = LevelOrders::Instance()) orders->BaseChanged();
}

std::int32_t ContextMenu::IgnorePathBlokerCount() const {
    LevelOrders* orders = LevelOrders::Instance();
    return orders != nullptr ? orders->OutstandingUnreachableOrders() : 0;
}

std::vector<std::pair<const Tessel::Task*, Tessel::LevelObject*>> ContextMenu::BlockedTasks() const {
    LevelOrders* orders = LevelOrders::Instance();
    if (orders == nullptr) return {};
    return orders->OutstandingUnreachableOrderList();
}

bool ContextMenu::IsReachable(const Tessel::LevelObject& levelObject) const {
    const auto* work = levelObject.GetGameObject().GetComponent<Tessel::WorkComponent>();
    const Tessel::NavGraphPoint* base = _basePoint.Get();
    if (work == nullptr || base == nullptr) return false;
    return work->HasReachableFreeWaypoint(base->AffectedEdges(), false);
}

void ContextMenu::CollectPointerHits() {
    // Emptied before the early return, so that a press without a level point cannot be matched
    // against colliders left from an earlier press. The entries are raw pointers and are meant for
    // the current press alone.
    _hits.clear();
    const std::optional<Engine::Vec3> world = ScreenPointInLevel(Engine::Input::PointerPosition());
    if (!world) return;
    Engine::Physics2D::Current().CollidersAt(Engine::Vec2{world->x, world->y}, _hits);
}

void ContextMenu::OnLevelMouseEvent(const Tessel::LevelMouseEvent& levelMouseEvent) {
    if (levelMouseEvent.EventSubtype() != Tessel::LevelMouseEventType::MouseDown) return;
    const Tessel::Level* level = Tessel::Level::Instance();
    if (level == nullptr || !level->Started()) return;
    // Runs before the target is examined, so a press on something that is not a level object
    // closes an open menu too.
    Clear();
    auto* levelObject = dynamic_cast<Tessel::LevelObject*>(levelMouseEvent.Target().Get());
    if (levelObject == nullptr) return;
    Press(*levelObject);
}

void ContextMenu::Press(Tessel::LevelObject& levelObject) {
    // The physics query is skipped when the level has neither dark areas nor creatures, as only
    // those two checks read the hits.
    if (!_darkColliders.empty() || !_mouses.empty()) CollectPointerHits();
    if (!_darkColliders.empty()) {
        // One dark collider anywhere under the pointer is enough, even if the pressed object lies
        // above it. The return comes before any task is looked at, so darkness also prevents
        // cancelling a queued task.
        const bool inDark = std::any_of(_hits.begin(), _hits.end(), [this](const Engine::Collider2D* hit) {
            return std::any_of(_darkColliders.begin(), _darkColliders.end(),
                               [hit](const Engine::Ref<Engine::Collider2D>& dark) { return dark.Get() == hit; });
        });
        if (inDark) {
            ShowRefusal(Tessel::TextKey("ObjectInDark"), &levelObject, nullptr);
            return;
        }
    }
    if (!_mouses.empty()) {
        // A collider belongs to a creature when it sits on the creature's object or below it.
        _clickOnMouse = std::any_of(_hits.begin(), _hits.end(), [this](const Engine::Collider2D* hit) {
            const Engine::GameObject& owner = hit->GetGameObject();
            return std::any_of(_mouses.begin(), _mouses.end(), [&owner](const Engine::Ref<Engine::GameObject>& mouse) {
                return mouse && (mouse.Get() == &owner || owner.IsChildOf(*mouse));
            });
        });
    }

    Tessel::WorkComponent* work = levelObject.GetGameObject().GetComponent<Tessel::WorkComponent>();
    const Tessel::LevelObjectState* state = levelObject.CurrentState();
    if (state == nullptr || state->Tasks().empty()) {
        // A queued task that no worker has started on yet is called off.
        if (work != nullptr && work->CurrentTask() != nullptr &&
            work->WorkProgress() < std::numeric_limits<float>::min()) {
            // The limit above is the smallest positive normal float, about 1.18e-38, so a progress
            // of 0 passes while 0.001 already counts as started and is left alone.
            if (Tessel::TaskManager* manager = Tessel::TaskManager::Instance())
                manager->CancelTask(work->CurrentTask());
        }
        return;
    }

    // A copy: ordering may change the object's state while the list is read.
    const std::vector<Engine::Ref<Tessel::Task>> tasks = state->Tasks();
    // Counts restricted tasks too, and this number picks between direct order and ring. A state
    // with two tasks, one of them restricted, therefore opens a ring with a single item.
    const auto taskCount = static_cast<std::int32_t>(tasks.size());
    if (LevelOrders* orders = LevelOrders::Instance()) {
        const LevelOrders::TutorialGate& gate = orders->GetTutorialGate();
        // A gate that is on but lists no tasks does not filter here. With a list, one shared task
        // is enough to let the press through.
        if (gate.isOn && !gate.allowedTasks.empty() &&
            std::none_of(tasks.begin(), tasks.end(), [&gate](const Engine::Ref<Tessel::Task>& task) {
                return ContainsTask(gate.allowedTasks, task.Get());
            })) {
            return;
        }
    }
    // An unreachable object is still accepted while fewer than maxIgnorePathTask such orders are
    // outstanding; at the limit it is refused. For a reachable object the count is not even asked
    // for.
    if (work == nullptr || (!IsReachable(levelObject) && IgnorePathBlokerCount() >= maxIgnorePathTask)) {
        RefuseNoPath(levelObject);
        return;
    }

    if (taskCount == 1) {
        const Tessel::Task* task = tasks.front().Get();
        // Leaves before InvokeOnMenuShow, so subscribers hear nothing of a press that the creature
        // blocked.
        if (_clickOnMouse && task != _mouseTask.Get()) return;
        if (task != nullptr) PressSingleTask(levelObject, *task);
    } else {
        Show(levelObject);
    }
    // Must follow Show: CircleLayoutGroup reads its children at the moment of this call, and items
    // added afterwards would keep whatever position they had. It is sent for a single task too,
    // even when the order was refused.
    InvokeOnMenuShow(taskCount);
    if (taskCount >= 2) {
        if (Engine::GameObject* exit = exitButton.Get()) exit->SetActive(true);
    }
}

// Leaves the decision to LevelOrders::Order and only translates its refusal into feedback. Without
// a LevelOrders instance the press has no effect here.
void ContextMenu::PressSingleTask(Tessel::LevelObject& levelObject, const Tessel::Task& task) {
    LevelOrders* orders = LevelOrders::Instance();
    if (orders == nullptr) return;
    const Engine::Ref<Tessel::LevelObject> target(&levelObject);
    const OrderResult result = orders->Order(levelObject, task);
    switch (result.refusal) {
        case OrderRefusal::TaskRestricted:
            ShowRefusal(Tessel::TextKey("Blocked"), &levelObject, nullptr);
            return;
        case OrderRefusal::ObjectInDark:
            ShowRefusal(Tessel::TextKey("ObjectInDark"), &levelObject, nullptr);
            return;
        case OrderRefusal::NoPath:
            RefuseNoPath(levelObject);
            return;
        case OrderRefusal::NotAffordable: {
            // Played once per press, before the loop, however many kinds are missing. With two
            // missing kinds the player hears one sound and the listeners get four events.
            PlayTaskUnavailableSound();
            const Engine::Ref<Engine::GameObject> sender(&levelObject.GetGameObject());
            for (Tessel::Resource* resource : result.missingResources) {
                if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
                    hub->DispatchEvent(
                        NoResourceEvent(NoResourceEventType::NO_RESOURCE, Engine::Ref<Tessel::Resource>(resource)));
                    hub->DispatchEvent(ContextMenuEvent(ContextMenuEventType::NO_RESOURCE, sender));
                }
            }
            // Listeners may have removed the object.
            if (!target) return;
            auto* work = levelObject.GetGameObject().GetComponent<Tessel::WorkComponent>();
            if (Tooltip* tooltip = Tooltip::Instance()) {
                tooltip->Show(levelObject, task, true, work != nullptr ? &work->GetTransform() : nullptr);
            }
            return;
        }
        // These results give the player no feedback. They are listed by name instead of under a
        // default, so a compiler can warn when OrderRefusal gains a value that is not handled.
        case OrderRefusal::None:
        case OrderRefusal::LevelNotStarted:
        case OrderRefusal::TaskNotOffered:
        case OrderRefusal::TutorialRestricted:
        case OrderRefusal::NotQueued:
            return;
    }
}

void ContextMenu::InvokeOnMenuShow(std::int32_t taskCount) {
    // Subscribers take the count by non-const reference, so they need a variable to bind to. Being
    // a copy, it keeps their changes away from the count that Press goes on to use for the exit
    // button.
    std::int32_t count = taskCount;
    OnMenuShow().Invoke(count);
}

void ContextMenu::Show(Tessel::LevelObject& levelObject) {
    const Engine::Ref<Tessel::LevelObject> target(&levelObject);
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->DispatchEvent(
            ContextMenuEvent(ContextMenuEventType::Show, Engine::Ref<Engine::GameObject>(&GetGameObject())));
    }
    // The Show event has just run foreign handlers; `levelObject` may be dangling if one of them
    // removed the object.
    if (!target) return;
    const Engine::Vec3 above = levelObject.GetTransform().Position() + Engine::Vec3{0.0f, 1.0f, 0.0f};
    // If the point cannot be mapped to the canvas, the menu stays where it was last and Align
    // still corrects that position.
    if (const std::optional<Engine::Vec3> placed = LevelPointOnCanvas(above, GetTransform())) {
        GetTransform().SetPosition(*placed);
    }
    const Tessel::LevelObjectState* state = levelObject.CurrentState();
    Tessel::CachablePrefab* cachable = _contextMenuItemCachable.Get();
    if (state != nullptr && cachable != nullptr) {
        const Tessel::Level* level = Tessel::Level::Instance();
        Engine::GameObject* container = _buttonsContainer ? &_buttonsContainer->GetGameObject() : &GetGameObject();
        // Copied because the items' Show runs inside the loop, and a change of state there must
        // not disturb the iteration.
        const std::vector<Engine::Ref<Tessel::Task>> tasks = state->Tasks();
        for (const Engine::Ref<Tessel::Task>& entry : tasks) {
            const Tessel::Task* task = entry.Get();
            if (task == nullptr || (level != nullptr && !level->IsTaskAllowed(task))) continue;
            Tessel::PrefabsCache* cache = Tessel::PrefabsCache::Instance();
            Engine::GameObject* copy =
                cache != nullptr ? cache->GetCachedInstanceForPrefab(cachable, container) : nullptr;
            if (copy == nullptr) continue;
            if (auto* item = copy->GetComponent<ContextMenuItem>()) item->Show(target.Get(), task);
            // Recorded even when the copy has no ContextMenuItem, since this list is the only way
            // Clear finds the copies to give back.
            _contextMenuItems.emplace_back(copy->GetComponent<Tessel::CachablePrefab>());
            // The object can vanish while an item is being set up. The copies made so far stay
            // recorded, so the next Clear frees them.
            if (!target) break;
        }
    }
    // Comes last because it corrects the position set above; run earlier, its shift would be
    // overwritten.
    Align();
}

void ContextMenu::Clear() {
    // The list is detached before anything is freed, so code that runs during the loop already
    // sees a closed menu. The clear() below makes the member certainly empty, as a moved-from
    // vector is only promised to be valid.
    const std::vector<Engine::Ref<Tessel::CachablePrefab>> items = std::move(_contextMenuItems);
    _contextMenuItems.clear();
    Tessel::PrefabsCache* cache = items.empty() ? nullptr : Tessel::PrefabsCache::Instance();
    for (const Engine::Ref<Tessel::CachablePrefab>& item : items) {
        Tessel::CachablePrefab* copy = item.Get();
        if (copy == nullptr || cache == nullptr) continue;
        cache->FreeCachedInstance(copy);
        // Parked beside the container, so the next ring appends its items to the container in task order.
        if (!copy->GetGameObject().IsDestroyRequested()) copy->GetGameObject().SetParent(&GetGameObject(), false);
    }
    // This and the exit button are reset on every call, even when no items were open.
    if (Tessel::Level* level = Tessel::Level::Instance()) level->SetIgnoreMouse(false);
    if (Engine::GameObject* exit = exitButton.Get()) exit->SetActive(false);
}

Engine::Vec2 ContextMenu::AlignedPosition(Engine::Vec2 position, Engine::Vec2 size, Engine::Vec2 canvasSize,
                                          const std::vector<float>& offsets) {
    const auto margin = [&offsets](std::size_t index) { return index < offsets.size() ? offsets[index] : 0.0f; };
    Engine::Vec2 result = position;
    // Example with canvas 1000 x 800, margins of 100 and a 200 x 200 menu at (950, 50): the right
    // edge 1050 exceeds 900, so x becomes 800; the bottom edge -50 is below 100, so y becomes 200.
    if (canvasSize.x - margin(1) < result.x + size.x / 2) result.x = canvasSize.x - margin(1) - size.x / 2;
    // Tested after the right side and on the already moved x, which is what lets the left margin
    // win. A menu 900 wide at x 500 on that canvas goes to 450 first and ends at 550.
    if (margin(0) > result.x - size.x / 2) result.x = margin(0) + size.x / 2;
    if (canvasSize.y - margin(2) < result.y + size.y / 2) result.y = canvasSize.y - margin(2) - size.y / 2;
    if (margin(3) > result.y - size.y / 2) result.y = margin(3) + size.y / 2;
    return result;
}

void ContextMenu::Align() {
    // `rect` is set in OnEnable; the lookup covers a call made before that.
    Engine::RectTransform* own = rect ? rect.Get() : GetGameObject().GetComponent<Engine::RectTransform>();
    if (own == nullptr) return;
    Engine::Canvas* canvas = RootCanvasOf(GetGameObject());
    if (canvas == nullptr) return;
    Engine::RectTransform& root = canvas->GetRectTransform();
    const Engine::Rect area = root.GetRect();
    // The menu's rectangle in the canvas rectangle's space, measured from its bottom-left corner.
    const std::array<Engine::Vec3, 4> corners = own->WorldCorners();
    const Engine::Vec3 low = root.GetTransform().InverseTransformPoint(corners[0]);
    const Engine::Vec3 high = root.GetTransform().InverseTransformPoint(corners[2]);
    const Engine::Vec2 size{high.x - low.x, high.y - low.y};
    // Subtracting the area's corner moves the origin to bottom-left, as AlignedPosition expects.
    // With an area starting at x -960, a menu spanning -100 to 100 has its centre at 960.
    const Engine::Vec2 centre{(low.x + high.x) / 2 - area.x, (low.y + high.y) / 2 - area.y};
    const Engine::Vec2 aligned = AlignedPosition(centre, size, Engine::Vec2{area.width, area.height}, offsets);
    // Exact comparison is sound here, because AlignedPosition returns a coordinate untouched when
    // no margin is broken.
    if (aligned.x == centre.x && aligned.y == centre.y) return;
    // The area's corner is added back before leaving canvas space, undoing the subtraction above.
    const Engine::Vec3 from = root.GetTransform().TransformPoint(Engine::Vec3{centre.x + area.x, centre.y + area.y, 0});
    const Engine::Vec3 to = root.GetTransform().TransformPoint(Engine::Vec3{aligned.x + area.x, aligned.y + area.y, 0});
    Engine::Transform& transform = own->GetTransform();
    // Shifts by the difference of two world points instead of setting the centre, so the result
    // does not depend on where the menu's pivot lies or how the canvas is scaled.
    transform.SetPosition(transform.Position() + (to - from));
}

std::vector<Engine::Sprite*> ContextMenu::GetSpriteForTask(const Tessel::Task* task) const {
    if (task == nullptr) return {};
    for (const ContextMenuButton& button : contextMenuButtons) {
        // The first matching entry wins. Its three elements are returned even if a sprite is not
        // assigned, so callers must expect null elements as well as an empty list.
        if (ContainsTask(button.tasks, task)) return {button.hover.Get(), button.normal.Get(), button.pressed.Get()};
    }
    return {};
}

void ContextMenu::PlayTaskUnavailableSound() const { (void)PlayUiSound(&TaskUnavailableSound); }

void ContextMenu::ShowRefusal(std::string_view key, Tessel::LevelObject* levelObject, Engine::Transform* target) {
    // Stored before the tooltip is looked up, so LastRefusalKey changes even when the scene has no
    // tooltip.
    _lastRefusalKey = std::string(key);
    if (Tooltip* tooltip = Tooltip::Instance()) {
        tooltip->Show(levelObject, Tessel::LocalizationManager::GetString(key), target, kRefusalSeconds);
    }
}

// Unlike the unaffordable branch of PressSingleTask, this sends no ContextMenuEvent, as it is not
// given an object to name as sender. An empty list sends nothing.
void ContextMenu::DispatchNoResource(const std::vector<Tessel::Resource*>& missing) {
    for (Tessel::Resource* resource : missing) {
        if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
            hub->DispatchEvent(
                NoResourceEvent(NoResourceEventType::NO_RESOURCE, Engine::Ref<Tessel::Resource>(resource)));
        }
    }
}

void ContextMenu::RefuseNoPath(Tessel::LevelObject& levelObject) {
    PlayTaskUnavailableSound();
    const Engine::Ref<Tessel::LevelObject> target(&levelObject);
    ShowRefusal(Tessel::TextKey("no_path"), &levelObject, nullptr);
    if (!target) return;
    auto* work = levelObject.GetGameObject().GetComponent<Tessel::WorkComponent>();
    Tessel::NavGraphPoint* base = _basePoint.Get();
    // Press also comes here for objects without a work component, and the base may be null. The
    // sound and the text have been given by then; only the marker, which needs both ends, is left
    // out.
    if (work == nullptr || base == nullptr) return;
    if (BlockedPathDrawer* drawer = BlockedPathDrawer::Instance()) drawer->Show(*work, *base);
}

}  // namespace Velora
