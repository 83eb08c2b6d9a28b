// AudioListener: forwards to the current audio system.
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace Engine {

// Passes the listener's pause, volume and view on to the current audio system and keeps no state
// of its own, so a value set while there is no system is lost, not saved for the next one.
// Position and view bounds share one ListenerView, which is why their setters read it, change
// their own part and write it back.
void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->SetListenerPaused(paused);
}

bool AudioListener::IsPaused() {
    const AudioSystem* system = AudioSystem::TryCurrent();
    return system != nullptr && system->ListenerPaused();
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->SetListenerVolume(volume);
}

float AudioListener::Volume() {
    const AudioSystem* system = AudioSystem::TryCurrent();
    return system != nullptr ? system->ListenerVolume() : 1.0f;
}

void AudioListener::SetPosition(Vec2 position) {
    if (AudioSystem* system = AudioSystem::TryCurrent()) {
        ListenerView view = system->View();
        view.position = position;
        system->SetView(view);
    }
}

Vec2 AudioListener::Position() { return View().position; }

void AudioListener::SetView(Vec2 halfSize, float fallOff) {
    if (AudioSystem* system = AudioSystem::TryCurrent()) {
        ListenerView view = system->View();
        view.halfSize = halfSize;
        view.fallOff = fallOff;
        system->SetView(view);
    }
}

// Zero sizes stand for the unbounded view; the listener's position is kept.
void AudioListener::ClearView() { SetView({}, 0.0f); }

ListenerView AudioListener::View() {
    const AudioSystem* system = AudioSystem::TryCurrent();
    return system != nullptr ? system->View() : ListenerView{};
}

}  // namespace Engine
