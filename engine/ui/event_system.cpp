// EventSystem: hover, press, drag, release, scroll and selection from the latched primary pointer.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <memory>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_system.h"

namespace Engine {

namespace {

// Turns one pointer sample per frame into hover, press, drag, release and scroll calls, then
// serves the selected object and the keyboard. DispatchUiEvents runs the steps in a fixed order,
// and they share _pointer, which remembers across frames what was entered, pressed and dragged.
// Handlers may destroy objects while a step runs, so the steps hold Refs and read them again where
// a later line needs them. Selection changes from presses, Tab and game code meet in
// SetSelectedGameObject. Hover paths rest on the two ancestor helpers here, which count an object
// as its own ancestor.
bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->Parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// Nearest object on both parent chains, or null when they share none. If b lies below a, the
// answer is a itself: moving from a panel to its child then exits nothing and enters only the
// child's side.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* t = a; t != nullptr; t = t->Parent()) {
        if (IsSelfOrAncestor(t, b)) return t;
    }
    return nullptr;
}

}  // namespace

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Current() {
    if (EventSystem* existing = Find()) return *existing;
    Runtime& runtime = Runtime::Current();
    auto system = std::make_unique<EventSystem>();
    EventSystem& installed = *system;
    runtime.AdoptFrameSystem(std::move(system));
    return installed;
}

EventSystem* EventSystem::Find() {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime == nullptr ? nullptr : runtime->FindFrameSystem<EventSystem>();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Handlers called below can come back here. The nested change is dropped, so one change
    // finishes its deselect and select pair before another starts.
    if (_selecting) {
        Log::Warning("the UI selection was changed while it was being changed; the second change is ignored");
        return;
    }
    if (object == _selected.Get()) return;
    _selecting = true;
    BaseEventData data;
    ExecuteEvents::Execute<IDeselectHandler>(_selected.Get(), "OnDeselect",
                                             [&](IDeselectHandler& h) { h.OnDeselect(data); });
    _selected = object;
    ExecuteEvents::Execute<ISelectHandler>(object, "OnSelect", [&](ISelectHandler& h) { h.OnSelect(data); });
    _selecting = false;
}

void EventSystem::HandleEnterExit(GameObject* target) {
    GameObject* current = _pointer.pointerEnter.Get();
    // A null target goes on even when nothing is recorded as entered, because _hovered may still
    // hold ancestors of an object that was destroyed while hovered.
    if (current == target && target != nullptr) return;
    const auto exit = [&](GameObject* object) {
        const Ref<GameObject> keep(object);
        ExecuteEvents::Execute<IPointerExitHandler>(object, "OnPointerExit",
                                                    [&](IPointerExitHandler& e) { e.OnPointerExit(_pointer); });
        // Drops this object and any that died, so later clean-up does not send a second exit. The
        // result tells whether the object survived its own handler, since the walk needs its
        // parent next.
        std::erase_if(_hovered, [&](const Ref<GameObject>& h) { return !h || h == keep; });
        return static_cast<bool>(keep);
    };
    // Exit from the object left up to (not including) the nearest object shared with the new target,
    // deepest first; with no target, everything entered.
    GameObject* common = current != nullptr && target != nullptr ? CommonRoot(current, target) : nullptr;
    const Ref<GameObject> commonRef(common);
    for (GameObject* t = current; t != nullptr && t != common; t = t->Parent()) {
        if (!exit(t)) break;
    }
    if (target == nullptr || current == nullptr) {
        // Objects still listed here were entered but not reached by the walk above, for instance
        // because the hovered object was destroyed. The list is moved out first, since exit erases
        // from _hovered while this loop runs.
        const std::vector<Ref<GameObject>> left = std::move(_hovered);
        _hovered.clear();
        for (const Ref<GameObject>& h : left) {
            if (h) exit(h.Get());
        }
        _pointer.pointerEnter = nullptr;
        if (target == nullptr) return;
    }
    _pointer.pointerEnter = target;
    // Enters from the target upwards and stops below the shared object, which stayed hovered. With
    // nothing entered before, there is no shared object and the walk runs to the root.
    for (GameObject* t = target; t != nullptr && t != commonRef.Get(); t = t->Parent()) {
        const Ref<GameObject> keep(t);
        ExecuteEvents::Execute<IPointerEnterHandler>(t, "OnPointerEnter",
                                                     [&](IPointerEnterHandler& e) { e.OnPointerEnter(_pointer); });
        _hovered.emplace_back(t);
        if (!keep) break;
    }
}

