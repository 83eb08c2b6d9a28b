// DemoWalker: a routine-driven round trip between the base and a random site.
#include "app/demo/demo_walker.h"

#include "app/demo/demo_event.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "framework/core/event_manager.h"

namespace VeloraDemo {

// Moves a walker through endless round trips by splitting the job in two. The Work routine picks a
// site, sets _target and raises _moving; Update walks there frame by frame and clears the flag,
// which lets the routine go on. Each trip sends LeftBase at its start and Delivered at its end.
void DemoWalker::Start() { StartRoutine(Work()); }

void DemoWalker::Update() {
    if (!_moving) return;
    Engine::Transform& t = GetTransform();
    const Engine::Vec3 to = _target - t.Position();
    const float step = _speed * Engine::Time::DeltaTime();
    // Snapping to the target within one step prevents overshooting, and it also catches a distance
    // of zero before the division below.
    if (to.Length() <= step) {
        t.SetPosition(_target);
        _moving = false;
    } else {
        t.SetPosition(t.Position() + to * (step / to.Length()));
    }
}

Engine::Routine DemoWalker::Work() {
    while (!_sites.empty() && _base) {
        const auto& site = _sites[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_sites.size())))];
        // An empty site ends the routine for good, before a departure is announced.
        if (!site) co_return;
        Tessel::EventManager::Instance()->DispatchEvent(DemoEvent(DemoEventType::LeftBase, this, 0));
        // The position is copied once, so a site that moves later is not followed.
        _target = site->GetTransform().Position();
        _moving = true;
        co_await Engine::WaitWhile([this] { return _moving; });
        co_await Engine::WaitForSeconds(_workSeconds);
        _target = _base->GetTransform().Position();
        _moving = true;
        co_await Engine::WaitWhile([this] { return _moving; });
        // Counted before the event goes out, so listeners already see the new total.
        ++_trips;
        Tessel::EventManager::Instance()->DispatchEvent(DemoEvent(DemoEventType::Delivered, this, _load));
    }
}

}  // namespace VeloraDemo

VELORA_REGISTER_CLASS(VeloraDemo::DemoWalker)
