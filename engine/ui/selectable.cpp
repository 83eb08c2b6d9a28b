// Selectable: state evaluation and the colour-tint and sprite-swap transitions.
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"

namespace Engine {

namespace {

// Enabled selectables in enable order. Entries leave in OnDisable, which always runs before a destroy.
std::vector<Selectable*>& EnabledSelectables() {
    // Being local to the function, the list is built on first use, whatever order the program's
    // other statics are initialized in.
    static std::vector<Selectable*> list;
    return list;
}

// Reading-order rows are a few pixels tall, so that widgets of one visual row that are not exactly aligned
// still read left to right.
constexpr float kReadingRowPixels = 4.0f;

// Clears the selection only while this object holds it, so disabling one widget does not deselect
// another.
void DropSelectionOf(const Selectable& selectable) {
    EventSystem* events = EventSystem::Find();
    if (events != nullptr && events->CurrentSelectedGameObject() == &selectable.GetGameObject()) {
        events->SetSelectedGameObject(nullptr);
    }
}

}  // namespace

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    if (!_interactable) DropSelectionOf(*this);
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::RefreshInteractableState() {
    // An inactive selectable has already given up its selection and visuals in OnDisable, and
    // OnEnable evaluates it afresh.
    if (!IsActiveAndEnabled()) return;
    if (!IsInteractable()) DropSelectionOf(*this);
    EvaluateAndTransition();
}

bool Selectable::IsNavigable() const { return _navigation._mode != Navigation::Mode::None && IsInteractable(); }

Vec2 Selectable::ScreenCenter() const {
    const RectTransform* rt = GetGameObject().GetComponent<RectTransform>();
    if (rt == nullptr) {
        const Vec3 p = GetTransform().Position();
        return {p.x, p.y};
    }
    return rt->LocalToScreenPoint(rt->GetRect().Center());
}

// Returns a copy, so a caller may enable or disable selectables while walking it without
// invalidating its iteration.
std::vector<Selectable*> Selectable::AllSelectables() { return EnabledSelectables(); }

std::vector<Selectable*> Selectable::NavigableInReadingOrder() {
    // Centres are worked out once per entry here rather than on every comparison of the sort.
    std::vector<std::pair<Vec2, Selectable*>> found;
    for (Selectable* s : EnabledSelectables()) {
        if (s->IsNavigable()) found.emplace_back(s->ScreenCenter(), s);
    }
    // Screen y grows upwards, so it is negated to put the top row first. Centres at y 100 and 97
    // both give row -25 and are ordered by x; y 96 gives -24 and comes later. Comparing whole row
    // numbers, not a tolerance between pairs, keeps the ordering consistent as the sort requires.
    // Equal positions stay in enable order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const float rowA = std::floor(-a.first.y / kReadingRowPixels);
        const float rowB = std::floor(-b.first.y / kReadingRowPixels);
        if (rowA != rowB) return rowA < rowB;
        return a.first.x < b.first.x;
    });
    std::vector<Selectable*> out;
    out.reserve(found.size());
    for (const auto& entry : found) out.push_back(entry.second);
    return out;
}

