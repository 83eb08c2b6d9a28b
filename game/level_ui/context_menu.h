// ContextMenu: how the player orders work — a press on a level object orders its task or opens a ring of tasks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/cachable_prefab.h"
#include "framework/core/owned_callback_list.h"
#include "framework/core/scene_singleton.h"
#include "framework/levelobject/audio_data.h"
#include "game/level/level_orders.h"
#include "game/level_ui/context_menu_button.h"

namespace Engine {
class Collider2D;
class Sprite;
}  // namespace Engine

namespace Tessel {
class LevelMouseEvent;
class LevelObject;
class NavGraphPoint;
class Resource;
class Task;
class WorkComponent;
}  // namespace Tessel

namespace Velora {

// The scene's one context menu, a behaviour on a RectTransform of the level interface's canvas. It handles every
// MouseDown the level routes to a level object once the level has started:
//   - the press closes an open menu; a press in a dark area (a collider of an object tagged "Light" under the
//     pointer) shows "ObjectInDark" and stops; a press that also hits a creature tagged "Mouse" may order only
//     `_mouseTask`;
//   - a state with tasks: while a tutorial step lists allowed tasks and the state offers none of them, nothing
//     happens; an object without a work component, or one that no road reaches (also: no base point) while
//     LevelOrders::kMaxUnreachableOrders unreachable orders are outstanding, is refused with "no_path" and the
//     blocked-path marker; a single task is ordered at once through LevelOrders::Order (restricted: "Blocked";
//     unaffordable: the refusal sound, a NoResourceEvent and a ContextMenuEvent NO_RESOURCE per missing kind and
//     the missing-resources tooltip); two or more open the ring. OnMenuShow then hears the state's task count and
//     the exit button shows for rings;
//   - a state without tasks: a queued task of the object that has not started working is cancelled.
// Refusals are shown to the player (tooltip, sound, events) and never logged.
//
// The open menu sits one world unit above the pressed object and is kept `offsets` canvas units inside the
// enclosing canvas (see Align). Item copies come from the scene's PrefabsCache and go back to it on Clear.
class ContextMenu : public Tessel::SceneSingleton<ContextMenu> {
    VELORA_CLASS(ContextMenu, Tessel::SceneSingleton<ContextMenu>)

public:
    // How many unreachable orders may be outstanding at once.
    static constexpr std::int32_t maxIgnorePathTask = LevelOrders::kMaxUnreachableOrders;
    static constexpr float kRefusalSeconds = 1.0f;

    static void DeclareFields(Engine::Fields<ContextMenu>& f);
    static void DeclareMethods(Engine::Methods<ContextMenu>& m);

    // Class-wide: hears the task count of every pressed object's state that the menu handled (rings and single
    // tasks alike). Subscribers add themselves while enabled.
    [[nodiscard]] static Tessel::OwnedCallbackList<std::int32_t>& OnMenuShow();

    ContextMenu() = default;
    ContextMenu(const ContextMenu&) = delete;
    ContextMenu& operator=(const ContextMenu&) = delete;

    // The pool key of the item template, the base point, the dark areas and the creatures; listens for presses.
    void Init() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The base's road point (the NavGraphPoint of the object tagged `_baseTag`), or null.
    [[nodiscard]] Tessel::NavGraphPoint* BasePoint() const { return _basePoint.Get(); }
    // Looks the base point up again, here and in LevelOrders (levels whose workers' base moves call it).
    void BaseChanged();

    // Opens the ring of the object's current state's tasks (restricted ones left out).
    void Show(Tessel::LevelObject& levelObject);
    // Closes the menu: items back to the pool, the level's ignore-mouse flag cleared, the exit button hidden.
    void Clear();
    // Keeps the open menu `offsets` inside the enclosing canvas.
    void Align();
    // The rule of Align: the centre `position` of a rectangle of `size`, moved so that it keeps the margins
    // (offsets[0] left, [1] right, [2] top, [3] bottom; missing entries are 0) inside a canvas of `canvasSize`
    // whose bottom-left corner is the origin. When both sides overflow the left and bottom margins win.
    [[nodiscard]] static Engine::Vec2 AlignedPosition(Engine::Vec2 position, Engine::Vec2 size, Engine::Vec2 canvasSize,
                                                      const std::vector<float>& offsets);

