// Level: the running level of a scene — stock, object registry, clock, pause, goals and pointer routing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/debug/debug_gui.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"
#include "framework/core/scene_singleton.h"
#include "framework/core/tag_collection.h"
#include "framework/economy/limited_resource_value.h"
#include "framework/economy/resource.h"
#include "framework/economy/resource_value.h"
#include "framework/level/bonus.h"
#include "framework/level/i_on_level_mouse_handler.h"
#include "framework/level/level_config.h"

namespace Engine {
class Collider2D;
}

namespace Tessel {

class LevelConditionEvent;
class LevelObject;
class LevelObjectEvent;
class Task;

// A level scene holds exactly one; `Level::Instance()` is the level of the current scene (or null: the class
// is abstract, so a scene without a level never gets one made). The game derives its own level from it.
//
// Per frame (Update): nothing while paused or complete; otherwise the clock advances while started (scaled
// time × LevelTimeSpeedModifier()), then, unless IgnoreMouse, the pointer is routed:
// the handler of highest priority under the pointer (none while the pointer is over an interface element that
// takes the pointer) gets MouseOver (the previous one MouseOut), and MouseDown
// / MouseUp for the primary button's edges of this frame (both in one frame: down first). Routing runs before
// the level is started too.
//
// Objects and handlers are held by handle only: the registry and the collider cache never reach a destroyed
// object, and a hovered object that is destroyed gets no further events (its replacement under the pointer
// gets MouseOver).
//
// Stock rules (listeners of ResourceValueEvent rely on them):
// - ModifyResourceCount: a change a freeze bonus blocks does nothing and announces nothing; a persistent
//   kind changes in the active profile (clamped to [0, largest float], no event); a level kind changes
//   clamped to [0, limit] and one ResourceValueChanged is dispatched with the stock entry as target (also
//   when clamping left the count unchanged); a worker kind then passes the same change to each kind of its
//   AlsoCanActAs list, in order, by this same rule.
// - ModifyResourceLimit: the limit changes clamped to [0, no limit] without overflow, ResourceLimitChanged is
//   dispatched, and a count above the new limit is cut to it with one ResourceValueChanged after.
// - A kind the stock does not hold yet gets an entry (count 0, no limit) at the end when asked for. Entries
//   live as long as the level, so listeners may keep an event's target.
class Level : public SceneSingleton<Level>, public Engine::DebugGuiDrawer {
    VELORA_CLASS(Level, SceneSingleton<Level>)

public:
    // Cheat game speed of the debug window.
    enum class CheatSpeed : std::int32_t { Slow = 0, Normal = 1, Fast = 2 };

    static void DeclareFields(Engine::Fields<Level>& f) { f.Add("_levelConfig", &Level::_levelConfig); }

    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    // Abstract: only the game's level class is made.
    ~Level() override = 0;

    // Runs once, when this instance becomes the scene's level: clock at 0, listening for level-object and
    // condition events, the stock copied from the configuration, the configuration's conditions started.
    void Init() override;
    void Update() override;
    void OnDestroy() override;
    void OnDebugGui() override;

    // ---- State ----
    [[nodiscard]] bool Started() const { return _started; }
    // Writing true announces LevelStarted; writing false only clears the flag.
    void SetStarted(bool started);
    [[nodiscard]] bool Paused() const { return _paused; }
    // Pauses or resumes sound and scaled time and announces LevelPaused / LevelUnpaused, on every write.
    void SetPaused(bool paused);
    // Won or lost.
    [[nodiscard]] bool Complete() const { return _complete; }
    [[nodiscard]] bool IgnoreMouse() const { return _ignoreMouse; }
    void SetIgnoreMouse(bool ignoreMouse) { _ignoreMouse = ignoreMouse; }

