// VisibilityComponent: whether a level object is visible, decided by the visibility areas that contain it.
#pragma once

#include "engine/math/vector.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/i_component_affected_by_area.h"
#include "framework/levelobject/ordered_ref_set.h"
#include "framework/levelobject/visibility_component_state.h"
#include "framework/levelobject/visibility_component_state_type.h"

namespace Tessel {

class VisibilityAreaComponent;

// Visibility areas add and remove themselves (AddVisibilityArea, RemoveVisibilityArea). On every change of the set,
// with a current record, the object is visible when no area contains it or at least one containing area shows,
// and hidden when every containing area hides. Visible or Hidden is announced only when the result differs from
// Visible. A record of another type is an authoring error: it is logged and visibility is left as it is.
// Activation empties the set without deciding again; visibility itself starts true and is never reset.
// Areas are held by handle: a destroyed area no longer counts.
class VisibilityComponent : public BaseComponent<VisibilityComponentState, VisibilityComponentStateType>,
                            public IComponentAffectedByArea {
    VELORA_CLASS(VisibilityComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<VisibilityComponent>& f) { DeclareComponentFields(f); }

    [[nodiscard]] bool Visible() const { return _visible; }
    [[nodiscard]] const OrderedRefSet<VisibilityAreaComponent>& VisibilityAreas() const { return _visibilityAreas; }

    void AddVisibilityArea(VisibilityAreaComponent& area);
    void RemoveVisibilityArea(VisibilityAreaComponent& area);

    // The object's world position.
    [[nodiscard]] Engine::Vec3 AffectedPoint() const override { return GetGameObject().GetTransform().Position(); }

protected:
    void ActivateCurrentState() override { _visibilityAreas.Clear(); }
    void OnActivationComplete() override {}
    void DeactivateCurrentState() override {}

private:
    void UpdateVisibility();

    bool _visible = true;
    OrderedRefSet<VisibilityAreaComponent> _visibilityAreas;
};

}  // namespace Tessel
