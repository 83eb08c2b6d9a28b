// Selectable: state evaluation and the colour-tint and sprite-swap transitions.
#include "engine/ui/selectable.h"

#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    if (!_interactable) {
        EventSystem* events = EventSystem::Find();
        if (events != nullptr && events->CurrentSelectedGameObject() == &GetGameObject()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return _interactable && IsActiveAndEnabled(); }

void Selectable::SetTransition(Transition transition) {
    if (_transition == transition) return;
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
    ClearTransition(_transition);
    _targetGraphic = graphic;
    EvaluateAndTransition(true);
}

UiImage* Selectable::GetImage() const { return dynamic_cast<UiImage*>(_targetGraphic.Get()); }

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
            const float m = _colors._colorMultiplier;
            graphic->CrossFadeColor({tint.r * m, tint.g * m, tint.b * m, tint.a * m},
                                    instant ? 0.0f : _colors._fadeDuration);
            break;
        }
        case Transition::SpriteSwap: {
            UiImage* image = GetImage();
            if (image == nullptr) break;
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

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled()) return;
    DoStateTransition(CurrentSelectionState(), instant);
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    _pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    _pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Primary) return;
    if (IsInteractable()) Select();
    _pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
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
    if (!_targetGraphic) _targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
    _pointerInside = false;
    _pointerDown = false;
    EventSystem* events = EventSystem::Find();
    if (_hasSelection && events != nullptr && events->CurrentSelectedGameObject() == &GetGameObject()) {
        events->SetSelectedGameObject(nullptr);
    }
    _hasSelection = false;
    ClearTransition(_transition);
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::Selectable)
