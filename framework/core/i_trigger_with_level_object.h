// ITriggerWithLevelObject: a trigger that selects events by the level object they concern.
#pragma once

#include <memory>

#include "framework/core/i_trigger_handler.h"
#include "framework/core/trigger_with_level_object_type.h"

namespace Tessel {

class LevelObject;

class ITriggerWithLevelObject {
public:
    virtual ~ITriggerWithLevelObject() = default;

    [[nodiscard]] virtual TriggerWithLevelObjectType TargetType() const = 0;
    // A new, not yet started handler bound to `levelObject` (whatever the target type).
    [[nodiscard]] virtual std::unique_ptr<ITriggerHandler> GetHandler(LevelObject& levelObject) const = 0;

protected:
    ITriggerWithLevelObject() = default;
    ITriggerWithLevelObject(const ITriggerWithLevelObject&) = default;
    ITriggerWithLevelObject& operator=(const ITriggerWithLevelObject&) = default;
};

}  // namespace Tessel
