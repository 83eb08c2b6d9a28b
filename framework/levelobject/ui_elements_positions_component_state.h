// UIElementsPositionsComponentState: the positions of interface elements over a level object in some states.
#pragma once

#include <utility>
#include <vector>

#include "engine/asset/field.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/ui_element_position.h"
#include "framework/levelobject/ui_elements_positions_component_state_type.h"

namespace Tessel {

// Each template at most once per record (the content checks report a second entry for one template).
class UIElementsPositionsComponentState : public BaseComponentState<UIElementsPositionsComponentStateType> {
public:
    [[nodiscard]] const std::vector<UIElementPosition>& ElementsPositions() const { return _elementsPositions; }
    void SetElementsPositions(std::vector<UIElementPosition> positions) { _elementsPositions = std::move(positions); }

    static void DeclareFields(Engine::Fields<UIElementsPositionsComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_elementsPositions", &UIElementsPositionsComponentState::_elementsPositions);
    }

private:
    std::vector<UIElementPosition> _elementsPositions;
};

}  // namespace Tessel
