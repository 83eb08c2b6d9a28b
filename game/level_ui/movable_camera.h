// MovableCamera: the level camera the player pans and zooms within the level's starting view.
#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/routine/routine.h"

namespace Velora {

// Authored: `camera` (the camera moved; empty: the camera on this object, else the main camera) and `moveSpeed`
// (world units an arrow key moves the view per frame).
//
// Three frames after it starts (waiting for the end of each, so the level has fitted the camera to the screen),
// it takes the camera's orthographic size and position as the start and runs Init. Until then every operation
// does nothing. Init fixes the allowed area: the rectangle centred on the world origin with the camera's
// half-height h and half-width h × aspect, so at the starting size the view is the whole area and cannot pan.
// The area stays fixed until Init runs again (the P key).
//
// Each frame while initialised: keypad plus zooms in, keypad minus zooms out, the arrow keys move by
// `moveSpeed`. Zoom steps are 0.2 of the half-height, within [4, 5.3]. The view moves through the camera's
// Transform and its orthographic size, so anything that reads the camera each frame follows it.
class MovableCamera : public Engine::Behaviour {
    VELORA_CLASS(MovableCamera, Engine::Behaviour)

public:
    static constexpr float kZoomStep = 0.2f;
    static constexpr double kZoomStepDouble = 0.2;
    static constexpr float kMinSize = 4.0f;
    static constexpr float kMaxSize = 5.3f;
    // Edge allowances of ZoomOut and the keys' movement checks.
    static constexpr float kEdgeMargin = 0.1f;
    static constexpr float kZoomOutPushY = 0.1f;
    static constexpr float kZoomOutPushX = 0.2f;
    // AddUIDragDelta: pixel offsets whose squared length is below this are ignored; others move 0.01 per pixel.
    static constexpr float kMinDragSqrLength = 7.0f;
    static constexpr float kDragScale = 0.01f;
    static constexpr int kStartFrames = 3;

    static void DeclareFields(Engine::Fields<MovableCamera>& f) {
        f.Add("camera", &MovableCamera::camera).Add("moveSpeed", &MovableCamera::moveSpeed);
    }

    // Takes the camera's current half-height and aspect as the allowed area.
    void Init();
    void ZoomIn();
    void ZoomOut();
    void MoveUp(float d);
    void MoveDown(float d);
    void MoveLeft(float d);
    void MoveRight(float d);
    // A drag of `offset` screen pixels in one frame; the view moves 0.01 world units per pixel on each axis
    // whose move keeps the view inside the allowed area.
    void AddUIDragDelta(Engine::Vec2 offset);
    // Translates by `direction` × the frame time, without limits.
    void Move(Engine::Vec3 direction);
    // Back to the starting size and position.
    void Reset();

    [[nodiscard]] bool IsInited() const { return isInited; }
    [[nodiscard]] Engine::Camera* GetCamera() const { return camera.Get(); }
    void SetCamera(Engine::Camera* movedCamera) { camera = movedCamera; }
    // Corners of the allowed area: top-right, top-left, bottom-left, bottom-right.
    [[nodiscard]] const std::vector<Engine::Vec2>& BorderPoints() const { return borderPoints; }
    [[nodiscard]] Engine::Vec3 StartPos() const { return startPos; }
    [[nodiscard]] float StartSize() const { return startSize; }
    [[nodiscard]] float MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float speed) { moveSpeed = speed; }

    void Start() override;
    void Update() override;

private:
    Engine::Routine InitAfterFrames();
    // The view's half-height and half-width, and the camera's position.
    [[nodiscard]] float HalfHeight() const;
    [[nodiscard]] float HalfWidth() const;
    [[nodiscard]] Engine::Vec3 Position() const;
    void Translate(Engine::Vec3 offset);
    [[nodiscard]] bool Ready() const { return isInited && camera && borderPoints.size() == 4; }
    [[nodiscard]] float Top() const { return borderPoints[0].y; }
    [[nodiscard]] float Left() const { return borderPoints[1].x; }
    [[nodiscard]] float Bottom() const { return borderPoints[2].y; }
    [[nodiscard]] float Right() const { return borderPoints[3].x; }

    Engine::Ref<Engine::Camera> camera;
    std::vector<Engine::Vec2> borderPoints;
    Engine::Vec3 startPos{};
    float startSize = 0.0f;
    bool isInited = false;
    float moveSpeed = 0.1f;
};

}  // namespace Velora
