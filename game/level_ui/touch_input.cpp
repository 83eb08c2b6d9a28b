// TouchInput: the drag and pinch of the level camera.
#include "game/level_ui/touch_input.h"

#include "engine/input/input.h"
#include "engine/object/find.h"
#include "engine/ui/event_system.h"
#include "framework/level/level.h"

namespace Velora {

// Camera panning has two sources that meet in AddUIDragDelta: drag events delivered to the widget,
// and Update, which polls the touches each frame. Update hands a lone touch to PanWithOneFinger;
// any other touch count clears the finger state, so the finger left over from a pinch cannot pan
// until a new touch begins. Both sources do nothing while movableCamera is unset, which the
// routine launched by Start tries to remedy.
VELORA_REGISTER_CLASS(TouchInput)

void TouchInput::Start() { StartRoutine(FindCameraAfterFrames()); }

Engine::Routine TouchInput::FindCameraAfterFrames() {
    for (int frame = 0; frame < kFindFrames; ++frame) co_await Engine::WaitForNextFrame{};
    // Tested after the wait, so a camera assigned during those frames is kept.
    if (!movableCamera) movableCamera = Engine::FindObjectOfType<MovableCamera>();
}

void TouchInput::OnDrag(Engine::PointerEventData& data) {
    if (MovableCamera* camera = movableCamera.Get()) camera->AddUIDragDelta(data.delta * -1.0f);
}

void TouchInput::PanWithOneFinger(MovableCamera& camera) {
    const Engine::Touch& finger = Engine::Input::GetTouch(0);
    if (finger.phase == Engine::TouchPhase::Began) {
        _dragFinger = finger.fingerId;
        _dragStart = finger.position;
        _unappliedDrag = {};
        _dragging = false;
        const Engine::EventSystem* eventSystem = Engine::EventSystem::Find();
        _dragOnInterface = eventSystem != nullptr && eventSystem->IsPointerOverGameObject();
        return;
    }
    if (finger.fingerId != _dragFinger || _dragOnInterface) return;
    if (!finger.IsDown()) {
        _dragFinger = -1;
        _dragging = false;
        return;
    }
    if (!_dragging && (finger.position - _dragStart).Length() > Tessel::Level::TapSlopPixels()) _dragging = true;
    if (!_dragging) return;
    // Collecting starts with the frame that crosses the slop; the travel before it is not
    // replayed, so the view does not jump by the slop distance.
    _unappliedDrag = _unappliedDrag + finger.deltaPosition;
    const float squared = _unappliedDrag.x * _unappliedDrag.x + _unappliedDrag.y * _unappliedDrag.y;
    // Both sides are squared lengths, so no root is needed; a shorter sum stays in _unappliedDrag
    // for the next frame.
    if (squared < MovableCamera::kMinDragSqrLength) return;
    camera.AddUIDragDelta(_unappliedDrag * -1.0f);
    _unappliedDrag = {};
}

void TouchInput::Update() {
    MovableCamera* camera = movableCamera.Get();
    if (camera == nullptr) return;
    if (Engine::Input::TouchCount() == 1) {
        PanWithOneFinger(*camera);
        return;
    }
    // A second finger makes the gesture a pinch: the single-finger drag is over.
    _dragFinger = -1;
    _dragging = false;
    if (Engine::Input::TouchCount() != 2) return;
    const Engine::Touch& first = Engine::Input::GetTouch(0);
    const Engine::Touch& second = Engine::Input::GetTouch(1);
    const float distance = (first.position - second.position).Length();
    if (second.phase == Engine::TouchPhase::Began) {
        move = distance;
        // Starting both equal makes the landing distance the first reference: 200 followed by 180
        // zooms out, 200 followed by 200 does neither.
        prevMove = distance;
    } else if (second.phase == Engine::TouchPhase::Moved) {
        move = distance;
        if (move < prevMove) {
            camera->ZoomOut();
        } else if (move > prevMove) {
            camera->ZoomIn();
        }
        prevMove = move;
    }
}

}  // namespace Velora
