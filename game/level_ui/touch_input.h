// TouchInput: pans the level camera by dragging its widget and zooms it with a two-finger pinch.
#pragma once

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
// the finger. Each frame with exactly two touches, for the second touch: when it begins, `move` and `prevMove`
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

    void Start() override;
    void Update() override;
    void OnDrag(Engine::PointerEventData& data) override;

private:
    Engine::Routine FindCameraAfterFrames();

    Engine::Ref<MovableCamera> movableCamera;
    float move = 0.0f;
    float prevMove = 0.0f;
};

}  // namespace Velora
