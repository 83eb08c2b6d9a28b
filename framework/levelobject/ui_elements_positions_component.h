// UIElementsPositionsComponent: per-state positions of a level object's interface elements (bars, markers).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/object/game_object.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/ui_element_position.h"
#include "framework/levelobject/ui_elements_positions_component_state.h"
#include "framework/levelobject/ui_elements_positions_component_state_type.h"

namespace Tessel {

// Activation fills the map from template to position with the record's entries, deactivation empties it. Templates
// are keyed by instance id. A record naming one template twice is an authoring error: the first entry is used and
// the second logged.
class UIElementsPositionsComponent
    : public BaseComponent<UIElementsPositionsComponentState, UIElementsPositionsComponentStateType> {
    VELORA_CLASS(UIElementsPositionsComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<UIElementsPositionsComponent>& f) { DeclareComponentFields(f); }

    // The current record's position for the interface template `elementPrefab`, or null.
    [[nodiscard]] const UIElementPosition* GetUIElementPositionFor(const Engine::GameObject* elementPrefab) const;

protected:
    void ActivateCurrentState() override;
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override { _activeElementPositions.clear(); }

private:
    std::unordered_map<std::int32_t, UIElementPosition> _activeElementPositions;
};

}  // namespace Tessel
