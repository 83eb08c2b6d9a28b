// CancelTask: a zone on a level object that calls off the work of every worker who walks into it.
#pragma once

#include <string>

#include "engine/object/behaviour.h"

namespace Engine {
class Collider2D;
}  // namespace Engine

namespace Velora {

// Authored: `disabledState` (default "Disabled") and `finalState` (default "Final"). The zone is this object's
// trigger collider. When a unit's collider enters it while the zone is on and its own level object is in neither
// state, and the unit is a worker whose level object is not in "RunToBase": every queued task that is the
// worker's current task or lists the worker is cancelled through the task manager (refunded as any cancel), and
// the unit's state becomes "Canceled". An entry while the zone's object is in one of the two states switches the
// zone off for good (`isActive` false).
class CancelTask : public Engine::Behaviour {
    VELORA_CLASS(CancelTask, Engine::Behaviour)

public:
    static constexpr const char* kRunToBaseState = "RunToBase";
    static constexpr const char* kCanceledState = "Canceled";

    static void DeclareFields(Engine::Fields<CancelTask>& f) {
        f.Add("disabledState", &CancelTask::disabledState).Add("finalState", &CancelTask::finalState);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    [[nodiscard]] bool IsActive() const { return isActive; }
    void SetStates(std::string disabled, std::string final) {
        disabledState = std::move(disabled);
        finalState = std::move(final);
    }

private:
    std::string disabledState = "Disabled";
    std::string finalState = "Final";
    bool isActive = true;
};

}  // namespace Velora
