// PersistentResourceIndicator: a counter of a resource kept in the player's profile (money, stars, ...).
#pragma once

#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"
#include "framework/economy/resource.h"

namespace Tessel {
class ResourceValueEvent;
}  // namespace Tessel

namespace Velora {

// Sits on its rich-text label. Authored: `_resource` (may be empty) and `_resourceName`. The count is the active
// profile's persistent amount of `_resource`'s asset name when it is set, else the sum over every persistent
// resource whose name contains `_resourceName`; shown as an integer (the fraction dropped), at creation and on
// every ResourceValueEvent. The profile is fetched from the profile manager at each refresh, never kept.
class PersistentResourceIndicator : public Engine::Behaviour {
    VELORA_CLASS(PersistentResourceIndicator, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<PersistentResourceIndicator>& f) {
        f.Add("_resource", &PersistentResourceIndicator::_resource)
            .Add("_resourceName", &PersistentResourceIndicator::_resourceName);
    }

    void SetResource(Tessel::Resource* resource) { _resource = resource; }
    void SetResourceName(std::string name) { _resourceName = std::move(name); }

    void Awake() override;
    void OnDestroy() override;

    // The count shown: 0 without an active profile.
    [[nodiscard]] int Count() const;
    void Refresh();

private:
    void OnResourceValueEvent(const Tessel::ResourceValueEvent& resourceEvent);

    Engine::Ref<Tessel::Resource> _resource;
    std::string _resourceName;
    Engine::Ref<Engine::Text> _text;
};

}  // namespace Velora
