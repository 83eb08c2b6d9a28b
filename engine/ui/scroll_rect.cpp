// ScrollRect: content bounds in viewport space, dragging, the wheel, elastic and inertial movement.
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_system.h"

namespace Engine {

namespace {

// Scrolls a content rectangle behind a view by drag, wheel, scrollbar or its own momentum.
// UpdateBounds measures both rectangles in the view's local space, CalculateOffset tells from
// these stored bounds how far the content must move to cover the view again, and
// SetContentAnchoredPosition moves it and measures anew; bounds must therefore be fresh before an
// offset is calculated. The drag handlers follow the pointer, while LateUpdate runs the spring and
// the inertia and then reports changes to scrollbars and listeners.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0.0f;
    // The result grows ever more slowly and stays below the view size. Pulling 100 past the edge
    // of a view of 100 gives (1 - 1/1.55) * 100, about 35; the sign of the stretch is kept.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of e^-x: for x = 1 it gives 1/2.715, about 0.368. It stays between 0
    // and 1 for long frames too, so the spring does not blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step went past the target: the value then stops exactly there with velocity 0,
    // instead of swinging back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return GetGameObject().GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* content = _content.Get();
    if (view == nullptr) return;
    const Rect viewRect = view->GetRect();
    _viewBounds = {{viewRect.x, viewRect.y}, {viewRect.XMax(), viewRect.YMax()}};
    if (content == nullptr) {
        _contentBounds = {};
        return;
    }
    const auto corners = content->WorldCorners();
    // Starts inside out, so that the first corner replaces both limits.
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vec3& corner : corners) {
        // Going through world space takes in the content's own scale and rotation; the result is
        // the upright box around the turned corners.
        const Vec3 local = view->GetTransform().InverseTransformPoint(corner);
        b.min = {std::min(b.min.x, local.x), std::min(b.min.y, local.y)};
        b.max = {std::max(b.max.x, local.x), std::max(b.max.y, local.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Vec2 viewSize = _viewBounds.Size();
    const Vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float size = UiMath::Axis(b.max, axis) - UiMath::Axis(b.min, axis);
        const float excess = UiMath::Axis(viewSize, axis) - size;
        if (excess > 0) {
            // The shift keeps the edge at the pivot in place. With a view 300 high, content 100
            // high and pivot y 1, the excess is 200 and the shift -100, so the padded box reaches
            // from the content's top edge 300 downwards.
            const float shift = -excess * (UiMath::Axis(pivot, axis) - 0.5f);
            const float center = (UiMath::Axis(b.min, axis) + UiMath::Axis(b.max, axis)) * 0.5f + shift;
            UiMath::AxisRef(b.min, axis) = center - UiMath::Axis(viewSize, axis) * 0.5f;
            UiMath::AxisRef(b.max, axis) = center + UiMath::Axis(viewSize, axis) * 0.5f;
        }
    }
    _contentBounds = b;
}

// Returns the correction needed if the content were moved by `delta`, without moving it. Zero
// means that the view stays covered, that the axis is switched off or that movement is
// unrestricted.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (_movementType == MovementType::Unrestricted) return offset;
    Vec2 min = _contentBounds.min;
    Vec2 max = _contentBounds.max;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? _horizontal : _vertical)) continue;
        UiMath::AxisRef(min, axis) += UiMath::Axis(delta, axis);
        UiMath::AxisRef(max, axis) += UiMath::Axis(delta, axis);
        const float maxOffset = UiMath::Axis(_viewBounds.max, axis) - UiMath::Axis(max, axis);
        const float minOffset = UiMath::Axis(_viewBounds.min, axis) - UiMath::Axis(min, axis);
        // Negative when the content's lower or left edge has come inside the view: view at 0 and
        // content at 30 give -30. As UpdateBounds makes the content at least as large as the view,
        // a gap can't open on both sides at once. The small tolerance ignores rounding.
        if (minOffset < -0.001f) {
            UiMath::AxisRef(offset, axis) = minOffset;
        } else if (maxOffset > 0.001f) {
            UiMath::AxisRef(offset, axis) = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    const Vec2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    // An unchanged position is not written, since the setter would place the whole subtree and
    // mark the layout dirty.
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedAxis(int axis) {
    if (UiSystem* ui = UiSystem::Find()) ui->EnsureLayout();
    UpdateBounds();
    const float contentSize = UiMath::Axis(_contentBounds.Size(), axis);
    const float viewSize = UiMath::Axis(_viewBounds.Size(), axis);
    const float viewMin = UiMath::Axis(_viewBounds.min, axis);
    const float contentMin = UiMath::Axis(_contentBounds.min, axis);
    // With nothing to scroll the division below would be by zero or nearly so; the answer is then
    // one of the two ends.
    if (contentSize <= viewSize + 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
    // The part hidden before the view's start, divided by all that is hidden: view from -50 with
    // size 100 and content from -250 with size 500 give 200 / 400 = 0.5. Content pulled past an
    // edge gives values outside 0 to 1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    if (UiSystem* ui = UiSystem::Find()) ui->EnsureLayout();
    UpdateBounds();
    const float hidden = UiMath::Axis(_contentBounds.Size(), axis) - UiMath::Axis(_viewBounds.Size(), axis);
    // The reverse of NormalizedAxis: in the same example a value of 0.25 wants the content to
    // start at -50 - 0.25 * 400 = -150, a shift of 100.
    const float wantedMin = UiMath::Axis(_viewBounds.min, axis) - value * hidden;
    const float shift = wantedMin - UiMath::Axis(_contentBounds.min, axis);
    if (std::fabs(shift) <= 0.01f) return;
    Vec2 position = content->AnchoredPosition();
    UiMath::AxisRef(position, axis) += shift;
    content->SetAnchoredPosition(position);
    // Without this, leftover momentum would carry the content away from the position just set.
    UiMath::AxisRef(_velocity, axis) = 0.0f;
    UpdateBounds();
}

Vec2 ScrollRect::NormalizedPosition() { return {NormalizedAxis(0), NormalizedAxis(1)}; }
void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}
float ScrollRect::HorizontalNormalizedPosition() { return NormalizedAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
float ScrollRect::VerticalNormalizedPosition() { return NormalizedAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerButton::Primary) return;
    // Pressing the button stops content that is still gliding, even if no drag follows.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    if (data.button != PointerButton::Primary || view == nullptr || !_content) return;
    UpdateBounds();
    // Starts from the press position, not the present one, so the way the pointer went before the
    // drag began is not lost.
    if (!view->ScreenToLocalPoint(data.pressPosition, _pointerStart)) return;
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    RectTransform* content = _content.Get();
    if (!_dragging || data.button != PointerButton::Primary || view == nullptr || content == nullptr) return;
    Vec2 local;
    if (!view->ScreenToLocalPoint(data.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag each time, so errors don't add up. The pointer is
    // measured in the view's space because the content's own space moves along with the drag.
    Vec2 position = _contentStart + (local - _pointerStart);
    const Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position = position + offset;
    // At this point the position is clamped to the edge. Elastic movement gives back a damped part
    // of the excess: 100 too far in a view of 100 has an offset of -100, and subtracting about -35
    // leaves the content some 35 past the edge.
    if (_movementType == MovementType::Elastic) {
        const Vec2 viewSize = _viewBounds.Size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Primary) return;
    // The velocity is kept, for LateUpdate to carry on with as inertia.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    if (UiSystem* ui = UiSystem::Find()) ui->EnsureLayout();
    UpdateBounds();
    Vec2 delta = data.scrollDelta;
    // The wheel turned away from the player shows what lies above: the content moves down.
    delta.y = -delta.y;
    if (_vertical && !_horizontal) {
        // With a single scroll direction the stronger wheel axis drives it, so a sideways wheel
        // also scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    const Vec2 current = content->AnchoredPosition();
    Vec2 position = current + delta * _scrollSensitivity;
    // Only clamped movement is limited here; elastic content may overshoot and is pulled back by
    // LateUpdate.
    if (_movementType == MovementType::Clamped) position = position + CalculateOffset(position - current);
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    if (UiSystem* ui = UiSystem::Find()) ui->EnsureLayout();
    UpdateBounds();
    // Unscaled time keeps the spring and the inertia running while the game's time scale is 0.
    const float deltaTime = Time::UnscaledDeltaTime();
    const Vec2 offset = CalculateOffset({});
    if (!_dragging && deltaTime > 0 && (offset != Vec2{} || _velocity != Vec2{})) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& velocity = UiMath::AxisRef(_velocity, axis);
            const float off = UiMath::Axis(offset, axis);
            float& p = UiMath::AxisRef(position, axis);
            // Decided for each axis separately: one may spring back from its edge while the other
            // still glides.
            if (_movementType == MovementType::Elastic && off != 0) {
                p = SmoothDamp(p, p + off, velocity, _elasticity, deltaTime);
                if (std::fabs(velocity) < 1) velocity = 0;
            } else if (_inertia) {
                // The power makes the slowdown independent of the frame rate: with a rate of 0.25,
                // two steps of half a second multiply by 0.5 twice, the same as one step of a
                // second.
                velocity *= std::pow(_decelerationRate, deltaTime);
                // Decay alone never reaches zero, so a speed below one unit per second is cut off
                // to let the content come to rest.
                if (std::fabs(velocity) < 1) velocity = 0;
                p += velocity * deltaTime;
            } else {
                velocity = 0;
            }
        }
        if (_movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    const Vec2 now = content->AnchoredPosition();
    if (_dragging && _inertia && deltaTime > 0) {
        const Vec2 newVelocity = (now - _previousPosition) * (1.0f / deltaTime);
        // Blends in the latest speed by ten times the frame time (0.2 for a frame of 0.02 s), so a
        // single uneven frame before the release does not decide the throw.
        _velocity = UiMath::Lerp(_velocity, newVelocity, std::min(1.0f, deltaTime * 10.0f));
    }
    if (!_hasPrevious || _viewBounds != _previousViewBounds || _contentBounds != _previousContentBounds ||
        now != _previousPosition) {
        // The first pass after enabling only records the state and sets the scrollbars; listeners
        // hear of changes from then on.
        const bool notify = _hasPrevious;
        _previousViewBounds = _viewBounds;
        _previousContentBounds = _contentBounds;
        // Stored before the listeners run, so content moved by a listener is noticed as a new
        // change in the next LateUpdate.
        _previousPosition = now;
        _hasPrevious = true;
        UpdateScrollbars();
        if (notify) _onValueChanged.Invoke(this, NormalizedPosition());
    }
}

void ScrollRect::UpdateScrollbars() {
    const Vec2 viewSize = _viewBounds.Size();
    const Vec2 contentSize = _contentBounds.Size();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? _horizontalScrollbar : _verticalScrollbar).Get();
        if (bar == nullptr) continue;
        const float content = UiMath::Axis(contentSize, axis);
        // The handle shows the visible share: a view of 100 over content of 400 gives 0.25. Empty
        // content fills the bar.
        bar->SetSize(content > 0 ? UiMath::Clamp01(UiMath::Axis(viewSize, axis) / content) : 1.0f);
        // A notifying setter would come back through the listener added in OnEnable into
        // SetNormalizedAxis, which moves the content and clears its velocity.
        bar->SetValueWithoutNotify(NormalizedAxis(axis));
    }
}

void ScrollRect::OnEnable() {
    // Content outside the view has to be clipped, so a missing mask is added to the view's object;
    // it stays there after disabling.
    if (RectTransform* view = ViewRect();
        view != nullptr && view->GetGameObject().GetComponent<RectMask2D>() == nullptr) {
        view->GetGameObject().AddComponent<RectMask2D>();
    }
    // Makes the next LateUpdate refresh the scrollbars even if nothing has moved.
    _hasPrevious = false;
    if (Scrollbar* bar = _horizontalScrollbar.Get()) {
        _horizontalListener = bar->OnValueChanged().AddListener([this](float v) { SetNormalizedAxis(v, 0); }, this);
    }
    if (Scrollbar* bar = _verticalScrollbar.Get()) {
        _verticalListener = bar->OnValueChanged().AddListener([this](float v) { SetNormalizedAxis(v, 1); }, this);
    }
}

// Drops the drag and the momentum, so that enabling again starts at rest, and removes the
// scrollbar listeners by the ids kept from OnEnable; otherwise each further enabling would add
// another pair.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
    if (Scrollbar* bar = _horizontalScrollbar.Get()) bar->OnValueChanged().RemoveListener(_horizontalListener);
    if (Scrollbar* bar = _verticalScrollbar.Get()) bar->OnValueChanged().RemoveListener(_verticalListener);
    _horizontalListener = _verticalListener = 0;
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::ScrollRect)