    // A finger's press reaches the level object under it only as a tap: lifted within kTapSeconds of real time,
    // no further than TapSlopPixels() from where it landed, with no second finger down. Then the object hears
    // MouseDown and MouseUp in the frame the finger lifts. A finger that goes further is a drag (the camera
    // pans) and one held longer a hold: neither orders. Mouse presses are delivered at once.
    static constexpr float kTapSeconds = 0.5f;
    // 2 % of the screen height, at least 12 pixels.
    [[nodiscard]] static float TapSlopPixels();
    [[nodiscard]] float CurrentLevelTime() const { return _currentLevelTime; }
    void SetCurrentLevelTime(float seconds) { _currentLevelTime = seconds; }

    // The configuration (the class is named in full in this class: this property hides it).
    [[nodiscard]] Tessel::LevelConfig* LevelConfig() const { return _levelConfig.Get(); }
    void SetLevelConfig(Engine::Ref<Tessel::LevelConfig> config) { _levelConfig = std::move(config); }

    // ---- Stock ----
    [[nodiscard]] const std::vector<std::unique_ptr<LimitedResourceValue>>& OnLevelResources() const {
        return _onLevelResources;
    }
    // Current count of a kind: persistent kinds from the active profile (0 without one), level kinds from
    // the stock (making the entry). 0 for no kind.
    [[nodiscard]] float GetResourceCount(Resource* resource);
    [[nodiscard]] std::int32_t GetResourceLimit(Resource* resource);
    // The stock entry of a kind, made (count 0, no limit) when missing. `resource` must not be null.
    LimitedResourceValue& GetLevelResource(Resource* resource);
    void ModifyResourceCount(Resource* resource, float count);
    void ModifyResourceCount(const ResourceValue& resourceValue);
    void ModifyResourceLimit(Resource* resource, std::int32_t limitModifier);

    // False when the configuration restricts the task on this level.
    [[nodiscard]] bool IsTaskAllowed(const Task* task) const;

    // ---- Level objects ----
    // The enabled level objects, in the order they were enabled.
    [[nodiscard]] std::vector<LevelObject*> LevelObjects() const;
    // Enabled level objects whose tags contain all of `tags`.
    [[nodiscard]] std::int32_t GetLevelObjectsCountByTags(std::span<const std::string> tags) const;
    [[nodiscard]] std::int32_t GetLevelObjectsCountByTags(const TagCollection& tags) const {
        return GetLevelObjectsCountByTags(std::span<const std::string>(tags.Tags()));
    }
    [[nodiscard]] LevelObject* GetLevelObjectByTags(std::span<const std::string> tags) const;
    [[nodiscard]] LevelObject* GetLevelObjectByTags(const TagCollection& tags) const {
        return GetLevelObjectByTags(std::span<const std::string>(tags.Tags()));
    }
    // Clears `list` and fills it with every match.
    void GetLevelObjectsByTags(std::span<const std::string> tags, std::vector<LevelObject*>& list) const;
    void GetLevelObjectsByTags(const TagCollection& tags, std::vector<LevelObject*>& list) const {
        GetLevelObjectsByTags(std::span<const std::string>(tags.Tags()), list);
    }

    // ---- Bonuses ----
    // Registers an active bonus (a bonus already registered keeps its place). A LevelTimeBonus is not kept:
    // it takes its BonusTime off the clock (not below 0) here.
    void AddBonus(Bonus* bonus);
    // Unregisters a bonus (nothing when it is not registered).
    void RemoveBonus(Bonus* bonus);
    // The active bonuses of class T (a dynamic class test, so a base class gives every subclass), in
    // activation order.
    template <class T>
    [[nodiscard]] std::vector<T*> GetBonuses() const {
        std::vector<T*> bonuses;
        for (const Engine::Ref<Bonus>& entry : _bonuses) {
            if (T* bonus = dynamic_cast<T*>(entry.Get())) bonuses.push_back(bonus);
        }
        return bonuses;
    }
    // Calls `visit(T&)` for each bonus GetBonuses<T>() would list, in the same order, without making the list.
    // `visit` must not add or remove bonuses.
    template <class T, class F>
    void ForEachBonus(F&& visit) const {
        for (const Engine::Ref<Bonus>& entry : _bonuses) {
            if (T* bonus = dynamic_cast<T*>(entry.Get())) visit(*bonus);
        }
    }

