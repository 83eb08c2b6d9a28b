// LimitedResourceValue: a resource amount with an integer ceiling — one entry of a level's stock.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>

#include "framework/economy/resource_value.h"

namespace Tessel {

// The level keeps 0 <= Count <= ResourceLimit after each of its operations; kNoLimit stands for no ceiling.
class LimitedResourceValue : public ResourceValue {
public:
    static constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

    LimitedResourceValue() = default;
    LimitedResourceValue(Engine::Ref<Tessel::Resource> resource, float count, std::int32_t resourceLimit)
        : ResourceValue(std::move(resource), count), _resourceLimit(resourceLimit) {}

    static void DeclareFields(Engine::Fields<LimitedResourceValue>& f) {
        DeclareValueFields(f);
        f.Add("_resourceLimit", &LimitedResourceValue::_resourceLimit);
    }

    [[nodiscard]] std::int32_t ResourceLimit() const { return _resourceLimit; }
    void SetResourceLimit(std::int32_t limit) { _resourceLimit = limit; }

private:
    std::int32_t _resourceLimit = kNoLimit;
};

}  // namespace Tessel
