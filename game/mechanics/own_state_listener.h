// OwnStateListener: a behaviour that follows the state changes of its own level object while it is enabled.
#pragma once

#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"

namespace Velora {

// Not a registered class: the components built on it name Engine::Behaviour as their registered base.
// The level object on the same scene object is taken at creation; LevelObjectEvent is followed from every enable
// to the matching disable (and destroy), so a component switched off hears nothing and one switched on again
// listens again. The enable hook runs inside the activation or copy that makes the object live, so the first
// state, which the level object announces at the end of that frame, is always heard.
class OwnStateListener : public Engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The level object on this component's scene object (empty when there is none).
    [[nodiscard]] Tessel::LevelObject* GetLevelObject() const { return levelObject.Get(); }

protected:
    // A StateChanged of the own level object; `stateName` is the state it entered.
    virtual void OnOwnStateChanged(const std::string& stateName) = 0;

    Engine::Ref<Tessel::LevelObject> levelObject;

private:
    void OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent);
    void StopListening();

    bool _listening = false;
};

}  // namespace Velora
