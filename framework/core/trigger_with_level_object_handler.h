// TriggerWithLevelObjectHandler<…>: the general handler bound to the level object that owns it.
#pragma once

#include <cstdint>

#include "engine/object/ref.h"
#include "framework/core/trigger_handler.h"

namespace Tessel {

class LevelObject;

// Counts like the general handler; the target selection `TriggerOwner` compares an event's level object with
// TargetLevelObject (held weakly: once that object is gone, no event fits).
template <class TEvent, class TEventType, class TEventTarget>
class TriggerWithLevelObjectHandler : public TriggerHandler<TEvent, TEventType, TEventTarget> {
public:
    using Base = TriggerHandler<TEvent, TEventType, TEventTarget>;
    using typename Base::TriggerType;

    TriggerWithLevelObjectHandler(std::int32_t neededCount, TEventType eventType, const TriggerType* trigger)
        : Base(neededCount, eventType, trigger) {}
    TriggerWithLevelObjectHandler(std::int32_t neededCount, TEventType eventType, const TriggerType* trigger,
                                  LevelObject* targetLevelObject)
        : Base(neededCount, eventType, trigger), _targetLevelObject(targetLevelObject) {}

    [[nodiscard]] LevelObject* TargetLevelObject() const { return _targetLevelObject.Get(); }
    void SetTargetLevelObject(LevelObject* levelObject) { _targetLevelObject = levelObject; }

private:
    Engine::Ref<LevelObject> _targetLevelObject;
};

}  // namespace Tessel