Selectable* Selectable::FindSelectable(Vec2 direction) const {
    const float length = direction.Length();
    // A zero direction points nowhere and could not be normalized.
    if (length <= 0) return nullptr;
    const Vec2 dir{direction.x / length, direction.y / length};
    const Vec2 from = ScreenCenter();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* other : EnabledSelectables()) {
        if (other == this || !other->IsNavigable()) continue;
        const Vec2 to = other->ScreenCenter() - from;
        const float along = to.x * dir.x + to.y * dir.y;
        // Drops candidates behind the arrow, exactly beside it or on the same centre. What remains
        // has a distance above zero, which the divisions below rely on.
        if (along <= 0) continue;
        // Nearer wins, and among equally near the one more in line with the arrow: the squared cosine of the
        // angle over the distance, so that the next widget in a row beats a diagonal one as near.
        const float distance = std::sqrt(to.x * to.x + to.y * to.y);
        const float cosine = along / distance;
        // For an arrow to the right, a widget 100 pixels straight ahead scores 1 / 100 = 0.01. One
        // at (60, 60) is nearer, at about 85 pixels, but its squared cosine is 0.5 and it scores
        // about 0.006, so the straight one wins.
        const float score = cosine * cosine / distance;
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

// An explicit neighbour is returned as it is, even when it is disabled; OnMove does that check.
// The automatic search has already filtered out such candidates. Vertical and None fall to the
// default, as left is off their axis.
Selectable* Selectable::FindSelectableOnLeft() const {
    switch (_navigation._mode) {
        case Navigation::Mode::Explicit:
            return _navigation._selectOnLeft.Get();
        case Navigation::Mode::Horizontal:
        case Navigation::Mode::Automatic:
            return FindSelectable({-1, 0});
        default:
            return nullptr;
    }
}

Selectable* Selectable::FindSelectableOnRight() const {
    switch (_navigation._mode) {
        case Navigation::Mode::Explicit:
            return _navigation._selectOnRight.Get();
        case Navigation::Mode::Horizontal:
        case Navigation::Mode::Automatic:
            return FindSelectable({1, 0});
        default:
            return nullptr;
    }
}

// Up is positive y, matching the upward-growing screen coordinates of ScreenCenter. Here
// Horizontal is the mode that falls to the default.
Selectable* Selectable::FindSelectableOnUp() const {
    switch (_navigation._mode) {
        case Navigation::Mode::Explicit:
            return _navigation._selectOnUp.Get();
        case Navigation::Mode::Vertical:
        case Navigation::Mode::Automatic:
            return FindSelectable({0, 1});
        default:
            return nullptr;
    }
}

Selectable* Selectable::FindSelectableOnDown() const {
    switch (_navigation._mode) {
        case Navigation::Mode::Explicit:
            return _navigation._selectOnDown.Get();
        case Navigation::Mode::Vertical:
        case Navigation::Mode::Automatic:
            return FindSelectable({0, -1});
        default:
            return nullptr;
    }
}

void Selectable::OnMove(AxisEventData& data) {
    Selectable* next = nullptr;
    switch (data.moveDir) {
        case MoveDirection::Left:
            next = FindSelectableOnLeft();
            break;
        case MoveDirection::Right:
            next = FindSelectableOnRight();
            break;
        case MoveDirection::Up:
            next = FindSelectableOnUp();
            break;
        case MoveDirection::Down:
            next = FindSelectableOnDown();
            break;
        case MoveDirection::None:
            break;
    }
    // An explicit neighbour that cannot be interacted with now is no way out.
    if (next == nullptr || !next->IsInteractable()) return;
    // The event is marked used only once a move is certain, so an arrow press that leads nowhere
    // stays unused.
    data.Use();
    next->Select();
}

void Selectable::SetTransition(Transition transition) {
    if (_transition == transition) return;
    // The old transition's effect is removed first, since the new one would not touch it: going
    // from ColorTint to SpriteSwap would otherwise leave the last tint on the graphic.
    ClearTransition(_transition);
    _transition = transition;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    EvaluateAndTransition(true);
}

void Selectable::SetSpriteState(const SpriteState& state) {
    _spriteState = state;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Must run before the assignment, because ClearTransition reaches the graphic through
    // `_targetGraphic`; afterwards the old graphic would keep its tint or override sprite.
    ClearTransition(_transition);
    _targetGraphic = graphic;
    EvaluateAndTransition(true);
}

// A missing target also gives null, since a dynamic_cast of a null pointer is null.
UiImage* Selectable::GetImage() const { return dynamic_cast<UiImage*>(_targetGraphic.Get()); }

// The order of the tests is the priority. A press dragged off the widget shows Selected, or Normal
// without the selection, and returns to Pressed when the pointer comes back, because
// `_pointerDown` stays set until the release.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Find()) events->SetSelectedGameObject(&GetGameObject());
}

