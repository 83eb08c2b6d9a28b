// TouchInput: the drag and pinch of the level camera.
#include "game/level_ui/touch_input.h"

#include "engine/input/input.h"
#include "engine/object/find.h"

namespace Velora {

VELORA_REGISTER_CLASS(TouchInput)

void TouchInput::Start() { StartRoutine(FindCameraAfterFrames()); }

Engine::Routine TouchInput::FindCameraAfterFrames() {
    for (int frame = 0; frame < kFindFrames; ++frame) co_await Engine::WaitForNextFrame{};
    if (!movableCamera) movableCamera = Engine::FindObjectOfType<MovableCamera>();
}

void TouchInput::OnDrag(Engine::PointerEventData& data) {
    if (MovableCamera* camera = movableCamera.Get()) camera->AddUIDragDelta(data.delta * -1.0f);
}

void TouchInput::Update() {
    MovableCamera* camera = movableCamera.Get();
    if (camera == nullptr || Engine::Input::TouchCount() != 2) return;
    const Engine::Touch& first = Engine::Input::GetTouch(0);
    const Engine::Touch& second = Engine::Input::GetTouch(1);
    const float distance = (first.position - second.position).Length();
    if (second.phase == Engine::TouchPhase::Began) {
        move = distance;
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
