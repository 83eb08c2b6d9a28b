// Torch: a light on a level object that announces, by its ID, when it burns and makes a dark spot visible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace Tessel {
class LevelObject;
class LevelObjectEvent;
}  // namespace Tessel

namespace Velora {

// The class-wide list of torch listeners: each callback is held by its owner's handle, so an owner destroyed
// without removing itself is never called. Invoke calls the living listeners in the order they were added.
class TorchEnabledHandler {
public:
    using Callback = std::function<void(std::int32_t torchId)>;

    // Adds `callback` for `owner`, replacing the owner's earlier callback.
    void Add(const Engine::Object& owner, Callback callback);
    void Remove(const Engine::Object& owner);
    void Invoke(std::int32_t torchId);
    // The living listeners.
    [[nodiscard]] std::size_t Count() const;

private:
    struct Entry {
        Engine::Ref<const Engine::Object> owner;
        Callback callback;
    };
    std::vector<Entry> _entries;
};

// Authored fields: `enabledStates` (the owner's states in which the torch burns), `ID`. Each time the owner
// level object (on the same scene object) enters one of those states — its first state included — the torch
// invokes EnabledHandler() with its ID. Listens while enabled.
class Torch : public Engine::Behaviour {
    VELORA_CLASS(Torch, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<Torch>& f) {
        f.Add("enabledStates", &Torch::enabledStates).Add("ID", &Torch::ID);
    }

    static TorchEnabledHandler& EnabledHandler();

    [[nodiscard]] std::int32_t Id() const { return ID; }
    [[nodiscard]] const std::vector<std::string>& EnabledStates() const { return enabledStates; }
    void SetId(std::int32_t id) { ID = id; }
    void SetEnabledStates(std::vector<std::string> states) { enabledStates = std::move(states); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent);

    std::vector<std::string> enabledStates;
    std::int32_t ID = 0;
    Engine::Ref<Tessel::LevelObject> _levelObject;
};

}  // namespace Velora
