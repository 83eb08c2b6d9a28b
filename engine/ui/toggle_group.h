// ToggleGroup: keeps at most one of its toggles on (exactly one unless switching off is allowed).
#pragma once

#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace Engine {

class Toggle;

// Toggles join the group named in their `_group` while they are active and enabled, in the order they were
// enabled. Turning one on turns the others off. Without `_allowSwitchOff` the toggle that is on cannot be
// turned off by clicking it, and when the group starts (or is enabled) with none on, its first toggle is
// turned on; with more than one on, only the first of them stays on.
class ToggleGroup : public Behaviour {
    VELORA_CLASS(ToggleGroup, Behaviour)

public:
    bool _allowSwitchOff = false;

    static void DeclareFields(Fields<ToggleGroup>& f) { f.Add("_allowSwitchOff", &ToggleGroup::_allowSwitchOff); }

    [[nodiscard]] bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle of the group off (with their value-changed events when `sendCallback`).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    [[nodiscard]] bool AnyTogglesOn() const;
    // The toggles that are on, in registration order; the first of them ("the first active toggle").
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] Toggle* GetFirstActiveToggle() const;
    [[nodiscard]] std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void EnsureValidState();

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine
