// BaseProducerComponentStateType: the cycle rules of the producer components.
#pragma once

#include <cstdint>

#include "engine/asset/enum_members.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class BaseProducerComponentStateType : std::int32_t {
    // Resource producer: the next cycle follows at once. Object producer: the next cycle starts when every
    // object of the last cycle has been collected (disabled).
    ContinuousProducingWithWaitGathering = 0,
    // The next cycle follows at once.
    ContinuousProducingWithoutWaitGathering = 1,
    // No further cycle while the state lasts.
    OneTimeProducing = 2,
};
static_assert(static_cast<std::int32_t>(BaseProducerComponentStateType::ContinuousProducingWithWaitGathering) == 0);
static_assert(static_cast<std::int32_t>(BaseProducerComponentStateType::ContinuousProducingWithoutWaitGathering) == 1);
static_assert(static_cast<std::int32_t>(BaseProducerComponentStateType::OneTimeProducing) == 2);
VELORA_ENUM_MEMBERS(BaseProducerComponentStateType, ContinuousProducingWithWaitGathering,
                    ContinuousProducingWithoutWaitGathering, OneTimeProducing)

}  // namespace Tessel
