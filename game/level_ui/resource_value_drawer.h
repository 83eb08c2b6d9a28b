// ResourceValueDrawer: floats a resource text from an object whenever resources are spent, refunded, produced or
// delivered on the level.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/core/cachable_prefab.h"
#include "framework/economy/resource.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/task_cost.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/ui_element_position.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Tessel {
class ResourceValueProducerComponentEvent;
class RunnerBackpackEvent;
class TaskInQueueEvent;
}  // namespace Tessel

namespace Velora {

class ResourceValueDrawerItem;

// One per level scene. Authored: `_flightDuration`, `_secondsBetweenResources` (game time), `_whiteList` (only these
// resources float), `_resourceValueDrawerItemPrefab` (the floating-text template: a ResourceValueDrawerItem, a
// CachablePrefab and a world-space Canvas) and `bonusButton` (a component implementing IBonusActiveSource, handed to
// every text). From creation to destroy it floats, at the object concerned:
//   TaskQueued     the paid costs, "C81200"        TaskCancelled  the paid costs (refund), "2B8E05"
//   Produced       the producer's values, "2B8E05" delivered      the runner's backpack, "2B8E05"
// Each batch is a routine: the placement is read once; each whitelisted entry, in order, gets a text from the
// template cache (canvas sorting layer "UI") and is followed by a wait of `_secondsBetweenResources`.
class ResourceValueDrawer : public Engine::Behaviour {
    VELORA_CLASS(ResourceValueDrawer, Engine::Behaviour)

public:
    static constexpr const char* kSortingLayer = "UI";

    static void DeclareFields(Engine::Fields<ResourceValueDrawer>& f) {
        f.Add("_flightDuration", &ResourceValueDrawer::_flightDuration)
            .Add("_secondsBetweenResources", &ResourceValueDrawer::_secondsBetweenResources)
            .Add("_whiteList", &ResourceValueDrawer::_whiteList)
            .Add("_resourceValueDrawerItemPrefab", &ResourceValueDrawer::_resourceValueDrawerItemPrefab)
            .Add("bonusButton", &ResourceValueDrawer::bonusButton);
    }

    // Where a batch floats from: the object's transform and, when its UIElementsPositionsComponent names the
    // floating-text template in the current state, that placement.
    struct Parameters {
        Engine::Transform* transform = nullptr;
        const Tessel::UIElementPosition* placement = nullptr;
    };

    void SetFlightDuration(float seconds) { _flightDuration = seconds; }
    void SetSecondsBetweenResources(float seconds) { _secondsBetweenResources = seconds; }
    void SetWhiteList(std::vector<Engine::Ref<Tessel::Resource>> resources) { _whiteList = std::move(resources); }
    void SetItemPrefab(Engine::GameObject* prefab) { _resourceValueDrawerItemPrefab = prefab; }
    void SetBonusButton(Engine::Component* button) { bonusButton = button; }

    void Awake() override;
    void OnDestroy() override;

    // A batch of floating texts (one routine; the lists are copied).
    Engine::Routine Show(std::vector<Tessel::ResourceValue> values, Tessel::LevelObject* levelObject,
                         std::string color);
    Engine::Routine Show(std::vector<Tessel::TaskCost> costs, Tessel::LevelObject* levelObject, std::string color);

    [[nodiscard]] std::optional<Parameters> GetParameters(Tessel::LevelObject* levelObject) const;

private:
    struct Entry {
        Engine::Ref<Tessel::Resource> resource;
        float amount = 0.0f;
    };

    void OnTaskInQueueEvent(const Tessel::TaskInQueueEvent& taskEvent);
    void OnProducerEvent(const Tessel::ResourceValueProducerComponentEvent& producerEvent);
    void OnBackpackEvent(const Tessel::RunnerBackpackEvent& backpackEvent);
    void StartBatch(std::vector<Entry> entries, Tessel::LevelObject* levelObject, const char* color);
    Engine::Routine Batch(std::vector<Entry> entries, std::optional<Engine::Vec3> position, std::string color);
    // The batch's starting point: the authored placement turned with the object, else one unit above it.
    [[nodiscard]] std::optional<Engine::Vec3> BatchPosition(Tessel::LevelObject* levelObject) const;
    [[nodiscard]] bool Whitelisted(const Tessel::Resource* resource) const;
    // A text from the template cache at `position`, or null.
    ResourceValueDrawerItem* TakeItem(Engine::Vec3 position);

    float _flightDuration = 1.0f;
    float _secondsBetweenResources = 0.3f;
    std::vector<Engine::Ref<Tessel::Resource>> _whiteList;
    Engine::Ref<Engine::GameObject> _resourceValueDrawerItemPrefab;
    Engine::Ref<Engine::Component> bonusButton;
    Engine::Ref<Tessel::CachablePrefab> _resourceValueDrawerItemCachable;
};

}  // namespace Velora
