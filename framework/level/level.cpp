// Level: stock rules, object registry, clock, pause, goals, pointer routing and the cheat window.
#include "framework/level/level.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/platform_info.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "framework/core/cheats.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/level_condition_event.h"
#include "framework/level/level_event.h"
#include "framework/level/level_mouse_event.h"
#include "framework/level/level_resource_freeze_bonus.h"
#include "framework/level/level_time_bonus.h"
#include "framework/level/level_time_speed_bonus.h"
#include "framework/level/timing_debugger.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/profile/player_profile.h"
#include "framework/profile/profile_manager.h"

namespace Tessel {

// Runs one level: it holds the stock, the active bonuses, the registry of level objects and the
// level clock, and announces changes as events. Init has to run first; it resets this state,
// subscribes to object and condition events and fills the stock from the configuration, and
// OnDestroy unsubscribes again. Each Update handles cheat keys, advances the clock and routes the
// pointer. ModifyResourceCount drops changes that a freeze bonus covers, sends persistent kinds to
// the player profile and the rest to the level's own entries. Condition events decide completion
// or failure, after which clock and pointer routing stop.
VELORA_REGISTER_CLASS(Level)

namespace {

// The pointer-handler cache is not pruned while it holds fewer entries than this.
constexpr std::size_t kMinCachePruneSize = 256;
// Indexed by the CheatSpeed value, in the order of the Slow, Normal and Fast choices in the cheat
// window.
constexpr float kCheatSpeedScales[] = {0.2f, 1.0f, 3.0f};

void Dispatch(const BaseEvent<>& event) {
    if (EventManager* hub = EventManager::Instance()) hub->DispatchEvent(event);
}

PlayerProfile* ActiveProfile() {
    ProfileManager* manager = ProfileManager::Instance();
    return manager != nullptr ? manager->GetActiveProfile<PlayerProfile>() : nullptr;
}

bool Contains(const std::vector<LevelCondition*>& group, const LevelCondition* condition) {
    return std::find(group.begin(), group.end(), condition) != group.end();
}

// The kinds whose change is being passed on to their stand-in kinds, innermost last: an authored cycle of
// AlsoCanActAs lists would otherwise pass a change around without end.
std::vector<const Resource*>& PropagationChain() {
    static std::vector<const Resource*> chain;
    return chain;
}

}  // namespace

Level::~Level() = default;

// ---- Set-up and teardown ----

void Level::Init() {
    // OnDestroy undoes the set-up only when this flag is set.
    _initialized = true;
    _currentLevelTime = 0.0f;
    _onLevelMouseHandlerByCollider.clear();
    _levelObjects.clear();
    _onLevelResources.clear();
    _bonuses.clear();

    if (EventManager* hub = EventManager::Instance()) {
        hub->AddEventListener<LevelObjectEvent>(this, &Level::OnLevelObjectEvent);
        hub->AddEventListener<LevelConditionEvent>(this, &Level::OnLevelConditionEvent);
    }

    Tessel::LevelConfig* config = _levelConfig.Get();
    if (config == nullptr) {
        Engine::Log::Error("Level without a level configuration: " + GetGameObject().Name(), this);
    } else {
        for (const LimitedResourceValue& entry : config->OnLevelResources()) {
            if (entry.Resource() == nullptr) continue;
            // The level works on its own copies, so changes during play do not reach the
            // configuration's entries.
            _onLevelResources.push_back(std::make_unique<LimitedResourceValue>(Engine::Ref<Resource>(entry.Resource()),
                                                                               entry.Count(), entry.ResourceLimit()));
        }
        if (!config->ResourcesAreLimited()) {
            for (auto& entry : _onLevelResources) entry->SetResourceLimit(LimitedResourceValue::kNoLimit);
        }
        // Started last, so a condition that reports while starting finds the listeners in place
        // and the stock filled.
        config->Start();
    }

    if (Engine::PlatformInfo::IsDevelopmentBuild()) TimingDebugger::Instance();
}

void Level::OnDestroy() {
    const bool wasInitialized = _initialized;
    SceneSingleton<Level>::OnDestroy();
    // An instance that never ran Init has no listeners to remove, and must not touch the global
    // time scale or stop the configuration.
    if (!wasInitialized) return;
    _initialized = false;
    if (EventManager* hub = EventManager::InstalledInstance()) {
        hub->RemoveEventListener<LevelObjectEvent>(this, &Level::OnLevelObjectEvent);
        hub->RemoveEventListener<LevelConditionEvent>(this, &Level::OnLevelConditionEvent);
    }
    // The time scale is global and would outlive the level, leaving the next scene frozen after a
    // pause or running at a cheat speed.
    Engine::Time::SetTimeScale(1.0f);
    if (Tessel::LevelConfig* config = _levelConfig.Get()) config->Stop();
}

// ---- State ----

void Level::SetStarted(bool started) {
    _started = started;
    // Only starting is announced; passing false just halts the level clock.
    if (started) Dispatch(LevelEvent(LevelEventType::LevelStarted));
}

void Level::SetPaused(bool paused) {
    Engine::AudioListener::SetPause(paused);
    _paused = paused;
    Engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    // Sent last, so listeners already see the new flag, audio state and time scale.
    Dispatch(LevelEvent(paused ? LevelEventType::LevelPaused : LevelEventType::LevelUnpaused));
}

// ---- Frame ----

void Level::Update() {
    // Placed before the early return so that cheat keys still work on a complete level; while
    // paused the method returns by itself.
    HandleCheatKeys();
    if (_paused || _complete) return;
    // The clock waits for the start, but pointer routing below does not. With a modifier of 0.5, a
    // frame of 0.02 seconds adds 0.01.
    if (_started) _currentLevelTime += Engine::Time::DeltaTime() * LevelTimeSpeedModifier();
    if (_ignoreMouse) return;
    RouteMouse();
}

void Level::RouteMouse() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    const Engine::Vec2 screen = Engine::Input::PointerPosition();
    const Engine::Vec3 world = camera->ScreenToWorldPoint(Engine::Vec3{screen.x, screen.y, 0.0f});
    // A pointer over an interface element (a panel, a button, an open menu) is not over the level below it.
    const Engine::EventSystem* eventSystem = Engine::EventSystem::Find();
    if (eventSystem == nullptr || !eventSystem->IsPointerOverGameObject()) {
        Engine::Physics2D::Current().CollidersAt(Engine::Vec2{world.x, world.y}, _hits);
    }

