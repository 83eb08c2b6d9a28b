// DruidEvent: announces the druid's processing, updates and firing.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {
class LevelObject;
}  // namespace Tessel

namespace Velora {

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class DruidEventType : std::int32_t {
    Processing = 0,
    Update = 1,
    Fire = 2,
};
static_assert(static_cast<std::int32_t>(DruidEventType::Processing) == 0);
static_assert(static_cast<std::int32_t>(DruidEventType::Update) == 1);
static_assert(static_cast<std::int32_t>(DruidEventType::Fire) == 2);
VELORA_ENUM_MEMBERS(DruidEventType, Processing, Update, Fire)

class DruidEvent final : public Tessel::BaseEvent<DruidEventType, Engine::Ref<Tessel::LevelObject>> {
public:
    DruidEvent(DruidEventType eventSubtype, Engine::Ref<Tessel::LevelObject> target)
        : BaseEvent(eventSubtype, std::move(target)) {}
};

}  // namespace Velora
