// ToggleGroup: membership and the one-on rule.
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace Engine {

// Holds the toggles in registration order and corrects their states by calling back into them.
// Registering and unregistering also drop refs that have become null, and a toggle already in the
// list is not added twice. Toggle::Set calls NotifyToggleOn once a toggle is on; the others then
// go off through their own setters, which consult AnyTogglesOn and AllowSwitchOff in turn.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; })) {
        _toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : _toggles) {
        if (t) out.push_back(t.Get());
    }
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Toggles() returns a copy, so a value-changed handler that registers or unregisters toggles
    // alters _toggles and not the list being walked.
    for (Toggle* t : Toggles()) {
        if (t == &toggle) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = _allowSwitchOff;
    // With this false, the last toggle to go off would find none on and turn itself back on in
    // Toggle::Set. Handlers that run during the loop see the temporary true.
    _allowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    _allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> toggles = Toggles();
    if (!_allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) toggles.front()->SetIsOn(true);
    // Collected after the line above, which may have just turned a toggle on.
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        // The first one stays on while the rest are switched off, so Toggle::Set lets them go off
        // even without _allowSwitchOff.
        const Ref<Toggle> first(on.front());
        for (Toggle* t : on) {
            if (t != first.Get()) t->SetIsOn(false);
        }
    }
}

void ToggleGroup::Start() { EnsureValidState(); }
void ToggleGroup::OnEnable() { EnsureValidState(); }

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::ToggleGroup)
