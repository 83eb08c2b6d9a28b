// BaseProducerComponentState: the per-state record shared by the producer components (the cycle time).
#pragma once

#include "framework/core/inherited_field.h"
#include "framework/economy/base_producer_component_state_type.h"
#include "framework/levelobject/base_component_state.h"

namespace Tessel {

// Authored field after the record's base fields: `_time`, the seconds of one cycle at speed 1. Member records
// declare it with DeclareProducerStateFields before their own fields.
class BaseProducerComponentState : public BaseComponentState<BaseProducerComponentStateType> {
public:
    [[nodiscard]] float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }

protected:
    template <class Derived>
    static void DeclareProducerStateFields(Engine::Fields<Derived>& f) {
        DeclareStateFields(f);
        AddInheritedField(f, "_time", &BaseProducerComponentState::_time);
    }

    float _time = 0.0f;
};

}  // namespace Tessel