void EventSystem::Press(GameObject* current) {
    _pointer.used = false;
    _pointer.eligibleForClick = true;
    _pointer.dragging = false;
    _pointer.useDragThreshold = true;
    _pointer.pressPosition = _pointer.position;
    const Ref<GameObject> currentRef(current);

    // Compares the nearest select handler, not the raw hit: pressing a label inside the selected
    // button leaves the button selected. Pressing anywhere else clears the selection before the
    // down event goes out.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(current) != _selected.Get()) SetSelectedGameObject(nullptr);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        currentRef.Get(), "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
    // Without a down handler the press belongs to the click handler, so an object that only
    // listens for clicks can match in Release.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentRef.Get());
    _pointer.pointerPress = pressed;
    _pointer.rawPointerPress = currentRef.Get();
    // The drag target is searched separately and may be an ancestor of the pressed object, such as
    // a scrolling list around a button.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(currentRef.Get());
    _pointer.pointerDrag = drag;
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, "OnInitializePotentialDrag",
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_pointer); });
}

void EventSystem::Drag(bool moved) {
    GameObject* drag = _pointer.pointerDrag.Get();
    if (drag == nullptr || !moved) return;
    if (!Input::GetButton() && !Input::GetButtonUp()) return;
    const Ref<GameObject> dragRef(drag);
    // With the default threshold of 10, a press at (100, 100) and a pointer at (106, 108) are
    // exactly 10 apart, and the drag begins. Distance is taken from the press point, so slow
    // movement adds up over frames.
    if (!_pointer.dragging &&
        (!_pointer.useDragThreshold || (_pointer.position - _pointer.pressPosition).Length() >= _dragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(_pointer); });
        _pointer.dragging = true;
    }
    if (!_pointer.dragging || !dragRef) return;
    GameObject* press = _pointer.pointerPress.Get();
    // The drag takes the press from another object: that object gets its up now, and clearing
    // pointerPress keeps Release from sending a second one. An object that is both pressed and
    // dragged keeps its click.
    if (press != nullptr && press != dragRef.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, "OnPointerUp",
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
        _pointer.eligibleForClick = false;
        _pointer.pointerPress = nullptr;
        _pointer.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(dragRef.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(_pointer); });
}

void EventSystem::Release(GameObject* current) {
    const Ref<GameObject> currentRef(current);
    GameObject* press = _pointer.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, "OnPointerUp",
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
    // Read again because the up handler may have destroyed the pressed object.
    press = _pointer.pointerPress.Get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentRef.Get());
    // Comparing with the click handler under the release point means a press that slid off its
    // object gives up but no click.
    if (press != nullptr && press == clickHandler && _pointer.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, "OnPointerClick",
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
    }
    if (GameObject* drag = _pointer.pointerDrag.Get(); drag != nullptr && _pointer.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
    }
    _pointer.eligibleForClick = false;
    _pointer.pointerPress = nullptr;
    _pointer.rawPointerPress = nullptr;
    _pointer.pointerDrag = nullptr;
    _pointer.dragging = false;
}

bool EventSystem::SelectFirst() {
    if (GameObject* first = _firstSelected.Get()) {
        const Selectable* selectable = first->GetComponent<Selectable>();
        if (selectable == nullptr || selectable->IsInteractable()) {
            SetSelectedGameObject(first);
            return true;
        }
    }
    const std::vector<Selectable*> order = Selectable::NavigableInReadingOrder();
    if (order.empty()) return false;
    SetSelectedGameObject(&order.front()->GetGameObject());
    return true;
}

