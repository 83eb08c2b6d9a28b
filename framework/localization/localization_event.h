// LocalizationEvent: announces that the language tables or a localized picture finished loading.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class LocalizationManager;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class LocalizationEventType : std::int32_t {
    StringsLoaded = 0,
    ImageLoaded = 1,
};
static_assert(static_cast<std::int32_t>(LocalizationEventType::StringsLoaded) == 0);
static_assert(static_cast<std::int32_t>(LocalizationEventType::ImageLoaded) == 1);
VELORA_ENUM_MEMBERS(LocalizationEventType, StringsLoaded, ImageLoaded)

// The target always stays empty.
class LocalizationEvent final : public BaseEvent<LocalizationEventType, Engine::Ref<LocalizationManager>> {
public:
    explicit LocalizationEvent(LocalizationEventType eventSubtype) : BaseEvent(eventSubtype, {}) {}
};

}  // namespace Tessel