    // When the pointer is over the interface _hits is empty, so this stays null and the handler
    // that had the pointer gets MouseOut.
    IOnLevelMouseHandler* chosen = nullptr;
    // Starting at -1 means a handler needs a priority of at least 0 to be chosen. The comparison
    // is strict, so among priorities 1, 3, 3 the first 3 wins.
    std::int32_t best = -1;
    for (Engine::Collider2D* collider : _hits) {
        IOnLevelMouseHandler* handler = MouseHandlerOf(*collider);
        if (handler == nullptr) continue;
        const std::int32_t priority = handler->GetMouseHandlerPriority();
        if (priority > best) {
            chosen = handler;
            best = priority;
        }
    }
    // Needed for the next frame: over an interface element the query is skipped, and leftover hits
    // would be used as if they were current.
    _hits.clear();

    // Kept as a reference because listeners of the events below may destroy the handler; the later
    // tests of chosenRef then fail instead of using a dead pointer.
    const Engine::Ref<IOnLevelMouseHandler> chosenRef(chosen);
    if (!(chosenRef == _activeMouseHandler)) {
        const Engine::Ref<IOnLevelMouseHandler> previous = _activeMouseHandler;
        // A destroyed handler hears nothing more; its replacement under the pointer gets MouseOver below.
        if (previous) Dispatch(LevelMouseEvent(LevelMouseEventType::MouseOut, previous));
        if (chosenRef) Dispatch(LevelMouseEvent(LevelMouseEventType::MouseOver, chosenRef));
        _activeMouseHandler = chosenRef;
    }
    if (chosenRef && Engine::Input::GetButtonDown()) {
        // A touch press is only remembered, since it may turn into a drag, a hold or a pinch, and
        // those must not produce a MouseDown. A mouse press is sent at once.
        if (Engine::Input::TouchCount() > 0) {
            _pendingTap = PendingTap{chosenRef, screen, Engine::Time::UnscaledTime()};
        } else {
            Dispatch(LevelMouseEvent(LevelMouseEventType::MouseDown, chosenRef));
        }
    }
    // Also runs in the frame of the press itself, so a touch that begins and ends within one frame
    // still counts as a tap.
    if (_pendingTap) {
        RouteTap(screen);
    } else if (chosenRef && Engine::Input::GetButtonUp()) {
        Dispatch(LevelMouseEvent(LevelMouseEventType::MouseUp, chosenRef));
    }
}