void EventSystem::Navigate() {
    const int tabs = Input::KeyPressCount(KeyCode::Tab);
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    // Selection and order are fetched anew for each press, since the handlers run by the previous
    // one can change both.
    for (int i = 0; i < tabs; ++i) {
        GameObject* selected = _selected.Get();
        const Selectable* current = selected != nullptr ? selected->GetComponent<Selectable>() : nullptr;
        const std::vector<Selectable*> order = Selectable::NavigableInReadingOrder();
        if (current == nullptr) {
            if (!SelectFirst()) return;
            continue;
        }
        if (order.empty()) return;
        const auto it = std::find(order.begin(), order.end(), current);
        std::size_t next = 0;
        if (it == order.end()) {
            next = shift ? order.size() - 1 : 0;
        } else {
            const auto at = static_cast<std::size_t>(it - order.begin());
            // Adding the size first keeps the unsigned value from going below zero: with 4
            // entries, Shift+Tab at 0 gives (0 + 4 - 1) % 4 = 3, and Tab at 3 gives 4 % 4 = 0.
            next = shift ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
        }
        SetSelectedGameObject(&order[next]->GetGameObject());
    }

    // A focused input field uses the arrows, Return and Space for editing.
    const auto editing = [&] {
        const GameObject* selected = _selected.Get();
        const InputField* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
        return field != nullptr && field->IsFocused();
    };
    struct Arrow {
        KeyCode key;
        MoveDirection direction;
        Vec2 vector;
    };
    static constexpr Arrow kArrows[] = {{KeyCode::LeftArrow, MoveDirection::Left, {-1, 0}},
                                        {KeyCode::RightArrow, MoveDirection::Right, {1, 0}},
                                        {KeyCode::UpArrow, MoveDirection::Up, {0, 1}},
                                        {KeyCode::DownArrow, MoveDirection::Down, {0, -1}}};
    for (const Arrow& arrow : kArrows) {
        const int presses = Input::KeyPressCount(arrow.key);
        // editing() is asked before each press, because a move may have put the selection on a
        // field. With nothing selected, the first press is spent on selecting.
        for (int i = 0; i < presses && !editing(); ++i) {
            if (_selected.Get() == nullptr) {
                if (!SelectFirst()) return;
                continue;
            }
            AxisEventData data;
            data.moveDir = arrow.direction;
            data.moveVector = arrow.vector;
            ExecuteEvents::Execute<IMoveHandler>(_selected.Get(), "OnMove", [&](IMoveHandler& h) { h.OnMove(data); });
        }
    }

    const bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                        Input::GetKeyDown(KeyCode::Space);
    if (submit && _selected.Get() != nullptr && !editing()) {
        BaseEventData data;
        ExecuteEvents::Execute<ISubmitHandler>(_selected.Get(), "OnSubmit",
                                               [&](ISubmitHandler& h) { h.OnSubmit(data); });
    }
}

void EventSystem::DispatchUiEvents() {
    if (!_sendEvents) return;
    if (UiSystem* ui = UiSystem::Find()) ui->EnsureLayout();

    const Vec2 position = Input::PointerPosition();
    // Computed before _pointer.position is overwritten. The first sample has nothing to compare
    // with, so it gives no movement and a zero delta.
    const bool moved = _hasPosition && position != _pointer.position;
    _pointer.delta = _hasPosition ? position - _pointer.position : Vec2{};
    _pointer.position = position;
    _hasPosition = true;
    _pointer.button = PointerButton::Primary;
    _pointer.scrollDelta = Input::WheelDelta();
    // A finger hovers only while it touches; the mouse hovers whenever it is used.
    if (Input::TouchCount() > 0) {
        _pointer.isTouch = true;
    } else if (moved) {
        _pointer.isTouch = false;
    }

    const std::vector<UiRaycastHit> hits = UiRaycaster::RaycastAll(position);
    GameObject* current = hits.empty() ? nullptr : hits.front().object;
    _pointer.pointerCurrentRaycast = current;
    _pointer.worldPosition = hits.empty() ? Vec3{} : hits.front().worldPosition;
    const Ref<GameObject> currentRef(current);

    const bool down = Input::GetButtonDown();
    const bool up = Input::GetButtonUp();
    const bool held = Input::GetButton();
    const bool hovers = !_pointer.isTouch || held || down || up;
    HandleEnterExit(hovers ? currentRef.Get() : nullptr);
    // Press, drag and release in this order let a whole tap within one frame play out, with Press
    // having set the state that the other two read.
    if (down) Press(currentRef.Get());
    Drag(moved);
    if (up) Release(currentRef.Get());
    if (up && _pointer.isTouch && !held) HandleEnterExit(nullptr);

    if ((_pointer.scrollDelta.x != 0 || _pointer.scrollDelta.y != 0) && currentRef) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(currentRef.Get(), "OnScroll",
                                                        [&](IScrollHandler& h) { h.OnScroll(_pointer); });
    }
    if (GameObject* selected = _selected.Get()) {
        BaseEventData data;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, "OnUpdateSelected",
                                                       [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }
    if (_sendNavigationEvents) Navigate();
}

}  // namespace Engine
