// ResourceValueProducerComponentState: the resource values a resource producer adds per cycle in some states.
#pragma once

#include <utility>
#include <vector>

#include "framework/economy/base_producer_component_state.h"
#include "framework/economy/resource_value.h"

namespace Tessel {

// Authored fields after the producer record's: `_resourceValues`, added to the stock in list order.
class ResourceValueProducerComponentState : public BaseProducerComponentState {
public:
    static void DeclareFields(Engine::Fields<ResourceValueProducerComponentState>& f) {
        DeclareProducerStateFields(f);
        f.Add("_resourceValues", &ResourceValueProducerComponentState::_resourceValues);
    }

    [[nodiscard]] const std::vector<ResourceValue>& ResourceValues() const { return _resourceValues; }
    void SetResourceValues(std::vector<ResourceValue> values) { _resourceValues = std::move(values); }

private:
    std::vector<ResourceValue> _resourceValues;
};

}  // namespace Tessel