// Two percent of the screen height, but at least 12 pixels: a height of 1080 allows 21.6, while
// 480 would give 9.6 and is raised to 12.
float Level::TapSlopPixels() { return std::max(12.0f, 0.02f * static_cast<float>(Engine::Screen::Height())); }

void Level::RouteTap(Engine::Vec2 screen) {
    const bool moved = (screen - _pendingTap->at).Length() > TapSlopPixels();
    // Unscaled time keeps the tap limit the same at every game speed.
    const bool held = Engine::Time::UnscaledTime() - _pendingTap->since > static_cast<double>(kTapSeconds);
    // Checked before the release, so a finger lifted too late or too far away is dropped and not
    // taken for a tap. A second finger ends the tap as well.
    if (moved || held || Engine::Input::TouchCount() > 1) {
        _pendingTap.reset();
        return;
    }
    // Still held within the limits, so the tap stays pending for the next frame.
    if (!Engine::Input::GetButtonUp()) return;
    // The tap goes to the handler that was pressed, even if another one is under the finger now.
    // It is copied out because the pending tap is cleared before listeners run.
    const Engine::Ref<IOnLevelMouseHandler> handler = _pendingTap->handler;
    _pendingTap.reset();
    if (!handler) return;
    Dispatch(LevelMouseEvent(LevelMouseEventType::MouseDown, handler));
    // Tested again because a MouseDown listener may have destroyed the handler.
    if (handler) Dispatch(LevelMouseEvent(LevelMouseEventType::MouseUp, handler));
}

IOnLevelMouseHandler* Level::MouseHandlerOf(Engine::Collider2D& collider) {
    const std::int32_t id = collider.GetInstanceID();
    // Colliders without a handler are cached too, with a null reference, so the component search
    // runs once per cached collider. A handler added to the object later is therefore not noticed
    // while the entry remains.
    if (auto found = _onLevelMouseHandlerByCollider.find(id); found != _onLevelMouseHandlerByCollider.end()) {
        return found->second.handler.Get();
    }
    PruneMouseHandlerCache();
    IOnLevelMouseHandler* handler = collider.GetGameObject().GetComponent<IOnLevelMouseHandler>();
    _onLevelMouseHandlerByCollider.emplace(
        id, MouseHandlerEntry{Engine::Ref<Engine::Collider2D>(&collider), Engine::Ref<IOnLevelMouseHandler>(handler)});
    return handler;
}

void Level::PruneMouseHandlerCache() {
    if (_onLevelMouseHandlerByCollider.size() < std::max(_pruneCacheAt, kMinCachePruneSize)) return;
    std::erase_if(_onLevelMouseHandlerByCollider, [](const auto& item) { return !item.second.collider; });
    // Doubling the surviving size keeps pruning rare while the cache grows: 300 live entries put
    // the next pass at 600, and 40 give 80, which the minimum raises to 256.
    _pruneCacheAt = 2 * _onLevelMouseHandlerByCollider.size();
}

// ---- Stock ----

LimitedResourceValue* Level::FindLevelResource(const Resource* resource) const {
    for (const auto& entry : _onLevelResources) {
        if (entry->Resource() == resource) return entry.get();
    }
    return nullptr;
}

LimitedResourceValue& Level::GetLevelResource(Resource* resource) {
    if (LimitedResourceValue* found = FindLevelResource(resource)) return *found;
    // An unknown kind gets an entry at zero without a limit, so merely asking for a count can
    // extend the stock. Entries are allocated one by one, so references to them stay valid when
    // the vector grows.
    _onLevelResources.push_back(
        std::make_unique<LimitedResourceValue>(Engine::Ref<Resource>(resource), 0.0f, LimitedResourceValue::kNoLimit));
    return *_onLevelResources.back();
}

float Level::GetResourceCount(Resource* resource) {
    if (resource == nullptr) return 0.0f;
    if (resource->Persistent()) {
        const PlayerProfile* profile = ActiveProfile();
        // Without an active profile a persistent kind reads as zero.
        return profile != nullptr ? profile->GetPersistentResourceCount(resource->Name()) : 0.0f;
    }
    return GetLevelResource(resource).Count();
}

std::int32_t Level::GetResourceLimit(Resource* resource) {
    if (resource == nullptr) return 0;
    return GetLevelResource(resource).ResourceLimit();
}

void Level::ModifyResourceCount(const ResourceValue& resourceValue) {
    ModifyResourceCount(resourceValue.Resource(), resourceValue.Count());
}

void Level::ModifyResourceCount(Resource* resource, float count) {
    if (resource == nullptr) return;
    // Tested ahead of the persistent branch, so freezing covers profile resources as well. A
    // frozen change is dropped without an event.
    if (IsResourceChangeFrozen(*resource, count)) return;

    if (resource->Persistent()) {
        PlayerProfile* profile = ActiveProfile();
        if (profile == nullptr) {
            Engine::Log::Error("No active profile for the persistent resource " + resource->Name(), this);
            return;
        }
        const float old = profile->GetPersistentResourceCount(resource->Name());
        // The upper bound matters when the sum overflows to infinity, which is then stored as the
        // largest finite float.
        const float changed = std::clamp(old + count, 0.0f, std::numeric_limits<float>::max());
        profile->SavePersistentResourceCount(resource->Name(), changed);
        return;
    }
    ModifyLevelResourceCount(*resource, count);
}

void Level::ModifyLevelResourceCount(Resource& resource, float count) {
    LimitedResourceValue& entry = GetLevelResource(&resource);
    const float limit = static_cast<float>(entry.ResourceLimit());
    // What does not fit is lost: with 8 in stock and a limit of 10, a change of +5 gives 10 and a
    // change of -20 gives 0.
    entry.SetCount(std::clamp(entry.Count() + count, 0.0f, limit));
    // Sent even when clamping left the count as it was.
    Dispatch(ResourceValueEvent(ResourceValueEventType::ResourceValueChanged, &entry));

    const auto* worker = dynamic_cast<const WorkerResource*>(&resource);
    if (worker == nullptr || worker->AlsoCanActAs().empty()) return;
    std::vector<const Resource*>& chain = PropagationChain();
    // The chain is shared by the nested calls, which pass through ModifyResourceCount and have no
    // parameter for it.
    chain.push_back(&resource);
    for (const Engine::Ref<WorkerResource>& standIn : worker->AlsoCanActAs()) {
        WorkerResource* kind = standIn.Get();
        if (kind == nullptr) continue;
        // If A can act as B and B as A, a change to A reaches B, where the chain holds A and B,
        // and stops there.
        if (std::find(chain.begin(), chain.end(), kind) != chain.end()) {
            Engine::Log::Error("Worker resource " + resource.Name() + " can act as " + kind->Name() +
                                   ", which leads back to it: the change is not passed on again",
                               &resource);
            continue;
        }
        ModifyResourceCount(kind, count);
    }
    // Has to match the push above; leaving early in between would keep the kind in the static
    // chain and block later changes to it.
    chain.pop_back();
}

