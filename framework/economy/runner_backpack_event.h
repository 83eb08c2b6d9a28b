// RunnerBackpackEvent: announces that a runner emptied its backpack into the level's stock.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace Tessel {

class RunnerComponent;
class ResourceValue;

// Subtype values are stored in authored data and compared by value: never renumber them.
enum class RunnerBackpackEventType : std::int32_t {
    ResourcesMovedToTheLevel = 0,
};
static_assert(static_cast<std::int32_t>(RunnerBackpackEventType::ResourcesMovedToTheLevel) == 0);
VELORA_ENUM_MEMBERS(RunnerBackpackEventType, ResourcesMovedToTheLevel)

class RunnerBackpackEvent final : public BaseEvent<RunnerBackpackEventType, Engine::Ref<RunnerComponent>> {
public:
    // `resources` is the backpack list itself, not a copy: it must outlive the dispatch, and a listener
    // that needs the values afterwards copies them during its call.
    RunnerBackpackEvent(RunnerBackpackEventType eventSubtype, Engine::Ref<RunnerComponent> target,
                        const std::vector<ResourceValue>& resources)
        : BaseEvent(eventSubtype, std::move(target)), _resources(&resources) {}
    RunnerBackpackEvent(RunnerBackpackEventType eventSubtype, Engine::Ref<RunnerComponent> target,
                        const std::vector<ResourceValue>&& resources) = delete;

    [[nodiscard]] const std::vector<ResourceValue>& Resources() const noexcept { return *_resources; }

private:
    const std::vector<ResourceValue>* _resources;
};

}  // namespace Tessel
