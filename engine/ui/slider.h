// Slider: a value between a minimum and a maximum, set by dragging, with fill and handle rectangles.
#pragma once

#include <cstdint>

#include "engine/object/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider_direction.h"
#include "engine/ui/ui_event.h"

namespace Engine {

// The value is kept in [`_minValue`, `_maxValue`] (rounded with `_wholeNumbers`). The fill rectangle's
// anchors cover its parent from the start edge up to the value (a Filled image there gets the fill amount
// instead); the handle's anchors sit at the value. A press on the slider jumps the value to the pointer
// (a press on the handle keeps the grab offset) and a drag follows it from the first pixel of movement;
// the value runs along `_direction` in the handle's parent rectangle (else the fill's parent, else the
// slider's own).
// `_onValueChanged` runs with each new value. While selected, the arrow keys along its direction step the
// value (by 1 with whole numbers, else by a tenth of the range); the other arrows navigate.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    VELORA_CLASS(Slider, Selectable)

public:
    using Direction = SliderDirection;

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    UiEvent<float> _onValueChanged;

    static void DeclareFields(Fields<Slider>& f) {
        f.Add("_fillRect", &Slider::_fillRect)
            .Add("_handleRect", &Slider::_handleRect)
            .Add("_direction", &Slider::_direction)
            .Add("_minValue", &Slider::_minValue)
            .Add("_maxValue", &Slider::_maxValue)
            .Add("_wholeNumbers", &Slider::_wholeNumbers)
            .Add("_value", &Slider::_value)
            .Add("_onValueChanged", &Slider::_onValueChanged);
    }
    static void DeclareMethods(Methods<Slider>& m) { m.Add("SetValue", &Slider::SetValue); }

    [[nodiscard]] float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float value);
    void SetRange(float minValue, float maxValue);
    void SetWholeNumbers(bool value);
    void SetDirection(Direction direction);
    [[nodiscard]] UiEvent<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnMove(AxisEventData& data) override;

    void OnEnable() override;

private:
    [[nodiscard]] int AxisIndex() const { return SliderAxis(_direction); }
    [[nodiscard]] bool Reversed() const { return SliderReversed(_direction); }
    [[nodiscard]] float ClampValue(float value) const;
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);

    Vec2 _offset{};
};

}  // namespace Engine
