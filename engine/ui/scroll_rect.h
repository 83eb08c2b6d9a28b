// ScrollRect: a scroll view — content moved inside a clipping viewport by drag and wheel, normalized positions.
#pragma once

#include <cstdint>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_event.h"

namespace Engine {

// `_content` (a child of the viewport) moves by its anchored position inside `_viewport` (null: this
// object's rectangle), which clips it (a RectMask2D is added to the viewport when it has none). Dragging
// moves the content with the pointer; the wheel moves it by the wheel delta × `_scrollSensitivity` canvas
// units (wheel away from the player shows what is above). Movement: Unrestricted; Clamped (the content
// never leaves the viewport's edges); Elastic (it may be pulled past them and springs back over
// `_elasticity` seconds). With `_inertia` a released drag glides on, slowing by `_decelerationRate` per
// second. All of it runs on the real clock (scroll views work while the game is paused).
//
// The normalized position is 0 … 1 per axis: x 0 shows the content's left edge, 1 its right edge; y 0 its
// bottom, 1 its top. Content smaller than the viewport counts as viewport-sized (placed by its pivot).
// `_onValueChanged` runs with the normalized position whenever the content or its bounds moved (checked in
// LateUpdate), when the scroll bars (if any) also get their value and handle size (view ÷ content); moving a
// scroll bar moves the content.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    VELORA_CLASS(ScrollRect, Behaviour)

public:
    enum class MovementType : std::int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1.0f;
    Ref<Scrollbar> _horizontalScrollbar;
    Ref<Scrollbar> _verticalScrollbar;
    UiEvent<Vec2> _onValueChanged;

    static void DeclareFields(Fields<ScrollRect>& f) {
        f.Add("_content", &ScrollRect::_content)
            .Add("_viewport", &ScrollRect::_viewport)
            .Add("_horizontal", &ScrollRect::_horizontal)
            .Add("_vertical", &ScrollRect::_vertical)
            .Add("_movementType", &ScrollRect::_movementType)
            .Add("_elasticity", &ScrollRect::_elasticity)
            .Add("_inertia", &ScrollRect::_inertia)
            .Add("_decelerationRate", &ScrollRect::_decelerationRate)
            .Add("_scrollSensitivity", &ScrollRect::_scrollSensitivity)
            .Add("_horizontalScrollbar", &ScrollRect::_horizontalScrollbar)
            .Add("_verticalScrollbar", &ScrollRect::_verticalScrollbar)
            .Add("_onValueChanged", &ScrollRect::_onValueChanged);
    }

    [[nodiscard]] RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    [[nodiscard]] RectTransform* ViewRect() const;
    [[nodiscard]] float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float value) { _scrollSensitivity = value; }
    void SetMovementType(MovementType type) { _movementType = type; }

    [[nodiscard]] Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    [[nodiscard]] float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    [[nodiscard]] Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    [[nodiscard]] bool IsDragging() const { return _dragging; }
    [[nodiscard]] UiEvent<Vec2>& OnValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min{};
        Vec2 max{};
        [[nodiscard]] Vec2 Size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    void UpdateBounds();
    [[nodiscard]] Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedAxis(float value, int axis);
    [[nodiscard]] float NormalizedAxis(int axis);
    void UpdateScrollbars();

    Bounds _viewBounds;
    Bounds _contentBounds;
    Bounds _previousViewBounds;
    Bounds _previousContentBounds;
    Vec2 _previousPosition{};
    bool _hasPrevious = false;
    Vec2 _pointerStart{};
    Vec2 _contentStart{};
    Vec2 _velocity{};
    bool _dragging = false;
    std::int32_t _horizontalListener = 0;
    std::int32_t _verticalListener = 0;
};

}  // namespace Engine