void Selectable::ClearTransition(Transition transition) const {
    Graphic* graphic = _targetGraphic.Get();
    if (graphic == nullptr) return;
    // White multiplies to no change, and a zero duration applies it without a fade.
    if (transition == Transition::ColorTint) graphic->CrossFadeColor({1, 1, 1, 1}, 0.0f);
    if (transition == Transition::SpriteSwap) {
        if (UiImage* image = GetImage()) image->SetOverrideSprite(nullptr);
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* graphic = _targetGraphic.Get();
    if (graphic == nullptr) return;
    switch (_transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            // Starts from the normal colour, so a state value outside the enumeration still has a
            // defined tint.
            Color tint = _colors._normalColor;
            switch (state) {
                case SelectionState::Normal:
                    tint = _colors._normalColor;
                    break;
                case SelectionState::Highlighted:
                    tint = _colors._highlightedColor;
                    break;
                case SelectionState::Pressed:
                    tint = _colors._pressedColor;
                    break;
                case SelectionState::Selected:
                    tint = _colors._selectedColor;
                    break;
                case SelectionState::Disabled:
                    tint = _colors._disabledColor;
                    break;
            }
            // The multiplier scales alpha as well as the colour: at 2, the default disabled tint
            // of 0.78 with alpha 0.5 becomes 1.56 with alpha 1.
            const float m = _colors._colorMultiplier;
            graphic->CrossFadeColor({tint.r * m, tint.g * m, tint.b * m, tint.a * m},
                                    instant ? 0.0f : _colors._fadeDuration);
            break;
        }
        case Transition::SpriteSwap: {
            UiImage* image = GetImage();
            if (image == nullptr) break;
            // Stays null for Normal and for states without a sprite; passing null on then removes
            // the override left by the previous state.
            Sprite* sprite = nullptr;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    sprite = _spriteState._highlightedSprite.Get();
                    break;
                case SelectionState::Pressed:
                    sprite = _spriteState._pressedSprite.Get();
                    break;
                case SelectionState::Selected:
                    sprite = _spriteState._selectedSprite.Get();
                    break;
                case SelectionState::Disabled:
                    sprite = _spriteState._disabledSprite.Get();
                    break;
            }
            image->SetOverrideSprite(sprite);
            break;
        }
    }
}

// Callbacks that arrive while inactive still update their flags but do not touch the graphic, so
// the look reset by OnDisable is kept.
void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled()) return;
    DoStateTransition(CurrentSelectionState(), instant);
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    // Recorded even when not interactable, so a widget that becomes interactable under a resting
    // pointer shows Highlighted at once.
    _pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    _pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Primary) return;
    // Only an interactable widget takes the selection, but the press is recorded either way;
    // CurrentSelectionState reports Disabled for as long as interaction is not allowed.
    if (IsInteractable()) Select();
    _pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Mirrors the filter in OnPointerDown, so releasing another button does not end a primary
    // press.
    if (data.button != PointerButton::Primary) return;
    _pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData& /*data*/) {
    _hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData& /*data*/) {
    _hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::Awake() {
    // Fills in the default only when no graphic was assigned; a target set beforehand is kept.
    if (!_targetGraphic) _targetGraphic = GetGameObject().GetComponent<Graphic>();
}

// An override must call this base version, as Scrollbar does, or the widget is missing from
// navigation. The first state is applied without a fade.
void Selectable::OnEnable() {
    EnabledSelectables().push_back(this);
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Leaving the list here keeps it free of pointers to destroyed selectables.
    std::erase(EnabledSelectables(), this);
    // Pointer flags are reset because the exit or release may not be seen while disabled;
    // otherwise the widget could come back highlighted or pressed.
    _pointerInside = false;
    _pointerDown = false;
    if (_hasSelection) DropSelectionOf(*this);
    // Cleared here as well, so the flag does not depend on a deselect callback having arrived.
    _hasSelection = false;
    // The target graphic can remain visible when only this component is disabled, so it is
    // returned to its untinted, own-sprite look.
    ClearTransition(_transition);
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::Selectable)
