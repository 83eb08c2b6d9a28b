// TimedStateChange: starting, replacing and ending the wait.
#include "game/mechanics/timed_state_change.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/object/game_object.h"

namespace Velora {

// Keeps one pending switch at a time: a new call overwrites the target and cancels the earlier
// wait, and on an inactive object the target is stored but no wait starts.
void TimedStateChange::WaitThenSwitch(std::string target, float delay) {
    nextState = std::move(target);
    StopAllRoutines();
    _wait = {};
    if (GetGameObject().ActiveInHierarchy()) _wait = StartRoutine(Wait(delay));
}

void TimedStateChange::ArriveAtNextState() {
    // Looked up when the delay ends, because the level object may be gone by then.
    Tessel::LevelObject* own = levelObject.Get();
    if (own == nullptr) return;
    Engine::Log::Info(own->CurrentStateName() + " => " + nextState, own);
    own->SetState(nextState);
}

Engine::Routine TimedStateChange::Wait(float delay) {
    co_await Engine::WaitForSeconds(delay);
    ArriveAtNextState();
}

}  // namespace Velora
