// ColliderPointerEvents: press, drag, release and click on the topmost world collider under the pointer.
#pragma once

#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/runtime/frame_system.h"

namespace Engine {

class Collider2D;
class Runtime;

// Implemented by behaviours that react to the pointer on their own object's colliders (pieces dragged
// on a map, clickable props outside the level's own pointer routing).
class IColliderPointerHandler {
public:
    virtual ~IColliderPointerHandler() = default;
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    // The primary button went down over the object.
    virtual void OnMouseDown() {}
    // Every frame after the press while the button is held (wherever the pointer is).
    virtual void OnMouseDrag() {}
    // The button went up after a press on the object (wherever the pointer is).
    virtual void OnMouseUp() {}
    // The button went up over the object it went down on: a click.
    virtual void OnMouseUpAsButton() {}
};

// At the UI-events point of each frame: the pointer's screen position goes through the main camera to
// the world, the topmost collider there (Physics2D's order) is the one under the pointer, and its
// object's active, enabled handlers are called, each call guarded. A press and a release in one frame
// give down, up and click in that order. Made with the run's physics world.
class ColliderPointerEvents final : public FrameSystem {
public:
    static ColliderPointerEvents& Install(Runtime& runtime);

    void DispatchUiEvents() override;

private:
    template <class F>
    static void Send(GameObject* object, const char* what, F call);

    Ref<GameObject> _hovered;
    Ref<GameObject> _pressed;
    // Reused by every frame's query, so a steady pointer allocates nothing.
    std::vector<Collider2D*> _hits;
};

}  // namespace Engine
