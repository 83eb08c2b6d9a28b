// TouchInput: pans the level camera by dragging its widget and zooms it with a two-finger pinch.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/event_handlers.h"
#include "game/level_ui/movable_camera.h"

namespace Velora {

// On a widget that takes drags (its object needs a raycast-target graphic). Authored: `movableCamera`
// (optional: three frames after it starts it finds the scene's movable camera when none is set).
//
// A drag on the widget calls MovableCamera::AddUIDragDelta with the negated pointer delta, so the view follows
// the finger. One finger that landed on the level (not on an interface element) pans the view the same way once it
// is further than Level::TapSlopPixels() from where it landed; until then it may still be a tap, which the level
// delivers to the object under it (and a drag delivers nothing). Movements too small for AddUIDragDelta add up
// until they are not. Each frame with exactly two touches, for the second touch: when it begins, `move` and `prevMove`
// become the distance between the two touches; while it moves, `move` becomes that distance and the camera
// zooms out when the fingers came closer than in the previous frame and in when they went apart; then
// `prevMove` = `move`. At most one zoom step per frame.
class TouchInput : public Engine::Behaviour, public Engine::IDragHandler {
    VELORA_CLASS(TouchInput, Engine::Behaviour)

public:
    static constexpr int kFindFrames = 3;

    static void DeclareFields(Engine::Fields<TouchInput>& f) { f.Add("movableCamera", &TouchInput::movableCamera); }

    [[nodiscard]] MovableCamera* GetMovableCamera() const { return movableCamera.Get(); }
    void SetMovableCamera(MovableCamera* camera) { movableCamera = camera; }
    [[nodiscard]] float Move() const { return move; }
    [[nodiscard]] float PrevMove() const { return prevMove; }
    // The single finger has gone beyond a tap and pans the view.
    [[nodiscard]] bool Dragging() const { return _dragging; }

    void Start() override;
    void Update() override;
    void OnDrag(Engine::PointerEventData& data) override;

private:
    Engine::Routine FindCameraAfterFrames();
    void PanWithOneFinger(MovableCamera& camera);

    Engine::Ref<MovableCamera> movableCamera;
    float move = 0.0f;
    float prevMove = 0.0f;
    std::int64_t _dragFinger = -1;
    Engine::Vec2 _dragStart;
    Engine::Vec2 _unappliedDrag;
    bool _dragging = false;
    // The finger landed on an interface element: the interface has it, not the view.
    bool _dragOnInterface = false;
};

}  // namespace Velora
