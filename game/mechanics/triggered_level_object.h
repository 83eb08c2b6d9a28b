// TriggeredLevelObject: the base of scripting components that react to state changes of their own level object.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"

namespace Velora {

// Takes the level object on its own scene object and follows its LevelObjectEvents from the creation hook until
// it is destroyed (also while disabled); every StateChanged of that object is passed to TriggeredEvent. Listening
// from creation, not from Start, matters for objects that are activated or copied during a frame: their level
// object announces its first state at the end of that frame, before any Start of theirs has run.
class TriggeredLevelObject : public Engine::Behaviour {
    VELORA_CLASS(TriggeredLevelObject, Engine::Behaviour)

public:
    void Awake() override;
    void OnDestroy() override;

    // The level object on this component's scene object (empty before creation or when there is none).
    [[nodiscard]] Tessel::LevelObject* GetLevelObject() const { return levelObject.Get(); }

protected:
    // Called for every StateChanged of the own level object; the base does nothing.
    virtual void TriggeredEvent(const Tessel::LevelObjectEvent& levelObjectEvent);

    Engine::Ref<Tessel::LevelObject> levelObject;

private:
    void OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent);

    bool _listening = false;
};

}  // namespace Velora
