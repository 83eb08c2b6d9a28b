// EventSystem: the per-runtime frame system that turns the primary pointer into UI events, and the selection.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/ref.h"
#include "engine/runtime/frame_system.h"
#include "engine/ui/pointer_event_data.h"

namespace Engine {

class GameObject;

// One per runtime (made with UiSystem), acting at the UI-events point of the frame (after input is
// sampled, before the physics steps and every Update). Each frame, from the latched input (Input):
//   1. the topmost raycast-target graphic under the pointer is found (UiRaycaster);
//   2. hover: exit, then enter, for the objects the pointer left and entered (see event_handlers.h);
//   3. a press this frame: the selection moves (to the pressed selectable, or to nothing), down goes to the
//      nearest down handler (else the press belongs to the nearest click handler), and a draggable object
//      above is offered the drag (IInitializePotentialDragHandler);
//   4. while pressed and moving: begin-drag once the pointer has moved `DragThreshold()` pixels from the
//      press (at once for handlers that cleared useDragThreshold), then drag with this frame's delta; a drag
//      of another object than the pressed one sends it up and cancels its click;
//   5. a release this frame: up to the pressed object, click when the release is over that same object
//      (and no drag took the press), end-drag;
//   6. the wheel: scroll to the nearest scroll handler under the pointer;
//   7. the selected object gets OnUpdateSelected;
//   8. keyboard navigation (while navigation events are on): Tab selects the next navigable selectable in
//      reading order (Shift+Tab the previous one, wrapping around); the arrow keys send OnMove to the
//      selected object (selectables move the selection to their neighbour; sliders step their value);
//      Return, keypad Enter and Space send OnSubmit (buttons click, toggles flip). Held keys act again at
//      each platform repeat. With nothing selected, the first Tab or arrow selects the first-selected
//      object when one is set and can be interacted with, else the first navigable selectable in reading
//      order. A focused input field keeps its keys: only Tab (and Escape, its own) leave it.
// A press and release in one frame give down, up and click in that frame. The first finger drives the
// pointer (Input); when a finger lifts, the objects under it also get exit. Every call is guarded.
class EventSystem final : public FrameSystem {
public:
    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem() override;

    // The current runtime's event system, made and adopted on first use.
    static EventSystem& Current();
    [[nodiscard]] static EventSystem* Find();

    void DispatchUiEvents() override;

    [[nodiscard]] GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Sends deselect to the old selection and select to the new one (null: nothing selected).
    void SetSelectedGameObject(GameObject* object);

    // The object the pointer is over (the topmost hit), or null.
    [[nodiscard]] GameObject* HoveredGameObject() const { return _pointer.pointerCurrentRaycast.Get(); }
    [[nodiscard]] bool IsPointerOverGameObject() const { return HoveredGameObject() != nullptr; }
    [[nodiscard]] const PointerEventData& Pointer() const { return _pointer; }

    // Pixels the pointer must move from the press before a drag begins (default 10).
    [[nodiscard]] float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }
    // Selected first by the keyboard when nothing is selected (null: the first in reading order).
    [[nodiscard]] GameObject* FirstSelectedGameObject() const { return _firstSelected.Get(); }
    void SetFirstSelectedGameObject(GameObject* object) { _firstSelected = object; }
    // While off, the keyboard does not navigate or submit (the game's own keys keep them).
    [[nodiscard]] bool SendsNavigationEvents() const { return _sendNavigationEvents; }
    void SetSendsNavigationEvents(bool value) { _sendNavigationEvents = value; }
    // While off, no UI events are sent.
    [[nodiscard]] bool SendsEvents() const { return _sendEvents; }
    void SetSendsEvents(bool value) { _sendEvents = value; }

private:
    void HandleEnterExit(GameObject* target);
    void Press(GameObject* current);
    void Drag(bool moved);
    void Release(GameObject* current);
    void Navigate();
    // Selects the first-selected object or the first navigable selectable; false when there is none.
    bool SelectFirst();

    PointerEventData _pointer;
    std::vector<Ref<GameObject>> _hovered;
    Ref<GameObject> _selected;
    Ref<GameObject> _firstSelected;
    bool _sendNavigationEvents = true;
    bool _selecting = false;
    bool _hasPosition = false;
    float _dragThreshold = 10.0f;
    bool _sendEvents = true;
};

}  // namespace Engine
