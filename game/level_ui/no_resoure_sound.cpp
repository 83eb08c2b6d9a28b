// NoResoureSound: one sound per burst of missing-resource events, held off for a short real-time lock.
#include "game/level_ui/no_resoure_sound.h"

#include "engine/object/game_object.h"
#include "framework/core/event_manager.h"
#include "game/level_ui/no_resource_event.h"
#include "game/level_ui/ui_sound.h"

namespace Velora {

VELORA_REGISTER_CLASS(NoResoureSound)

void NoResoureSound::Awake() {
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<NoResourceEvent>(this, &NoResoureSound::OnNoResourceEvent);
    }
}

void NoResoureSound::OnNoResourceEvent(const NoResourceEvent& /*noResourceEvent*/) {
    // Routines need an active owner; an inactive panel stays silent.
    if (isPlaying || !GetGameObject().ActiveInHierarchy()) return;
    StartRoutine(PlayOnce());
}

Engine::Routine NoResoureSound::PlayOnce() {
    isPlaying = true;
    _noResourceAudioSource = PlayUiSound(&_noResourceSound);
    co_await Engine::WaitForSecondsRealtime(kLockSeconds);
    isPlaying = false;
}

// Deactivation ends the lock's routine; without this the sound would never play again.
void NoResoureSound::OnDisable() { isPlaying = false; }

void NoResoureSound::OnDestroy() {
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<NoResourceEvent>(this, &NoResoureSound::OnNoResourceEvent);
    }
    _noResourceAudioSource.Stop();
}

}  // namespace Velora
