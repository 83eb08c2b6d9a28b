// Button: a selectable that runs its click event when clicked (by the pointer or by Click()).
#pragma once

#include "engine/routine/routine.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

// `_onClick` holds the authored calls; OnClick().AddListener adds run-time callbacks. A click happens when
// the primary pointer goes down and up on the button (see EventSystem), or through Click(); either does
// nothing unless the button is interactable, active and enabled.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    VELORA_CLASS(Button, Selectable)

public:
    UiEvent<> _onClick;

    static void DeclareFields(Fields<Button>& f) { f.Add("_onClick", &Button::_onClick); }
    static void DeclareMethods(Methods<Button>& m) { m.Add("Click", &Button::Click); }

    [[nodiscard]] UiEvent<>& OnClick() { return _onClick; }
    // "Its button is clicked": runs the click event as a pointer click would.
    void Click();

    void OnPointerClick(PointerEventData& data) override;
    // Enter or Space on the selected button: it clicks and shows its pressed state for one fade duration.
    void OnSubmit(BaseEventData& data) override;

private:
    Routine FlashPressed();
    RoutineHandle _flash;
};

}  // namespace Engine
