// Slider: value clamping, visuals and dragging.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"

namespace Engine {

// Keeps a bounded value, moves the fill and handle rectangles to match it, and turns presses,
// drags and arrow keys into new values. Pointer input is converted to a fraction of the track and
// passes through SetNormalizedValue, and arrow keys go through SetValue. Both end in Set, which
// clamps, stores, redraws and then notifies. NormalizedValue feeds UpdateVisuals on the way back
// out. The grab offset recorded by OnPointerDown is shared with the drag events that follow it.
float Slider::ClampValue(float value) const {
    const float lo = std::min(_minValue, _maxValue);
    const float hi = std::max(_minValue, _maxValue);
    float v = std::clamp(value, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

// An inverted range still works, because both differences change sign: with a minimum of 10, a
// maximum of 0 and a value of 7.5 this gives -2.5 / -10 = 0.25. Equal bounds return 0 to avoid
// dividing by zero.
float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) return 0.0f;
    return UiMath::Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float value) { SetValue(UiMath::Lerp(_minValue, _maxValue, UiMath::Clamp01(value))); }

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool sendCallback) {
    // The comparison uses the clamped value, so dragging past an end or within the same whole step
    // neither redraws nor notifies.
    const float v = ClampValue(value);
    if (v == _value) return;
    _value = v;
    // Visuals are updated before the callback so that a listener sees the slider already in its
    // new state.
    UpdateVisuals();
    if (sendCallback) _onValueChanged.Invoke(this, _value);
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    Set(_value, true);
    // Set returns early when the value survives the new range, yet its position still changes: 5
    // moves from 0.5 to 0.25 when 0..10 becomes 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = AxisIndex();
    const float n = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vec2 min{0, 0};
        Vec2 max{1, 1};
        UiImage* image = fill->GetGameObject().GetComponent<UiImage>();
        if (image != nullptr && image->GetType() == UiImage::Type::Filled) {
            // A Filled image shows the fraction itself, so its anchors stay at the full 0..1 on
            // both axes.
            image->SetFillAmount(n);
        } else if (Reversed()) {
            // A reversed slider fills from the far end: n = 0.25 spans 0.75 to 1.
            UiMath::AxisRef(min, axis) = 1.0f - n;
        } else {
            UiMath::AxisRef(max, axis) = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vec2 min{0, 0};
        Vec2 max{1, 1};
        UiMath::AxisRef(min, axis) = UiMath::AxisRef(max, axis) = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* clickRect = nullptr;
    if (RectTransform* handle = _handleRect.Get()) clickRect = handle->ParentRect();
    if (clickRect == nullptr) {
        if (RectTransform* fill = _fillRect.Get()) clickRect = fill->ParentRect();
    }
    if (clickRect == nullptr) clickRect = GetGameObject().GetComponent<RectTransform>();
    if (clickRect == nullptr) return;
    const int axis = AxisIndex();
    const float size = UiMath::Axis(clickRect->Size(), axis);
    if (size <= 0) return;
    Vec2 local;
    if (!clickRect->ScreenToLocalPoint(data.position, local)) return;
    const Rect r = clickRect->GetRect();
    // Moves the origin to the rectangle's corner and removes the grab offset. With r.x = -100, a
    // size of 200, a local x of 50 and an offset of 10, the result is 140 / 200 = 0.7.
    const Vec2 fromCorner{local.x - r.x - _offset.x, local.y - r.y - _offset.y};
    const float value = UiMath::Clamp01(UiMath::Axis(fromCorner, axis) / size);
    SetNormalizedValue(Reversed() ? 1.0f - value : value);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Primary || !IsInteractable()) return;
    Selectable::OnPointerDown(data);
    // Cleared on each accepted press, or an earlier handle grab would shift this one.
    _offset = {};
    RectTransform* handle = _handleRect.Get();
    Vec2 local;
    const auto inside = [](const Rect& r, Vec2 p) {
        return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
    };
    // The order matters: `local` is only tested once the conversion has succeeded.
    if (handle != nullptr && handle->ScreenToLocalPoint(data.position, local) && inside(handle->GetRect(), local)) {
        _offset = local;
    } else {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != PointerButton::Primary || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnMove(AxisEventData& data) {
    const bool horizontal = data.moveDir == MoveDirection::Left || data.moveDir == MoveDirection::Right;
    const bool vertical = data.moveDir == MoveDirection::Up || data.moveDir == MoveDirection::Down;
    if (!IsInteractable() || (AxisIndex() == 0 ? !horizontal : !vertical)) {
        Selectable::OnMove(data);
        return;
    }
    // Right and up move towards the end of a left-to-right or bottom-to-top slider.
    const bool towardsEnd = data.moveDir == MoveDirection::Right || data.moveDir == MoveDirection::Up;
    const float step = _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f;
    data.Use();
    // Reversal flips the sign: Right adds the step on a left-to-right slider and subtracts it on a
    // right-to-left one.
    SetValue(_value + ((towardsEnd != Reversed()) ? step : -step));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly rather than through Set, so enabling corrects an out-of-range field
    // without notifying listeners.
    _value = ClampValue(_value);
    UpdateVisuals();
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::Slider)