    // [hover, normal, pressed] of the first contextMenuButtons entry listing `task`; empty when none lists it.
    [[nodiscard]] std::vector<Engine::Sprite*> GetSpriteForTask(const Tessel::Task* task) const;

    // ---- Read-outs ----
    // The unreachable orders outstanding (LevelOrders keeps them: one per queued order).
    [[nodiscard]] std::int32_t IgnorePathBlokerCount() const;
    // Those orders' tasks and objects, in the order they were queued.
    [[nodiscard]] std::vector<std::pair<const Tessel::Task*, Tessel::LevelObject*>> BlockedTasks() const;
    [[nodiscard]] bool ClickOnMouse() const { return _clickOnMouse; }
    // The item copies of the open menu, in task order.
    [[nodiscard]] const std::vector<Engine::Ref<Tessel::CachablePrefab>>& ContextMenuItems() const {
        return _contextMenuItems;
    }
    [[nodiscard]] Engine::GameObject* ExitButton() const { return exitButton.Get(); }
    [[nodiscard]] Engine::RectTransform* Rect() const { return rect.Get(); }
    [[nodiscard]] const std::vector<float>& Offsets() const { return offsets; }
    void SetOffsets(std::vector<float> margins) { offsets = std::move(margins); }
    // The localization key of the last refusal text the menu showed (empty before any).
    [[nodiscard]] const std::string& LastRefusalKey() const { return _lastRefusalKey; }

    // ---- Feedback shared with the items ----
    void PlayTaskUnavailableSound() const;
    // The localized `key` in the text tooltip, at `target` (else at the object), for kRefusalSeconds.
    void ShowRefusal(std::string_view key, Tessel::LevelObject* levelObject, Engine::Transform* target);
    // One NoResourceEvent NO_RESOURCE per kind.
    static void DispatchNoResource(const std::vector<Tessel::Resource*>& missing);
    // The refusal of an order that no road reaches: sound, "no_path" and the blocked-path marker (when the object
    // has a work component and there is a base point).
    void RefuseNoPath(Tessel::LevelObject& levelObject);

    // ---- Authored (set in code by tests and tools) ----
    std::vector<float> offsets{100.0f, 100.0f, 100.0f, 100.0f};
    std::vector<ContextMenuButton> contextMenuButtons;
    std::string _baseTag = LevelOrders::kBaseTag;
    Tessel::AudioData TaskUnavailableSound;
    Engine::Ref<Engine::GameObject> _contextMenuItemPrefab;
    Engine::Ref<Engine::RectTransform> _buttonsContainer;
    Engine::Ref<Engine::GameObject> exitButton;
    Engine::Ref<Tessel::Task> _mouseTask;

private:
    void OnLevelMouseEvent(const Tessel::LevelMouseEvent& levelMouseEvent);
    // Steps after the menu was cleared for a press on `levelObject`.
    void Press(Tessel::LevelObject& levelObject);
    void PressSingleTask(Tessel::LevelObject& levelObject, const Tessel::Task& task);
    // Whether some free workpoint of the object can be reached from the base point (blockers respected); no base
    // point or no work component: false.
    [[nodiscard]] bool IsReachable(const Tessel::LevelObject& levelObject) const;
    // Fills _hits with the colliders under the pointer (none without a main camera).
    void CollectPointerHits();
    void FindDarkAndMouses();
    static void InvokeOnMenuShow(std::int32_t taskCount);

    Engine::Ref<Tessel::NavGraphPoint> _basePoint;
    Engine::Ref<Tessel::CachablePrefab> _contextMenuItemCachable;
    std::vector<Engine::Ref<Tessel::CachablePrefab>> _contextMenuItems;
    std::vector<Engine::Ref<Engine::Collider2D>> _darkColliders;
    std::vector<Engine::Ref<Engine::GameObject>> _mouses;
    Engine::Ref<Engine::RectTransform> rect;
    bool _clickOnMouse = false;
    bool _listening = false;
    std::string _lastRefusalKey;
    std::vector<Engine::Collider2D*> _hits;
};

}  // namespace Velora
