// Tooltip: the one floating text panel of a scene — what an object offers, what a task costs, and short refusals.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"
#include "framework/core/scene_singleton.h"
#include "framework/economy/task.h"
#include "framework/levelobject/level_object.h"
#include "game/meta/achievements.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Tessel {
class LevelEvent;
class LevelMouseEvent;
class ResourceValueEvent;
class TaskCost;
}  // namespace Tessel

namespace Velora {

// The component sits on the panel object (a RectTransform on the level interface's canvas) with its rich-text label
// among its children. Authored: `_text` (the label; found among the children when empty) and `_chestTasks` (tasks
// whose yield is a surprise). The panel is inactive while hidden; its placement and timed hide are routines on it.
class Tooltip : public Tessel::SceneSingleton<Tooltip> {
    VELORA_CLASS(Tooltip, Tessel::SceneSingleton<Tooltip>)

public:
    static void DeclareFields(Engine::Fields<Tooltip>& f) {
        f.Add("_text", &Tooltip::_text).Add("_chestTasks", &Tooltip::_chestTasks);
    }

    static constexpr const char* GREEN_COLOR = "2B8E05";
    static constexpr const char* NORMAL_COLOR = "45240c";
    static constexpr const char* RED_COLOR = "C81200";

    Tooltip() = default;
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;

    void Init() override;
    void OnDestroy() override;

    // Text form: `text` at `target` (else at the level object); hides itself after `delay` seconds of real time
    // when `delay` > 0. With `refreshOnly` only the text changes.
    void Show(Tessel::LevelObject* levelObject, std::string_view text, Engine::Transform* target, float delay,
              bool refreshOnly = false);
    // Task form: heading, costs coloured by what the player can pay, and the yield.
    void Show(Tessel::LevelObject& levelObject, const Tessel::Task& task, Engine::Transform* target,
              bool refreshOnly = false);
    // Missing-resources form: "no_resources" and the shortfalls; hides itself after 1 s.
    void Show(Tessel::LevelObject& levelObject, const Tessel::Task& task, bool missing, Engine::Transform* target,
              bool refreshOnly = false);
    // Hover form: what resting the pointer on `levelObject` shows (possibly nothing).
    void Show(Tessel::LevelObject& levelObject);
    // Key form: the localized `key` one unit above `over`; hides after 10 s.
    void Show(std::string_view key, Engine::GameObject& over);
    // Level form: the localized description, a space and the level number of `levelSceneName`; hides after 10 s.
    void Show(std::string_view descriptionKey, std::string_view levelSceneName, Engine::GameObject& over);
    // Description form: the localized key 5 units above the pointer; hides after 1 s.
    void Show(std::string_view descriptionKey);
    // Achievement form: the localized member name above `over`; hides after 1 s.
    void Show(Achievements achievement, Engine::GameObject& over);

    // Hides unless a timed text is pending (it stays its full time).
    void Hide();
    // Hides at once whatever is pending.
    void ForceHide();

    // The number of the first space-separated word of `levelSceneName` that begins with a digit; 0 without one.
    [[nodiscard]] static int GetSceneNumber(std::string_view levelSceneName);
    // NORMAL_COLOR when the level holds at least the cost's amount, else RED_COLOR.
    [[nodiscard]] static const char* GetCostColor(const Tessel::TaskCost& cost);

    // What the panel shows now (tests and tools read it).
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] const std::string& Text() const;
    // A timed text is showing (Hide is ignored until it ends).
    [[nodiscard]] bool TimedHidePending() const { return _hideCoroutine.IsRunning(); }
    // The bonus-level flag: worker icons then name the sprite with "B" appended.
    [[nodiscard]] bool IsBonus() const { return isBonus; }
    void SetIsBonus(bool bonus) { isBonus = bonus; }
    void SetChestTasks(std::vector<Engine::Ref<Tessel::Task>> tasks) { _chestTasks = std::move(tasks); }

    // The task text of `task` on `levelObject` (heading, costs, yield), as the task form shows it.
    [[nodiscard]] std::string TaskText(Tessel::LevelObject& levelObject, const Tessel::Task& task) const;
    // The missing-resources text of `task` on `levelObject`, as the missing-resources form shows it.
    [[nodiscard]] std::string MissingResourcesText(Tessel::LevelObject& levelObject, const Tessel::Task& task) const;

private:
    void OnResourceValueEvent(const Tessel::ResourceValueEvent& resourceEvent);
    void OnLevelMouseEvent(const Tessel::LevelMouseEvent& mouseEvent);
    void OnLevelEvent(const Tessel::LevelEvent& levelEvent);

    void SetLabel(std::string text);
    void StopTimedHide();
    void StartTimedHide(float delay);
    // Activates the panel and puts it at `canvasPosition` (a position in the drawing space of its canvas).
    void ShowAt(const std::optional<Engine::Vec3>& canvasPosition);
    // The drawing-space position one unit above `transform`: an interface element's own position plus one, else
    // the level point one unit above it as the main camera shows it.
    [[nodiscard]] std::optional<Engine::Vec3> PositionAbove(const Engine::Transform& transform) const;
    // Keeps the panel 100 units inside its parent's rectangle wherever it fits.
    void ClampIntoParent();
    Engine::Routine DeferredPlacement(Engine::Ref<Tessel::LevelObject> levelObject,
                                      Engine::Ref<Engine::GameObject> target);
    Engine::Routine TimedHide(float delay);
    [[nodiscard]] bool IsChestTask(const Tessel::Task& task) const;

    Engine::Ref<Engine::Text> _text;
    std::vector<Engine::Ref<Tessel::Task>> _chestTasks;
    Engine::RoutineHandle _hideCoroutine;
    Engine::RoutineHandle _placementCoroutine;
    Engine::Ref<Tessel::LevelObject> _levelObject;
    Engine::Ref<const Tessel::Task> _task;
    // The target transform, held through its object.
    Engine::Ref<Engine::GameObject> _targetTransform;
    bool isBonus = false;
    // What the label shows (also kept without a label, so a panel made in code still reports its text).
    std::string _shownText;
};

}  // namespace Velora
