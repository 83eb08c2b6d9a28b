// Toggle: an on/off selectable with a checkmark graphic, a value-changed event and an optional group.
#pragma once

#include "engine/object/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_event.h"

namespace Engine {

// A click flips `_isOn` (within a group: see ToggleGroup). `_graphic` (the checkmark) is shown while on and
// hidden while off through its transition tint's alpha. `_onValueChanged` runs with the new value whenever
// the value changes, unless set with SetIsOnWithoutNotify.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    VELORA_CLASS(Toggle, Selectable)

public:
    bool _isOn = true;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
    UiEvent<bool> _onValueChanged;

    static void DeclareFields(Fields<Toggle>& f) {
        f.Add("_isOn", &Toggle::_isOn)
            .Add("_graphic", &Toggle::_graphic)
            .Add("_group", &Toggle::_group)
            .Add("_onValueChanged", &Toggle::_onValueChanged);
    }

    [[nodiscard]] bool IsOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    [[nodiscard]] ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    [[nodiscard]] UiEvent<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& data) override;
    // Enter or Space on the selected toggle flips it.
    void OnSubmit(BaseEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value, bool sendCallback);
    void ShowGraphic() const;
};

}  // namespace Engine
