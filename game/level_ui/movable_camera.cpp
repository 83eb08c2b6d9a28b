// MovableCamera: start-up, the allowed area, zoom and the bounded moves of the level camera.
#include "game/level_ui/movable_camera.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace Velora {

// Moves and zooms an orthographic camera by keys, by drags and by direct calls. Start-up waits
// some frames, finds a camera, records its size and position for Reset, and lets Init take the
// border from the current view. The calls that change the camera first ask Ready and do nothing
// until it agrees. Steps and drags compare the view's edges, its position plus or minus the half
// extents, with the allowed area before they move.
VELORA_REGISTER_CLASS(MovableCamera)

void MovableCamera::Start() { StartRoutine(InitAfterFrames()); }

Engine::Routine MovableCamera::InitAfterFrames() {
    for (int frame = 0; frame < kStartFrames; ++frame) co_await Engine::WaitForEndOfFrame{};
    // An assigned camera wins, then one on this object, then the main camera. With none of them
    // Init is not reached and the component stays inactive.
    if (!camera) camera = GetGameObject().GetComponent<Engine::Camera>();
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) co_return;
    // Recorded here and not in Init, so pressing P later takes a new border without changing where
    // Reset returns to.
    startSize = camera->OrthographicSize();
    startPos = Position();
    Init();
}

void MovableCamera::Init() {
    if (!camera) return;
    // The border follows the zoom at the time of the call: size 5 with aspect 1.6 gives corners at
    // (±8, ±5) around the origin.
    const float h = camera->OrthographicSize();
    const float w = h * camera->Aspect();
    borderPoints = {{w, h}, {-w, h}, {-w, -h}, {w, -h}};
    isInited = true;
}

void MovableCamera::Update() {
    if (!Ready()) return;
    if (Engine::Input::GetKey(Engine::KeyCode::KeypadPlus)) ZoomIn();
    if (Engine::Input::GetKey(Engine::KeyCode::KeypadMinus)) ZoomOut();
    if (Engine::Input::GetKey(Engine::KeyCode::UpArrow)) MoveUp(moveSpeed);
    if (Engine::Input::GetKey(Engine::KeyCode::DownArrow)) MoveDown(moveSpeed);
    if (Engine::Input::GetKey(Engine::KeyCode::LeftArrow)) MoveLeft(moveSpeed);
    if (Engine::Input::GetKey(Engine::KeyCode::RightArrow)) MoveRight(moveSpeed);
    if (Engine::Input::GetKeyDown(Engine::KeyCode::P)) Init();
}

float MovableCamera::HalfHeight() const { return camera->OrthographicSize(); }

float MovableCamera::HalfWidth() const { return camera->OrthographicSize() * camera->Aspect(); }

Engine::Vec3 MovableCamera::Position() const { return camera->GetGameObject().GetTransform().Position(); }

void MovableCamera::Translate(Engine::Vec3 offset) {
    Engine::Transform& transform = camera->GetGameObject().GetTransform();
    transform.SetPosition(transform.Position() + offset);
}

void MovableCamera::ZoomIn() {
    if (!Ready()) return;
    const float size = camera->OrthographicSize();
    // A step that would pass the minimum is refused whole, not shortened. With a step of 0.5 and a
    // minimum of 2, a size of 2.3 stays at 2.3.
    if (size - kZoomStep >= kMinSize) camera->SetOrthographicSize(size - kZoomStep);
}

void MovableCamera::ZoomOut() {
    if (!Ready()) return;
    const float size = camera->OrthographicSize();
    // The sum is taken in double precision and compared with the float limit.
    if (static_cast<double>(size) + kZoomStepDouble > static_cast<double>(kMaxSize)) return;
    camera->SetOrthographicSize(size + kZoomStep);
    // A larger view may reach past the allowed area: each edge that does is pushed back by one step.
    const float h = HalfHeight();
    const float w = HalfWidth();
    // Read once, after the resize, so the four tests judge the same position. If the view passes
    // two opposite edges, the two pushes cancel out.
    const Engine::Vec3 p = Position();
    if (Top() < h + p.y + kEdgeMargin) Translate({0, -kZoomOutPushY, 0});
    if (Left() > p.x - w - kEdgeMargin) Translate({kZoomOutPushX, 0, 0});
    if (Bottom() > p.y - h - kEdgeMargin) Translate({0, kZoomOutPushY, 0});
    if (Right() < w + p.x + kEdgeMargin) Translate({-kZoomOutPushX, 0, 0});
}

void MovableCamera::MoveUp(float d) {
    if (!Ready()) return;
    // The whole step is taken or none of it: with half height 5 at y = 2, a step of 1 needs the
    // top edge at 8 or higher.
    if (Top() >= HalfHeight() + Position().y + d) Translate({0, d, 0});
}

void MovableCamera::MoveDown(float d) {
    if (!Ready()) return;
    if (Bottom() <= Position().y - HalfHeight() - d) Translate({0, -d, 0});
}

void MovableCamera::MoveLeft(float d) {
    if (!Ready()) return;
    if (Left() <= Position().x - HalfWidth() - d) Translate({-d, 0, 0});
}

void MovableCamera::MoveRight(float d) {
    if (!Ready()) return;
    if (Right() >= HalfWidth() + Position().x + d) Translate({d, 0, 0});
}

void MovableCamera::AddUIDragDelta(Engine::Vec2 offset) {
    if (!Ready()) return;
    // Compares squared lengths, which saves a square root. A shorter drag is dropped, not added to
    // the next one.
    if (offset.x * offset.x + offset.y * offset.y < kMinDragSqrLength) return;
    float dx = kDragScale * offset.x;
    float dy = kDragScale * offset.y;
    const float h = HalfHeight();
    const float w = HalfWidth();
    const Engine::Vec3 p = Position();
    // Each axis is tested separately, so a drag blocked at the top edge can still slide sideways.
    // Landing exactly on an edge is allowed.
    if (p.y + h + dy > Top() || p.y - h + dy < Bottom()) dy = 0.0f;
    if (p.x - w + dx < Left() || p.x + w + dx > Right()) dx = 0.0f;
    Translate({dx, dy, 0});
}

void MovableCamera::Move(Engine::Vec3 direction) {
    if (!Ready()) return;
    // `direction` is a speed in units per second: 3 over a frame of 0.02 seconds moves the camera
    // by 0.06.
    Translate(direction * Engine::Time::DeltaTime());
}

void MovableCamera::Reset() {
    if (!Ready()) return;
    // Size and position go back together, without edge tests; the border stays as the last Init
    // left it.
    camera->SetOrthographicSize(startSize);
    camera->GetGameObject().GetTransform().SetPosition(startPos);
}

}  // namespace Velora
