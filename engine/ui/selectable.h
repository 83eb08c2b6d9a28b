// Selectable: the base of interactive widgets — interactable flag, states, colour-tint and sprite-swap transitions.
#pragma once

#include <cstdint>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace Engine {

class UiImage;

// The colours of a colour-tint transition, multiplied by `_colorMultiplier`, faded over `_fadeDuration`
// seconds of real time.
struct ColorBlock {
    Color _normalColor{1, 1, 1, 1};
    Color _highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float _colorMultiplier = 1.0f;
    float _fadeDuration = 0.1f;
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;

    static constexpr std::string_view kRecordName = "ColorBlock";
    static void DeclareFields(Fields<ColorBlock>& f) {
        f.Add("_normalColor", &ColorBlock::_normalColor)
            .Add("_highlightedColor", &ColorBlock::_highlightedColor)
            .Add("_pressedColor", &ColorBlock::_pressedColor)
            .Add("_selectedColor", &ColorBlock::_selectedColor)
            .Add("_disabledColor", &ColorBlock::_disabledColor)
            .Add("_colorMultiplier", &ColorBlock::_colorMultiplier)
            .Add("_fadeDuration", &ColorBlock::_fadeDuration);
    }
};

// The sprites of a sprite-swap transition; the normal state shows the image's own sprite, and a state
// without a sprite shows it too.
struct SpriteState {
    Ref<Sprite> _highlightedSprite;
    Ref<Sprite> _pressedSprite;
    Ref<Sprite> _selectedSprite;
    Ref<Sprite> _disabledSprite;

    static constexpr std::string_view kRecordName = "SpriteState";
    static void DeclareFields(Fields<SpriteState>& f) {
        f.Add("_highlightedSprite", &SpriteState::_highlightedSprite)
            .Add("_pressedSprite", &SpriteState::_pressedSprite)
            .Add("_selectedSprite", &SpriteState::_selectedSprite)
            .Add("_disabledSprite", &SpriteState::_disabledSprite);
    }
};

// States, in the order they win: Disabled (not interactable), Pressed (pressed with the pointer inside),
// Selected (the event system's selected object — it stays selected after a click until another object is
// selected or the pointer presses elsewhere), Highlighted (pointer inside), Normal. Every change of state
// applies the transition to `_targetGraphic` (by default the first Graphic on the same object): a colour
// tint through the graphic's transition tint, or a sprite swap through the image's override sprite.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    VELORA_CLASS(Selectable, Behaviour)

public:
    enum class Transition : std::int32_t { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState : std::int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    SpriteState _spriteState;

    static void DeclareFields(Fields<Selectable>& f) {
        f.Add("_interactable", &Selectable::_interactable)
            .Add("_transition", &Selectable::_transition)
            .Add("_targetGraphic", &Selectable::_targetGraphic)
            .Add("_colors", &Selectable::_colors)
            .Add("_spriteState", &Selectable::_spriteState);
    }

    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, active and enabled.
    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    [[nodiscard]] const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    [[nodiscard]] const SpriteState& GetSpriteState() const { return _spriteState; }
    void SetSpriteState(const SpriteState& state);
    [[nodiscard]] Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic when it is an image (the one sprite swaps act on), else null.
    [[nodiscard]] UiImage* GetImage() const;

    [[nodiscard]] SelectionState CurrentSelectionState() const;
    [[nodiscard]] bool IsPointerInside() const { return _pointerInside; }
    [[nodiscard]] bool IsPointerDown() const { return _pointerDown; }
    [[nodiscard]] bool HasSelection() const { return _hasSelection; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Applies the transition of `state` (instantly: no fade).
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

private:
    void ClearTransition(Transition transition) const;

    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
};

}  // namespace Engine