void Level::ModifyResourceLimit(Resource* resource, std::int32_t limitModifier) {
    if (resource == nullptr) return;
    LimitedResourceValue& entry = GetLevelResource(resource);
    // Computed in 64 bits so the sum cannot overflow. The upper bound is kNoLimit, so raising an
    // unlimited entry leaves it unlimited.
    const std::int64_t limit = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(entry.ResourceLimit()) + limitModifier, 0, LimitedResourceValue::kNoLimit);
    entry.SetResourceLimit(static_cast<std::int32_t>(limit));
    Dispatch(ResourceValueEvent(ResourceValueEventType::ResourceLimitChanged, &entry));
    if (entry.Count() > static_cast<float>(entry.ResourceLimit())) {
        entry.SetCount(static_cast<float>(entry.ResourceLimit()));
        Dispatch(ResourceValueEvent(ResourceValueEventType::ResourceValueChanged, &entry));
    }
}

bool Level::IsResourceChangeFrozen(const Resource& resource, float count) const {
    // One bonus that freezes the change is enough.
    for (const LevelResourceFreezeBonus* bonus : GetBonuses<LevelResourceFreezeBonus>()) {
        if (bonus->IsChangeFrozen(&resource, count)) return true;
    }
    return false;
}

// ---- Bonuses ----

float Level::LevelTimeSpeedModifier() const {
    float modifier = 1.0f;
    // Factors multiply, so two bonuses of 0.5 run the clock at a quarter speed; with no bonus it
    // stays at 1.
    for (const LevelTimeSpeedBonus* bonus : GetBonuses<LevelTimeSpeedBonus>()) modifier *= bonus->SpeedModifier();
    return modifier;
}

void Level::AddBonus(Bonus* bonus) {
    if (bonus == nullptr) return;
    if (const auto* timeBonus = dynamic_cast<const LevelTimeBonus*>(bonus)) {
        // A time bonus acts once and is not stored, so GetBonuses does not find it and each
        // activation takes time off again. With 30 seconds, a clock at 90 goes to 60 and one at 20
        // stops at 0.
        _currentLevelTime = std::max(0.0f, _currentLevelTime - timeBonus->BonusTime());
        return;
    }
    // An active bonus is held once, so activating it again does not multiply its modifier twice.
    if (std::find(_bonuses.begin(), _bonuses.end(), bonus) != _bonuses.end()) return;
    std::erase_if(_bonuses, [](const Engine::Ref<Bonus>& entry) { return !entry; });
    _bonuses.emplace_back(bonus);
}

void Level::RemoveBonus(Bonus* bonus) {
    // Does nothing for a bonus that was not registered, such as a time bonus, beyond dropping dead
    // references.
    std::erase_if(_bonuses, [bonus](const Engine::Ref<Bonus>& entry) { return !entry || entry == bonus; });
}

bool Level::IsTaskAllowed(const Task* task) const {
    const Tessel::LevelConfig* config = _levelConfig.Get();
    // Without a configuration there are no restrictions, so every task is allowed.
    if (config == nullptr) return true;
    for (const auto& restricted : config->RestrictedTasks()) {
        if (restricted.Get() == task) return false;
    }
    return true;
}

// ---- Level objects ----

