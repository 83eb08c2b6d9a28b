// ObjectProducerEvent: announces an object producer's start, progress and finished products.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class ObjectProducerComponent;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class ObjectProducerEventType : std::int32_t {
    StartProduce = 0,
    Produced = 1,
    UpdateProgress = 2,
};
static_assert(static_cast<std::int32_t>(ObjectProducerEventType::StartProduce) == 0);
static_assert(static_cast<std::int32_t>(ObjectProducerEventType::Produced) == 1);
static_assert(static_cast<std::int32_t>(ObjectProducerEventType::UpdateProgress) == 2);
VELORA_ENUM_MEMBERS(ObjectProducerEventType, StartProduce, Produced, UpdateProgress)

class ObjectProducerEvent final : public BaseEvent<ObjectProducerEventType, Engine::Ref<ObjectProducerComponent>> {
public:
    ObjectProducerEvent(ObjectProducerEventType eventSubtype, Engine::Ref<ObjectProducerComponent> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Tessel