    // ---- Pointer ----
    // The handler that last received MouseOver (empty when none, or once it was destroyed).
    [[nodiscard]] IOnLevelMouseHandler* ActiveMouseHandler() const { return _activeMouseHandler.Get(); }

    // ---- Debug ----
    [[nodiscard]] CheatSpeed DebugCheatSpeed() const { return _debugCheatSpeed; }
    // Sets the cheat speed and applies it: time scale 0 while paused, else 0.2, 1 or 3.
    void ApplyCheatSpeed(CheatSpeed speed);
    [[nodiscard]] bool DebugMenuShown() const { return _debugMenuShow; }
    // Adds `count` to every stock entry whose kind's name the configuration offers to the cheat window.
    void AddCheatResources(float count);

protected:
    // The product of the speed modifiers of the active LevelTimeSpeedBonus bonuses (1 when there is none).
    [[nodiscard]] virtual float LevelTimeSpeedModifier() const;
    // Whether an active LevelResourceFreezeBonus on `resource` blocks a change by `count` (its sign).
    [[nodiscard]] virtual bool IsResourceChangeFrozen(const Resource& resource, float count) const;

    // Whether this instance was installed and initialised (a duplicate level never is).
    [[nodiscard]] bool IsInitialized() const { return _initialized; }

private:
    struct MouseHandlerEntry {
        Engine::Ref<Engine::Collider2D> collider;
        Engine::Ref<IOnLevelMouseHandler> handler;
    };

    void OnLevelObjectEvent(const LevelObjectEvent& levelObjectEvent);
    void OnLevelConditionEvent(const LevelConditionEvent& levelConditionEvent);
    void RouteMouse();
    // The held finger's press: dropped once it is no tap, delivered when the finger lifts as one.
    void RouteTap(Engine::Vec2 screen);
    IOnLevelMouseHandler* MouseHandlerOf(Engine::Collider2D& collider);
    void PruneMouseHandlerCache();
    void HandleCheatKeys();
    void DrawCheatWindow();
    // The stock entries' kinds whose names the configuration offers to the cheat window, in stock order.
    [[nodiscard]] std::vector<Engine::Ref<Resource>> CheatKinds() const;
    void ModifyLevelResourceCount(Resource& resource, float count);
    [[nodiscard]] LimitedResourceValue* FindLevelResource(const Resource* resource) const;
    void ToggleTimingOverlay();

    Engine::Ref<Tessel::LevelConfig> _levelConfig;

    bool _initialized = false;
    bool _started = false;
    bool _complete = false;
    bool _paused = false;
    bool _ignoreMouse = false;
    float _currentLevelTime = 0.0f;

    std::vector<Engine::Ref<LevelObject>> _levelObjects;
    std::vector<std::unique_ptr<LimitedResourceValue>> _onLevelResources;
    // Active bonuses, in activation order; created per level, so nothing carries over to the next one.
    std::vector<Engine::Ref<Bonus>> _bonuses;

    Engine::Ref<IOnLevelMouseHandler> _activeMouseHandler;
    // By collider instance id (never reused in a run), also for colliders without a handler.
    std::unordered_map<std::int32_t, MouseHandlerEntry> _onLevelMouseHandlerByCollider;
    std::size_t _pruneCacheAt = 0;
    std::vector<Engine::Collider2D*> _hits;
    // A finger's press on a level object, held until it proves a tap.
    struct PendingTap {
        Engine::Ref<IOnLevelMouseHandler> handler;
        Engine::Vec2 at;
        double since = 0.0;
    };
    std::optional<PendingTap> _pendingTap;

    double _lastKeyUpTime = -1.0;
    bool _debugMenuShow = false;
    CheatSpeed _debugCheatSpeed = CheatSpeed::Normal;
};

}  // namespace Tessel
