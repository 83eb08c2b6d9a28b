// Behaviour: routine ownership.
#include "engine/object/behaviour.h"

#include <algorithm>

#include "engine/runtime/runtime.h"

namespace Engine {

// Passes routine starts and stops on to the Runtime, while the list kept here serves the running
// count and tells the destructor whether there is anything to kill.
VELORA_REGISTER_CLASS(Behaviour)

Behaviour::~Behaviour() {
    // Without a current runtime there is nothing to unregister from, so teardown skips this.
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->UnregisterFrameBehaviour(*this);
        if (!_routines.empty()) runtime->KillRoutinesOf(*this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    auto state = handle._state.lock();
    if (!state || state->owner.Get() != this) return;
    Runtime::Current().KillRoutine(state);
}

void Behaviour::StopAllRoutines() { Runtime::Current().KillRoutinesOf(*this); }

std::size_t Behaviour::RunningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(), [](const auto& r) {
        // Entries that are done or marked for killing can still sit in the list, so they are not
        // counted.
        return r->status != RoutineState::Status::Done && !r->killRequested;
    }));
}

}  // namespace Engine
