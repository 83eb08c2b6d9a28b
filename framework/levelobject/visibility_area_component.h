// VisibilityAreaComponent: an area that shows or hides the visibility components it affects.
#pragma once

#include "framework/levelobject/abstract_area_component.h"
#include "framework/levelobject/ordered_ref_set.h"
#include "framework/levelobject/visibility_are_component_event.h"
#include "framework/levelobject/visibility_area_component_state.h"
#include "framework/levelobject/visibility_area_effect.h"
#include "framework/levelobject/visibility_component.h"

namespace Tessel {

// After the sets are rebuilt at the end of an activation's frame, and after every later sorting of an object, the
// area updates the components it affects: those it affected last time and no longer does lose it, then every
// affected component gets it (VisibilityComponent decides from its areas). Completing an activation announces
// Activate; deactivation removes the area from every component it affected and announces Diactivate.
class VisibilityAreaComponent : public AbstractAreaComponent<VisibilityAreaComponentState, VisibilityComponent> {
    VELORA_CLASS(VisibilityAreaComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<VisibilityAreaComponent>& f) { DeclareComponentFields(f); }

    // The current record's effect; Show without a record.
    [[nodiscard]] VisibilityAreaEffect GetVisibilityAreaEffect() const;
    [[nodiscard]] const OrderedRefSet<VisibilityComponent>& LastAffectedComponents() const {
        return _lastAffectedComponents;
    }

protected:
    void OnActivationComplete() override;
    void DeactivateCurrentState() override;
    void OnAreasChanged() override { UpdateAffectedComponents(); }

private:
    void UpdateAffectedComponents();
    void Announce(VisibilityAreComponentEventType eventType);

    OrderedRefSet<VisibilityComponent> _lastAffectedComponents;
};

}  // namespace Tessel
