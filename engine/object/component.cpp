// Component: the enabled flag and access to the owning object.
#include "engine/object/component.h"

#include "engine/object/game_object.h"
#include "engine/runtime/lifecycle.h"

namespace Engine {

// Keeps the enabled flag and turns its changes into lifecycle hooks when the owning object is live
// and active.
VELORA_REGISTER_CLASS(Component)

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // The flag is already stored, so a change made on a detached, inactive or non-live object is
    // kept although no hook runs.
    if (_gameObject == nullptr || !Lifecycle::IsLive(*_gameObject) || !_gameObject->ActiveInHierarchy()) return;
    if (value) {
        Lifecycle::AwakeAndEnable(*this);
    } else {
        Lifecycle::Disable(*this);
    }
}

std::string Component::LogName() const {
    // The owner is null until GameObject::Attach sets it, so a detached component can still be
    // named.
    std::string owner = _gameObject != nullptr ? _gameObject->Name() : std::string("<detached>");
    return owner + " (" + std::string(ClassName()) + ")";
}

}  // namespace Engine
