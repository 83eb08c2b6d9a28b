// WorkTrigger: gives the level one of a resource the first time work on its object makes progress.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "framework/economy/resource.h"
#include "framework/economy/work_component_event.h"

namespace Velora {

// Authored: `resource`. While enabled it follows WorkComponentEvent: the first WorkProgress of the work component
// on its own scene object after work has started adds 1 of `resource` to the level and disables this component
// (enabling it again arms it again).
class WorkTrigger : public Engine::Behaviour {
    VELORA_CLASS(WorkTrigger, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<WorkTrigger>& f) { f.Add("resource", &WorkTrigger::resource); }

    void OnEnable() override;
    void OnDisable() override;

    void SetResource(Tessel::Resource* kind) { resource = kind; }

private:
    void OnWorkEvent(const Tessel::WorkComponentEvent& workEvent);

    Engine::Ref<Tessel::Resource> resource;
};

}  // namespace Velora
