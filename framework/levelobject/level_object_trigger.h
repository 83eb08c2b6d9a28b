// LevelObjectTrigger: counts level-object events of one subtype for the level objects it selects.
#pragma once

#include "engine/object/ref.h"
#include "framework/core/trigger_with_level_object.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"

namespace Tessel {

// Binds the shared trigger base to level-object events, their subtype enum and a handle to the
// level object. The class supplies the step that takes the object from an event, and forwards
// field declaration to the base.
class LevelObjectTrigger final
    : public TriggerWithLevelObject<LevelObjectEvent, LevelObjectEventType, Engine::Ref<LevelObject>> {
public:
    using Base = TriggerWithLevelObject<LevelObjectEvent, LevelObjectEventType, Engine::Ref<LevelObject>>;
    VELORA_CLASS(LevelObjectTrigger, Base)

public:
    [[nodiscard]] LevelObject* GetEventLevelObject(const LevelObjectEvent& triggerEvent) const override {
        // The event's target is the level object itself; a destroyed target yields null.
        return triggerEvent.Target().Get();
    }

    static void DeclareFields(Engine::Fields<LevelObjectTrigger>& f) { DeclareTriggerFields(f); }
};

}  // namespace Tessel