void Level::OnLevelObjectEvent(const LevelObjectEvent& levelObjectEvent) {
    const Engine::Ref<LevelObject>& target = levelObjectEvent.Target();
    switch (levelObjectEvent.EventSubtype()) {
        case LevelObjectEventType::Enabled:
            if (!target) return;
            // A repeated Enabled event must not add the object twice, or the counts by tags would
            // be too high.
            if (std::find(_levelObjects.begin(), _levelObjects.end(), target) == _levelObjects.end()) {
                _levelObjects.push_back(target);
            }
            break;
        case LevelObjectEventType::Disabled:
            // Dead references are cleared on this occasion too; until then the queries below skip
            // them.
            std::erase_if(_levelObjects, [&target](const Engine::Ref<LevelObject>& o) { return o == target || !o; });
            break;
        default:
            break;
    }
}

std::vector<LevelObject*> Level::LevelObjects() const {
    std::vector<LevelObject*> objects;
    objects.reserve(_levelObjects.size());
    for (const auto& object : _levelObjects) {
        if (LevelObject* alive = object.Get()) objects.push_back(alive);
    }
    return objects;
}

std::int32_t Level::GetLevelObjectsCountByTags(std::span<const std::string> tags) const {
    std::int32_t count = 0;
    for (const auto& object : _levelObjects) {
        if (const LevelObject* alive = object.Get(); alive != nullptr && alive->TagCollection().Contains(tags)) ++count;
    }
    return count;
}

LevelObject* Level::GetLevelObjectByTags(std::span<const std::string> tags) const {
    for (const auto& object : _levelObjects) {
        // With several matches, the object registered first is returned.
        if (LevelObject* alive = object.Get(); alive != nullptr && alive->TagCollection().Contains(tags)) return alive;
    }
    return nullptr;
}

void Level::GetLevelObjectsByTags(std::span<const std::string> tags, std::vector<LevelObject*>& list) const {
    // The caller's list is replaced, not extended, so it ends up empty when nothing matches.
    list.clear();
    for (const auto& object : _levelObjects) {
        if (LevelObject* alive = object.Get(); alive != nullptr && alive->TagCollection().Contains(tags)) {
            list.push_back(alive);
        }
    }
}

// ---- Goals ----

void Level::OnLevelConditionEvent(const LevelConditionEvent& levelConditionEvent) {
    if (levelConditionEvent.EventSubtype() != LevelConditionEventType::Complete) return;
    const Tessel::LevelConfig* config = _levelConfig.Get();
    // A complete level keeps its state until the scene is left: no second completion or failure.
    if (config == nullptr || _complete) return;
    const LevelCondition* condition = levelConditionEvent.Target();
    const std::vector<LevelCondition*> winConditions = config->WinConditions();
    // Winning is tested first, so a condition found in both groups counts only towards winning.
    if (Contains(winConditions, condition)) {
        for (const LevelCondition* goal : winConditions) {
            // The condition that just reported is tested too, so it must set its state before it
            // dispatches Complete. A goal that was cancelled since counts as open again.
            if (goal != nullptr && !goal->IsComplete()) return;
        }
        // Set before the event, so whatever a listener triggers finds the level complete and
        // cannot complete it twice.
        _complete = true;
        Dispatch(LevelEvent(LevelEventType::LevelComplete));
    } else if (Contains(config->LooseConditions(), condition)) {
        // Unlike winning, a single condition of this group is enough.
        Dispatch(LevelEvent(LevelEventType::LevelFailed));
        _complete = true;
    }
}

// ---- Debug ----

void Level::ApplyCheatSpeed(CheatSpeed speed) {
    _debugCheatSpeed = speed;
    const auto index = static_cast<std::size_t>(speed);
    // A value outside the table falls back to normal speed.
    const float scale = index < std::size(kCheatSpeedScales) ? kCheatSpeedScales[index] : 1.0f;
    // While paused the choice is only remembered in _debugCheatSpeed and the scale stays 0.
    Engine::Time::SetTimeScale(_paused ? 0.0f : scale);
}

