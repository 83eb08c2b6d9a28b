// Scrollbar: a handle that slides along a track — value 0 … 1 and handle size — for scroll views.
#pragma once

#include <cstdint>

#include "engine/object/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider_direction.h"
#include "engine/ui/ui_event.h"

namespace Engine {

// The handle's anchors cover `_size` (0 … 1) of its parent rectangle (the track) along `_direction`, at
// `_value` (0: the start edge, 1: the end edge). Dragging the handle moves it with the pointer; a press on
// the track beside the handle moves the handle's centre there. With `_numberOfSteps` above 1 the value
// snaps to that many evenly spaced values. A scroll view keeps its scroll bars' value and size in step with
// its content and follows them (ScrollRect `_horizontalScrollbar`, `_verticalScrollbar`).
class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    VELORA_CLASS(Scrollbar, Selectable)

public:
    using Direction = SliderDirection;

    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _value = 0.0f;
    float _size = 0.2f;
    std::int32_t _numberOfSteps = 0;
    UiEvent<float> _onValueChanged;

    static void DeclareFields(Fields<Scrollbar>& f) {
        f.Add("_handleRect", &Scrollbar::_handleRect)
            .Add("_direction", &Scrollbar::_direction)
            .Add("_value", &Scrollbar::_value)
            .Add("_size", &Scrollbar::_size)
            .Add("_numberOfSteps", &Scrollbar::_numberOfSteps)
            .Add("_onValueChanged", &Scrollbar::_onValueChanged);
    }

    [[nodiscard]] float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    [[nodiscard]] float Size() const { return _size; }
    void SetSize(float size);
    [[nodiscard]] Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    [[nodiscard]] UiEvent<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

    void OnEnable() override;

private:
    [[nodiscard]] int AxisIndex() const { return SliderAxis(_direction); }
    [[nodiscard]] bool Reversed() const { return SliderReversed(_direction); }
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    // Puts the handle's centre (less the grab offset) at the pointer.
    void MoveHandleTo(Vec2 screen);

    Vec2 _grabOffset{};
};

}  // namespace Engine
