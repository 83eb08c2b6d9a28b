// DemoBase: the home of the demo's walkers; it counts what they bring and sends out new walkers.
#pragma once

#include <vector>

#include "app/demo/demo_event.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"

namespace VeloraDemo {

// Holds the spawn settings, which the scene code fills in, and the running totals, which the HUD
// and the printed summary read. The public fields have to be set before Start, because the
// spawning routine reads the template right away. The totals change only through hub events and
// the routine.
class DemoBase : public Engine::Behaviour {
    VELORA_CLASS(DemoBase, Engine::Behaviour)

public:
    Engine::Ref<Engine::GameObject> _walkerTemplate;
    std::vector<Engine::Ref<Engine::GameObject>> _sites;
    // Limits the walkers ever made, not those alive at once, since _walkers only goes up.
    int _maxWalkers = 6;
    float _secondsBetweenWalkers = 1.5f;

    static void DeclareFields(Engine::Fields<DemoBase>& f) {
        f.Add("_walkerTemplate", &DemoBase::_walkerTemplate)
            .Add("_sites", &DemoBase::_sites)
            .Add("_maxWalkers", &DemoBase::_maxWalkers)
            .Add("_secondsBetweenWalkers", &DemoBase::_secondsBetweenWalkers);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    [[nodiscard]] int Stock() const { return _stock; }
    [[nodiscard]] int Deliveries() const { return _deliveries; }
    [[nodiscard]] int Departures() const { return _departures; }
    [[nodiscard]] int Walkers() const { return _walkers; }

private:
    void OnDemoEvent(const DemoEvent& event);
    Engine::Routine SendWalkers();

    // Sum of the delivered amounts: three loads of 5 make 15.
    int _stock = 0;
    int _deliveries = 0;
    int _departures = 0;
    // Raised before each name is built, so the first is "Walker 1".
    int _walkers = 0;
};

}  // namespace VeloraDemo
