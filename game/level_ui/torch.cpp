// Torch: the class-wide listener list and the announcement when the owner enters a burning state.
#include "game/level_ui/torch.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"

namespace Velora {

// Reports a torch's ID to a listener list shared by all torches when its level object enters one
// of enabledStates. While enabled, a Torch receives level object events from the hub and drops
// those of other objects, comparing with the one Awake found on its own game object. Each listener
// is stored with its owner, and entries whose owner is gone are cleared on Add, Remove and Invoke.
VELORA_REGISTER_CLASS(Torch)

void TorchEnabledHandler::Add(const Engine::Object& owner, Callback callback) {
    // Keeps one entry per owner: adding again replaces the callback and moves it to the end of the
    // call order.
    Remove(owner);
    _entries.push_back(Entry{Engine::Ref<const Engine::Object>(&owner), std::move(callback)});
}

void TorchEnabledHandler::Remove(const Engine::Object& owner) {
    std::erase_if(_entries, [&owner](const Entry& entry) { return !entry.owner || entry.owner.Get() == &owner; });
}

void TorchEnabledHandler::Invoke(std::int32_t torchId) {
    std::erase_if(_entries, [](const Entry& entry) { return !entry.owner; });
    // Listeners may add or remove themselves while they are called: that counts from the next report.
    const std::vector<Entry> entries = _entries;
    for (const Entry& entry : entries) {
        // The owner is tested again because an earlier callback in this loop may have destroyed
        // it.
        if (entry.owner && entry.callback) entry.callback(torchId);
    }
}

std::size_t TorchEnabledHandler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return bool(entry.owner); }));
}

TorchEnabledHandler& Torch::EnabledHandler() {
    static TorchEnabledHandler handler;
    return handler;
}

void Torch::Awake() { _levelObject = GetGameObject().GetComponent<Tessel::LevelObject>(); }

void Torch::OnEnable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LevelObjectEvent>(this, &Torch::OnLevelObjectEvent);
    }
}

void Torch::OnDisable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LevelObjectEvent>(this, &Torch::OnLevelObjectEvent);
    }
}

void Torch::OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent) {
    if (levelObjectEvent.EventSubtype() != Tessel::LevelObjectEventType::StateChanged) return;
    const Tessel::LevelObject* levelObject = levelObjectEvent.Target().Get();
    if (levelObject == nullptr || levelObject != _levelObject.Get()) return;
    const std::string& state = levelObject->CurrentStateName();
    // Only the new state is looked at, so a change from one enabled state to another reports the
    // torch again.
    if (std::find(enabledStates.begin(), enabledStates.end(), state) == enabledStates.end()) return;
    EnabledHandler().Invoke(ID);
}

}  // namespace Velora
