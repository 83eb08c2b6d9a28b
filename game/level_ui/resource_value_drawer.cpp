// ResourceValueDrawer: which events float which amounts, the batches and the placement of each text.
#include "game/level_ui/resource_value_drawer.h"

#include <algorithm>

#include "engine/object/transform.h"
#include "engine/ui/canvas.h"
#include "framework/core/event_manager.h"
#include "framework/core/prefabs_cache.h"
#include "framework/economy/resource_value_producer_component.h"
#include "framework/economy/resource_value_producer_component_event.h"
#include "framework/economy/runner_backpack_event.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_in_queue_event.h"
#include "framework/levelobject/ui_elements_positions_component.h"
#include "game/level_ui/resource_value_drawer_item.h"
#include "game/level_ui/tooltip.h"

namespace Velora {

// Turns three kinds of economy event into batches of floating texts. Each handler filters its
// event, copies the amounts into entries and picks a colour; StartBatch then works out the start
// position and starts the Batch routine, which takes one pooled text per whitelisted entry. The
// routine holds only copied entries, a position and a colour, so it does not need the level object
// or the event once it has begun. The public Show overloads build the same routine but hand it to
// the caller instead of starting it.
VELORA_REGISTER_CLASS(ResourceValueDrawer)

namespace {

constexpr Engine::Vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

// The template must be set before this runs, since nothing else fills the cachable ref that
// TakeItem asks the cache with. Without a template, or without that component on it, batches still
// run but show no text.
void ResourceValueDrawer::Awake() {
    if (Engine::GameObject* prefab = _resourceValueDrawerItemPrefab.Get()) {
        _resourceValueDrawerItemCachable = prefab->GetComponent<Tessel::CachablePrefab>();
    }
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::TaskInQueueEvent>(this, &ResourceValueDrawer::OnTaskInQueueEvent);
        hub->AddEventListener<Tessel::ResourceValueProducerComponentEvent>(this, &ResourceValueDrawer::OnProducerEvent);
        hub->AddEventListener<Tessel::RunnerBackpackEvent>(this, &ResourceValueDrawer::OnBackpackEvent);
    }
}

// Mirrors Awake registration by registration: a listener added there needs its removal here, or
// the hub would go on holding a destroyed object.
void ResourceValueDrawer::OnDestroy() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::TaskInQueueEvent>(this, &ResourceValueDrawer::OnTaskInQueueEvent);
        hub->RemoveEventListener<Tessel::ResourceValueProducerComponentEvent>(this,
                                                                              &ResourceValueDrawer::OnProducerEvent);
        hub->RemoveEventListener<Tessel::RunnerBackpackEvent>(this, &ResourceValueDrawer::OnBackpackEvent);
    }
}

// ---- Events ----

void ResourceValueDrawer::OnTaskInQueueEvent(const Tessel::TaskInQueueEvent& taskEvent) {
    const Tessel::TaskInQueue* task = taskEvent.Target();
    // A task without costs has nothing to float, so it ends here whatever its subtype.
    if (task == nullptr || task->ResourceCosts().empty()) return;
    const char* color = nullptr;
    switch (taskEvent.EventSubtype()) {
        case Tessel::TaskManagerEventType::TaskQueued:
            color = Tooltip::RED_COLOR;
            break;
        case Tessel::TaskManagerEventType::TaskCancelled:
            color = Tooltip::GREEN_COLOR;
            break;
        default:
            // Other subtypes leave before any entry is built, so a task's costs float when it is
            // queued and again only if it is cancelled.
            return;
    }
    std::vector<Entry> entries;
    for (const Tessel::TaskCost& cost : task->ResourceCosts()) {
        entries.push_back({cost.Resource(), static_cast<float>(cost.ResourceCount())});
    }
    // The text starts from the task's target, not its initiator. A null target is allowed:
    // BatchPosition turns it into an empty position and the batch ends at once.
    StartBatch(std::move(entries), task->Target(), color);
}

void ResourceValueDrawer::OnProducerEvent(const Tessel::ResourceValueProducerComponentEvent& producerEvent) {
    if (producerEvent.EventSubtype() != Tessel::ResourceValueProducerComponentEventType::Produced) return;
    const Tessel::ResourceValueProducerComponent* producer = producerEvent.Target().Get();
    if (producer == nullptr) return;
    const std::vector<Tessel::ResourceValue>* values = producer->ResourceValues();
    // The list may be absent as well as empty; both mean that nothing floats.
    if (values == nullptr || values->empty()) return;
    std::vector<Entry> entries;
    for (const Tessel::ResourceValue& value : *values) entries.push_back({value.Resource(), value.Count()});
    StartBatch(std::move(entries), producer->GetLevelObject(), Tooltip::GREEN_COLOR);
}

void ResourceValueDrawer::OnBackpackEvent(const Tessel::RunnerBackpackEvent& backpackEvent) {
    if (backpackEvent.EventSubtype() != Tessel::RunnerBackpackEventType::ResourcesMovedToTheLevel) return;
    const Tessel::RunnerComponent* runner = backpackEvent.Target().Get();
    if (runner == nullptr || backpackEvent.Resources().empty()) return;
    // Copied now: the list is the backpack itself.
    std::vector<Entry> entries;
    for (const Tessel::ResourceValue& value : backpackEvent.Resources()) {
        entries.push_back({value.Resource(), value.Count()});
    }
    StartBatch(std::move(entries), runner->GetLevelObject(), Tooltip::GREEN_COLOR);
}