std::vector<Engine::Ref<Resource>> Level::CheatKinds() const {
    std::vector<Engine::Ref<Resource>> kinds;
    const Tessel::LevelConfig* config = _levelConfig.Get();
    if (config == nullptr) return kinds;
    const std::vector<std::string> names = config->CheatResourcesNames();
    for (const auto& entry : _onLevelResources) {
        Resource* kind = entry->Resource();
        // A kind is offered only if the configuration names it and the stock already has an entry
        // for it.
        if (kind != nullptr && std::find(names.begin(), names.end(), kind->Name()) != names.end()) {
            kinds.emplace_back(kind);
        }
    }
    return kinds;
}

void Level::AddCheatResources(float count) {
    // The kinds present now: adding may append entries (stand-in worker kinds).
    for (const auto& kind : CheatKinds()) ModifyResourceCount(kind.Get(), count);
}

void Level::ToggleTimingOverlay() {
    if (TimingDebugger* debugger = TimingDebugger::Instance()) debugger->SetShown(!debugger->Shown());
}

void Level::HandleCheatKeys() {
    if (!Cheats::Enabled() || _paused) return;
    const double now = Engine::Time::CurrentTime();
    // Permits one cheat action per time value, so a second call at the same time does not repeat a
    // toggle or add resources twice.
    if (now == _lastKeyUpTime) return;
    using Engine::KeyCode;
    if (Engine::Input::GetKeyUp(KeyCode::W)) {
        _debugMenuShow = !_debugMenuShow;
    } else if (Engine::Input::GetKeyUp(KeyCode::C)) {
        AddCheatResources(1000.0f);
    } else if (Engine::Input::GetKeyUp(KeyCode::T)) {
        ToggleTimingOverlay();
    } else if (Engine::Input::GetKeyUp(KeyCode::S)) {
        // Both Slow and Normal switch to Fast; only Fast goes back to Normal.
        ApplyCheatSpeed(_debugCheatSpeed == CheatSpeed::Fast ? CheatSpeed::Normal : CheatSpeed::Fast);
    } else {
        return;
    }
    // Reached only when a key acted, so frames without a cheat key leave the time stamp alone.
    _lastKeyUpTime = now;
}

void Level::OnDebugGui() {
    if (!Cheats::Enabled() || !_debugMenuShow) return;
    DrawCheatWindow();
}

void Level::DrawCheatWindow() {
    constexpr float kWidth = 200.0f;
    // Placed against the right edge: a screen 1280 wide puts the window at x 1080.
    const Engine::Vec2 position{static_cast<float>(Engine::Screen::Width()) - kWidth, 0.0f};
    Engine::DebugGui::Window("Cheats", position, kWidth, [this] {
        Engine::DebugGui::Label("Game speed:");
        const int selected =
            Engine::DebugGui::SelectionGrid(static_cast<int>(_debugCheatSpeed), {"Slow", "Normal", "Fast"});
        // The window is drawn again and again, so an unchanged choice must not rewrite the time
        // scale; negative results are ignored.
        if (selected >= 0 && selected != static_cast<int>(_debugCheatSpeed)) {
            ApplyCheatSpeed(static_cast<CheatSpeed>(selected));
        }
        Engine::DebugGui::Label("Add resource:");
        // CheatKinds returns its own list, so a button that makes the stock grow does not upset
        // this loop.
        for (const auto& kind : CheatKinds()) {
            Engine::DebugGui::Label("Add " + kind->Name() + ":");
            for (const int amount : {10, 100, 1000}) {
                if (Engine::DebugGui::Button(std::to_string(amount)) && kind) {
                    ModifyResourceCount(kind.Get(), static_cast<float>(amount));
                }
            }
        }
        if (Engine::DebugGui::Button("Add 1000 for all")) AddCheatResources(1000.0f);
        if (Engine::DebugGui::Button("Close")) _debugMenuShow = false;
    });
}

}  // namespace Tessel
