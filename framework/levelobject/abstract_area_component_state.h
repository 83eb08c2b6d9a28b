// AbstractAreaComponentState: the base of an area component's settings record — candidate tags and circles.
#pragma once

#include <utility>
#include <vector>

#include "engine/asset/field.h"
#include "framework/core/inherited_field.h"
#include "framework/core/tag_collection.h"
#include "framework/levelobject/abstract_area_component_state_type.h"
#include "framework/levelobject/area.h"
#include "framework/levelobject/base_component_state.h"

namespace Tessel {

// Authored fields after the two base fields, in order: `_affectedObjectsTags` (objects carrying any of these
// tags are candidates) and `_areas`. A family's record derives from this and declares these first:
//
//     static void DeclareFields(Engine::Fields<HealthAreaComponentState>& f) {
//         DeclareAreaStateFields(f);
//         f.Add("_healthModifier", &HealthAreaComponentState::_healthModifier);
//     }
class AbstractAreaComponentState : public BaseComponentState<AbstractAreaComponentStateType> {
public:
    [[nodiscard]] const TagCollection& AffectedObjectsTags() const { return _affectedObjectsTags; }
    void SetAffectedObjectsTags(TagCollection tags) { _affectedObjectsTags = std::move(tags); }
    [[nodiscard]] const std::vector<Area>& Areas() const { return _areas; }
    void SetAreas(std::vector<Area> areas) { _areas = std::move(areas); }

    static void DeclareFields(Engine::Fields<AbstractAreaComponentState>& f) { DeclareAreaStateFields(f); }

protected:
    template <class Derived>
    static void DeclareAreaStateFields(Engine::Fields<Derived>& f) {
        DeclareStateFields(f);
        AddInheritedField(f, "_affectedObjectsTags", &AbstractAreaComponentState::_affectedObjectsTags);
        AddInheritedField(f, "_areas", &AbstractAreaComponentState::_areas);
    }

    TagCollection _affectedObjectsTags;
    std::vector<Area> _areas;
};

}  // namespace Tessel
