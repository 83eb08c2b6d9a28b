// WaypointSeekerComponent: a state-driven component family that is declared with its data and event but has
// no behaviour yet (never used in an active state).
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"
#include "engine/math/vector.h"
#include "framework/core/not_implemented_error.h"
#include "framework/core/tag_collection.h"
#include "framework/levelobject/base_component.h"
#include "framework/levelobject/base_component_state.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class WaypointSeekerComponentStateType : std::int32_t {
    Base = 0,
};
VELORA_ENUM_MEMBERS(WaypointSeekerComponentStateType, Base)

class WaypointSeekerComponentState : public BaseComponentState<WaypointSeekerComponentStateType> {
public:
    TagCollection _targetTags;
    float _seekingRadius = 0.0f;
    Engine::Vec3 _seekingPoint;

    static void DeclareFields(Engine::Fields<WaypointSeekerComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_targetTags", &WaypointSeekerComponentState::_targetTags)
            .Add("_seekingRadius", &WaypointSeekerComponentState::_seekingRadius)
            .Add("_seekingPoint", &WaypointSeekerComponentState::_seekingPoint);
    }

    [[nodiscard]] const TagCollection& TargetTags() const { return _targetTags; }
    [[nodiscard]] float SeekingRadius() const { return _seekingRadius; }
    [[nodiscard]] Engine::Vec3 SeekingPoint() const { return _seekingPoint; }
};

class WaypointSeekerComponent : public BaseComponent<WaypointSeekerComponentState, WaypointSeekerComponentStateType> {
    VELORA_CLASS(WaypointSeekerComponent, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<WaypointSeekerComponent>& f) { DeclareComponentFields(f); }

protected:
    // Activating a state does nothing; completing or leaving one has no implementation and fails loudly.
    void ActivateCurrentState() override {}
    void OnActivationComplete() override {
        throw NotImplementedError("WaypointSeekerComponent has no activation to complete");
    }
    void DeactivateCurrentState() override {
        throw NotImplementedError("WaypointSeekerComponent has no state to deactivate");
    }
};

}  // namespace Tessel
