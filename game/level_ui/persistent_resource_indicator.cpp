// PersistentResourceIndicator: reading the profile's amounts and showing them as integers.
#include "game/level_ui/persistent_resource_indicator.h"

#include <cmath>
#include <limits>

#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value_event.h"
#include "framework/profile/profile_manager.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Shows one profile amount as text and keeps it current by reading the profile again on each
// resource event. Waking finds the label, draws it once and subscribes; each event then takes the
// same path, where Refresh asks Count for the number and writes it out. The event's contents are
// not used, so an event about any resource redraws the label.
VELORA_REGISTER_CLASS(PersistentResourceIndicator)

namespace {

// Toward zero into the 32-bit range, as every reader of persistent amounts does.
int Truncated(float value) {
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    // INT_MAX has no exact float and rounds up to 2147483648, one past the range, so >= has to
    // catch that value too: casting it to int would be undefined. 12.9 passes both limits and
    // gives 12; -3.7 gives -3.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void PersistentResourceIndicator::Awake() {
    _text = GetGameObject().GetComponent<Engine::Text>();
    Refresh();
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::ResourceValueEvent>(this, &PersistentResourceIndicator::OnResourceValueEvent);
    }
}

void PersistentResourceIndicator::OnDestroy() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::ResourceValueEvent>(this, &PersistentResourceIndicator::OnResourceValueEvent);
    }
}

int PersistentResourceIndicator::Count() const {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    const VeloraPlayerProfile* profile =
        manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
    if (profile == nullptr) return 0;
    if (_resource) return Truncated(profile->GetPersistentResourceCount(_resource->Name()));
    return profile->GetPersistentResourcesCount(_resourceName);
}

void PersistentResourceIndicator::Refresh() {
    if (Engine::Text* label = _text.Get()) label->SetText(std::to_string(Count()));
}

void PersistentResourceIndicator::OnResourceValueEvent(const Tessel::ResourceValueEvent& /*resourceEvent*/) {
    Refresh();
}

}  // namespace Velora
