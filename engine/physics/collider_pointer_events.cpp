// Pointer callbacks on world colliders.
#include "engine/physics/collider_pointer_events.h"

#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/object/behaviour.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"

namespace Engine {

// Turns the pointer's position and primary button into callbacks on the object of the frontmost
// collider hit. Install reuses the run's existing instance, and each frame the dispatch finds the
// hit object, then settles hover changes, press or drag, and release in that order. Hovered and
// pressed objects are remembered between frames as weak handles, so one that is destroyed simply
// stops receiving events.
ColliderPointerEvents& ColliderPointerEvents::Install(Runtime& runtime) {
    if (auto* existing = runtime.FindFrameSystem<ColliderPointerEvents>()) return *existing;
    return static_cast<ColliderPointerEvents&>(runtime.AdoptFrameSystem(std::make_unique<ColliderPointerEvents>()));
}

template <class F>
void ColliderPointerEvents::Send(GameObject* object, const char* what, F call) {
    if (object == nullptr || !object->ActiveInHierarchy()) return;
    // Receivers are gathered before the first call, since a handler may destroy behaviours; those
    // that are gone are skipped below.
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : object->GetComponents<Behaviour>()) {
        if (dynamic_cast<IColliderPointerHandler*>(b) != nullptr && b->IsActiveAndEnabled()) receivers.emplace_back(b);
    }
    for (const Ref<Behaviour>& r : receivers) {
        if (!r) continue;
        Runtime::Guard(r.Get(), what, [&] { call(*dynamic_cast<IColliderPointerHandler*>(r.Get())); });
    }
}

void ColliderPointerEvents::DispatchUiEvents() {
    const Camera* camera = Camera::Main();
    GameObject* hit = nullptr;
    if (camera != nullptr) {
        const Vec2 screen = Input::PointerPosition();
        const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
        if (const Runtime* runtime = Runtime::TryCurrent()) {
            if (auto* physics = runtime->FindFrameSystem<Physics2D>()) {
                physics->CollidersAt({world.x, world.y}, _hits);
                if (!_hits.empty()) hit = &_hits.front()->GetGameObject();
                _hits.clear();
            }
        }
    }
    // A destroyed hovered object reads as null, so it gets no exit call, while a new object under
    // the pointer still gets its enter call.
    if (hit != _hovered.Get()) {
        Ref<GameObject> previous = _hovered;
        _hovered = hit;
        Send(previous.Get(), "OnMouseExit", [](IColliderPointerHandler& h) { h.OnMouseExit(); });
        Send(hit, "OnMouseEnter", [](IColliderPointerHandler& h) { h.OnMouseEnter(); });
    }
    const bool down = Input::GetButtonDown();
    const bool up = Input::GetButtonUp();
    if (down) {
        // Pressing over empty space stores an empty handle, which rules out drag, up and click
        // until the next press.
        _pressed = hit;
        Send(hit, "OnMouseDown", [](IColliderPointerHandler& h) { h.OnMouseDown(); });
    } else if (_pressed && Input::GetButton()) {
        Send(_pressed.Get(), "OnMouseDrag", [](IColliderPointerHandler& h) { h.OnMouseDrag(); });
    }
    if (up && _pressed) {
        Ref<GameObject> pressed = _pressed;
        // The press is forgotten before the handlers run; the local copy still tells whether the
        // object survived OnMouseUp before the click is considered.
        _pressed.Reset();
        Send(pressed.Get(), "OnMouseUp", [](IColliderPointerHandler& h) { h.OnMouseUp(); });
        if (pressed.Get() == hit)
            Send(hit, "OnMouseUpAsButton", [](IColliderPointerHandler& h) { h.OnMouseUpAsButton(); });
    }
}

}  // namespace Engine
