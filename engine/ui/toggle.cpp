// Toggle: value changes, the checkmark and group membership.
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace Engine {

// Clicks, submits and both setters end in Set, which writes the new state, lets an active group
// react, refreshes the graphic and then raises the event. The toggle registers with its group on
// enabling and leaves it on disabling; the group calls back into Set to turn the others off.
void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool sendCallback) {
    if (_isOn == value) return;
    // Written before the group is asked: the toggles it turns off run Set as well, and
    // AnyTogglesOn must already find this one on, or they would turn themselves back on.
    _isOn = value;
    ToggleGroup* group = _group.Get();
    if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Switching off the only toggle that is on also lands here, and unless switching off is
        // allowed it goes back on.
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(*this, sendCallback);
        }
    }
    ShowGraphic();
    // A toggle that its group kept on did not change.
    if (sendCallback && _isOn == value) _onValueChanged.Invoke(this, _isOn);
}

void Toggle::ShowGraphic() const {
    if (Graphic* graphic = _graphic.Get()) graphic->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, 0.0f);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
    _group = group;
    if (group != nullptr && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (_isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Primary || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnSubmit(BaseEventData& data) {
    if (!IsInteractable()) return;
    data.Use();
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.Get()) {
        // Registering comes first so that AnyTogglesOn counts this toggle while the others are
        // being turned off.
        group->RegisterToggle(*this);
        if (_isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::Toggle)
