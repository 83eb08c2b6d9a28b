// DemoWalker: walks from the base to a work site, works there, carries its load home, and repeats.
#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"

namespace VeloraDemo {

// Declares a walker whose settings and destinations come from outside, while its movement state
// stays private. DemoBase fills in the sites and the base on each copy it makes, and the routine
// needs both to begin.
class DemoWalker : public Engine::Behaviour {
    VELORA_CLASS(DemoWalker, Engine::Behaviour)

public:
    // Units per second: at 2.0 a frame of 1/60 s covers about 0.033 units.
    float _speed = 2.0f;
    float _workSeconds = 0.6f;
    int _load = 5;
    std::vector<Engine::Ref<Engine::GameObject>> _sites;
    Engine::Ref<Engine::GameObject> _base;

    static void DeclareFields(Engine::Fields<DemoWalker>& f) {
        f.Add("_speed", &DemoWalker::_speed)
            .Add("_workSeconds", &DemoWalker::_workSeconds)
            .Add("_load", &DemoWalker::_load)
            .Add("_sites", &DemoWalker::_sites)
            .Add("_base", &DemoWalker::_base);
    }

    void Start() override;
    void Update() override;

    [[nodiscard]] int Trips() const { return _trips; }

private:
    Engine::Routine Work();

    Engine::Vec3 _target{};
    // Raised by Work once _target is set and cleared by Update on arrival; Work waits on it.
    bool _moving = false;
    // Counts completed round trips only.
    int _trips = 0;
};

}  // namespace VeloraDemo