// ---- Batches ----

Engine::Routine ResourceValueDrawer::Show(std::vector<Tessel::ResourceValue> values, Tessel::LevelObject* levelObject,
                                          std::string color) {
    std::vector<Entry> entries;
    for (const Tessel::ResourceValue& value : values) entries.push_back({value.Resource(), value.Count()});
    // BatchPosition is an argument, so it is evaluated during this call and not when the routine
    // is resumed. The text therefore starts where the object stood when Show was called, even if
    // the object moves later.
    return Batch(std::move(entries), BatchPosition(levelObject), std::move(color));
}

Engine::Routine ResourceValueDrawer::Show(std::vector<Tessel::TaskCost> costs, Tessel::LevelObject* levelObject,
                                          std::string color) {
    std::vector<Entry> entries;
    for (const Tessel::TaskCost& cost : costs) {
        entries.push_back({cost.Resource(), static_cast<float>(cost.ResourceCount())});
    }
    return Batch(std::move(entries), BatchPosition(levelObject), std::move(color));
}

void ResourceValueDrawer::StartBatch(std::vector<Entry> entries, Tessel::LevelObject* levelObject, const char* color) {
    // The listeners stay registered from Awake to OnDestroy, also while the drawer is inactive or
    // disabled, so the check has to be made here. A batch refused at this point is dropped, not
    // postponed.
    if (!GetGameObject().ActiveInHierarchy() || !Enabled()) return;
    StartRoutine(Batch(std::move(entries), BatchPosition(levelObject), color));
}

// The parameters are taken by value because the coroutine outlives the call that made it: they are
// stored in its frame, whereas references to the caller's locals would dangle after the first
// wait.
Engine::Routine ResourceValueDrawer::Batch(std::vector<Entry> entries, std::optional<Engine::Vec3> position,
                                           std::string color) {
    if (!position) co_return;
    for (const Entry& entry : entries) {
        // A skipped entry costs no wait. With three entries, the middle one not listed, and 0.3
        // seconds between resources, the texts appear at about 0 and 0.3 seconds and the routine
        // ends at about 0.6. Whitelisted also rejects null, which makes the dereference of the
        // resource below valid.
        if (!Whitelisted(entry.resource.Get())) continue;
        if (ResourceValueDrawerItem* item = TakeItem(*position)) {
            // Set before Show, which reads the bonus source while it composes the amount; a pooled
            // copy may still hold the one from its earlier use.
            item->SetBonusButton(bonusButton.Get());
            item->Show(entry.resource->Name(), entry.amount, color, _flightDuration);
        }
        // Reached also when no text could be taken, and after the last entry, so the pace does not
        // depend on the cache.
        co_await Engine::WaitForSeconds(_secondsBetweenResources);
    }
}

// The result points into the level object and its components, so use it at once and do not keep it
// across a wait. An empty result means there was no object; a null placement means the caller must
// choose a default.
std::optional<ResourceValueDrawer::Parameters> ResourceValueDrawer::GetParameters(
    Tessel::LevelObject* levelObject) const {
    if (levelObject == nullptr) return std::nullopt;
    Parameters parameters;
    parameters.transform = &levelObject->GetTransform();
    if (const auto* positions = levelObject->GetGameObject().GetComponent<Tessel::UIElementsPositionsComponent>()) {
        parameters.placement = positions->GetUIElementPositionFor(_resourceValueDrawerItemPrefab.Get());
    }
    return parameters;
}

std::optional<Engine::Vec3> ResourceValueDrawer::BatchPosition(Tessel::LevelObject* levelObject) const {
    const std::optional<Parameters> parameters = GetParameters(levelObject);
    if (!parameters) return std::nullopt;
    const Engine::Vec3 origin = parameters->transform->Position();
    if (parameters->placement != nullptr) {
        // The offset is turned with the object but not scaled by it. With the object at (10, 0,
        // 5), turned half way round the vertical axis, an offset of (1, 2, 0) becomes (-1, 2, 0)
        // and the text starts at (9, 2, 5).
        return origin + parameters->transform->Rotation().Rotate(parameters->placement->ElementPosition());
    }
    return origin + kUp;
}

// Resources are matched by identity, not by name, and an empty white list lets nothing through.
bool ResourceValueDrawer::Whitelisted(const Tessel::Resource* resource) const {
    return resource != nullptr &&
           std::any_of(_whiteList.begin(), _whiteList.end(),
                       [resource](const Engine::Ref<Tessel::Resource>& listed) { return listed.Get() == resource; });
}

ResourceValueDrawerItem* ResourceValueDrawer::TakeItem(Engine::Vec3 position) {
    Tessel::CachablePrefab* cachable = _resourceValueDrawerItemCachable.Get();
    Tessel::PrefabsCache* cache = cachable != nullptr ? Tessel::PrefabsCache::Instance() : nullptr;
    if (cache == nullptr) return nullptr;
    Engine::GameObject* instance = cache->GetCachedInstanceForPrefab(cachable);
    if (instance == nullptr) return nullptr;
    if (auto* canvas = instance->GetComponentInChildren<Engine::Canvas>(true))
        canvas->SetSortingLayerName(kSortingLayer);
    // The copy may still stand where its last flight ended, and the new flight moves relative to
    // its current height, so the position has to be set before Show is called.
    instance->GetTransform().SetPosition(position);
    return instance->GetComponent<ResourceValueDrawerItem>();
}

}  // namespace Velora
