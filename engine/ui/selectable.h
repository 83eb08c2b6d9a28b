// Selectable: the base of interactive widgets — interactable flag, states, colour-tint and sprite-swap transitions.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/asset/enum_members.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Selectable;
class UiImage;

// Keyboard navigation from a selectable: where the arrow keys move the selection.
//   - None: nowhere (and Tab skips it);
//   - Horizontal / Vertical: to the nearest selectable in that direction, only along that axis;
//   - Automatic: to the nearest selectable in the arrow's direction;
//   - Explicit: to the selectable named for that arrow (none: nowhere).
struct Navigation {
    enum class Mode : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    Mode _mode = Mode::Automatic;
    Ref<Selectable> _selectOnUp;
    Ref<Selectable> _selectOnDown;
    Ref<Selectable> _selectOnLeft;
    Ref<Selectable> _selectOnRight;

    static constexpr std::string_view kRecordName = "Navigation";
    static void DeclareFields(Fields<Navigation>& f) {
        f.Add("_mode", &Navigation::_mode)
            .Add("_selectOnUp", &Navigation::_selectOnUp)
            .Add("_selectOnDown", &Navigation::_selectOnDown)
            .Add("_selectOnLeft", &Navigation::_selectOnLeft)
            .Add("_selectOnRight", &Navigation::_selectOnRight);
    }
};
VELORA_ENUM_MEMBERS(Navigation::Mode, None, Horizontal, Vertical, Automatic, Explicit)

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
//
// A selectable is interactable when its own flag is on, it is active and enabled, and no canvas group
// above it forbids interaction. The keyboard moves the selection between interactable selectables (see
// Navigation and EventSystem): automatic neighbours are found from the centres of their rectangles on
// screen, in front of the arrow: the highest squared cosine of the angle to the arrow over the distance wins
// (ties: the earlier enabled).
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
    VELORA_CLASS(Selectable, Behaviour)

public:
    enum class Transition : std::int32_t { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState : std::int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    SpriteState _spriteState;
    Navigation _navigation;

    static void DeclareFields(Fields<Selectable>& f) {
        f.Add("_interactable", &Selectable::_interactable)
            .Add("_transition", &Selectable::_transition)
            .Add("_targetGraphic", &Selectable::_targetGraphic)
            .Add("_colors", &Selectable::_colors)
            .Add("_spriteState", &Selectable::_spriteState)
            .Add("_navigation", &Selectable::_navigation);
    }

    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, active and enabled, and allowed by the canvas groups above.
    [[nodiscard]] bool IsInteractable() const;
    // Shows the state the canvas groups now allow (they call this when their interactability changes);
    // a selectable that may no longer be interacted with loses the selection.
    void RefreshInteractableState();

    [[nodiscard]] const Navigation& GetNavigation() const { return _navigation; }
    void SetNavigation(const Navigation& navigation) { _navigation = navigation; }
    // The selectable the arrow keys lead to from here (null: none), by the navigation mode.
    [[nodiscard]] Selectable* FindSelectableOnLeft() const;
    [[nodiscard]] Selectable* FindSelectableOnRight() const;
    [[nodiscard]] Selectable* FindSelectableOnUp() const;
    [[nodiscard]] Selectable* FindSelectableOnDown() const;
    // The nearest interactable, navigable selectable in screen direction `direction` (automatic rule).
    [[nodiscard]] Selectable* FindSelectable(Vec2 direction) const;
    // The centre of this selectable's rectangle on screen, in pixels (its object's position without one).
    [[nodiscard]] Vec2 ScreenCenter() const;
    // Every enabled selectable of the current runs, in enable order.
    [[nodiscard]] static std::vector<Selectable*> AllSelectables();
    // The interactable selectables whose navigation is not None, in reading order: rows from the top of
    // the screen down, left to right within a row (what Tab walks through).
    [[nodiscard]] static std::vector<Selectable*> NavigableInReadingOrder();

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
    // Moves the selection to the neighbour in the arrow's direction, if there is one.
    void OnMove(AxisEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Applies the transition of `state` (instantly: no fade).
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

private:
    void ClearTransition(Transition transition) const;
    [[nodiscard]] bool IsNavigable() const;

    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
};

}  // namespace Engine
