// DemoBase: listens to the walkers through the event hub and spawns them from a template.
#include "app/demo/demo_base.h"

#include "app/demo/demo_walker.h"
#include "engine/object/instantiate.h"
#include "framework/core/event_manager.h"

namespace VeloraDemo {

// Counts what the walkers report and sends new walkers out one at a time. Enabling subscribes
// OnDemoEvent to the hub, Start launches the SendWalkers routine, and the events then raise the
// totals that the header's getters expose. Disabling removes the same listener again.
void DemoBase::OnEnable() {
    Tessel::EventManager::Instance()->AddEventListener<DemoEvent>(this, &DemoBase::OnDemoEvent);
}

void DemoBase::OnDisable() {
    // The hub may be absent by now; in that case there is no listener to remove.
    if (auto* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<DemoEvent>(this, &DemoBase::OnDemoEvent);
    }
}

void DemoBase::Start() { StartRoutine(SendWalkers()); }

void DemoBase::OnDemoEvent(const DemoEvent& event) {
    // Any subtype other than Delivered counts as a departure, so a new enum value would land there
    // too.
    if (event.EventSubtype() == DemoEventType::Delivered) {
        ++_deliveries;
        _stock += event.Amount();
    } else {
        ++_departures;
    }
}

Engine::Routine DemoBase::SendWalkers() {
    // Checked again after each wait. With the defaults, 6 walkers leave at 0, 1.5, 3, 4.5, 6 and
    // 7.5 seconds.
    while (_walkerTemplate && _walkers < _maxWalkers) {
        Engine::GameObject& walker =
            Engine::Instantiate(*_walkerTemplate, GetTransform().Position(), Engine::Quat::Identity());
        walker.SetName("Walker " + std::to_string(++_walkers));
        // The walker's own routine ends at once without a base or sites, so both must be set
        // before its Start runs.
        if (auto* w = walker.GetComponent<DemoWalker>()) {
            w->_base = &GetGameObject();
            w->_sites = _sites;
        }
        co_await Engine::WaitForSeconds(_secondsBetweenWalkers);
    }
}

}  // namespace VeloraDemo

VELORA_REGISTER_CLASS(VeloraDemo::DemoBase)
