// Scrollbar: value steps, handle anchors and dragging along the track.
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/ui_geometry.h"

namespace Engine {

namespace {
// Edges count as inside, so a press exactly on the handle's border grabs it.
bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax(); }
}  // namespace

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

// Both public setters end here. Clamping and snapping come before the comparison, so an input that
// lands on the current value neither moves the handle nor notifies; a listener that writes the
// same value back therefore stops here.
void Scrollbar::Set(float value, bool sendCallback) {
    float v = UiMath::Clamp01(value);
    if (_numberOfSteps > 1) {
        // Five steps give four intervals: 0.6 becomes 2.4, rounds to 2 and yields 0.5.
        const auto steps = static_cast<float>(_numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (sendCallback) _onValueChanged.Invoke(this, _value);
}

void Scrollbar::SetSize(float size) {
    const float s = UiMath::Clamp01(size);
    if (s == _size) return;
    _size = s;
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handleRect.Get();
    if (handle == nullptr) return;
    const int axis = AxisIndex();
    Vec2 min{0, 0};
    Vec2 max{1, 1};
    // The handle can only start within the part of the track it does not cover. Value 0.25 with
    // size 0.2 starts at 0.2 and ends at 0.4; reversed, it spans 0.6 to 0.8.
    float start = _value * (1.0f - _size);
    if (Reversed()) start = 1.0f - start - _size;
    UiMath::AxisRef(min, axis) = start;
    UiMath::AxisRef(max, axis) = start + _size;
    handle->SetAnchors(min, max);
}

void Scrollbar::MoveHandleTo(Vec2 screen) {
    RectTransform* handle = _handleRect.Get();
    RectTransform* track = handle != nullptr ? handle->ParentRect() : nullptr;
    if (track == nullptr) return;
    Vec2 local;
    if (!track->ScreenToLocalPoint(screen, local)) return;
    const int axis = AxisIndex();
    const Rect r = track->GetRect();
    const float trackSize = UiMath::Axis(Vec2{r.width, r.height}, axis);
    const float travel = trackSize * (1.0f - _size);
    // A handle as large as its track has nowhere to go, and the division below would be by zero.
    if (travel <= 0) return;
    const float handleSize = trackSize * _size;
    const float trackStart = axis == 0 ? r.x : r.y;
    const float centre = UiMath::Axis(local, axis) - UiMath::Axis(_grabOffset, axis);
    // Inverse of the anchor calculation in UpdateVisuals. On a track from -100 to 100 with size
    // 0.2, travel is 160 and the handle 40, so centre 0 gives (0 - 20 + 100) / 160 = 0.5.
    float value = (centre - handleSize * 0.5f - trackStart) / travel;
    if (Reversed()) value = 1.0f - value;
    SetValue(value);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Primary || !IsInteractable()) return;
    Selectable::OnPointerDown(data);
    // Clears the last grab's offset, so that a press beside the handle centres it on the pointer.
    _grabOffset = {};
    RectTransform* handle = _handleRect.Get();
    Vec2 local;
    if (handle != nullptr && handle->ScreenToLocalPoint(data.position, local) && Inside(handle->GetRect(), local)) {
        // Grabbed the handle: keep the pointer's offset from its centre.
        const Rect hr = handle->GetRect();
        _grabOffset = local - hr.Center();
        return;
    }
    MoveHandleTo(data.position);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (data.button != PointerButton::Primary || !IsInteractable()) return;
    MoveHandleTo(data.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // Values stored directly in the fields have not passed through the setters, so they are
    // clamped before the anchors use them. Listeners are not called.
    _value = UiMath::Clamp01(_value);
    _size = UiMath::Clamp01(_size);
    UpdateVisuals();
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::Scrollbar)
