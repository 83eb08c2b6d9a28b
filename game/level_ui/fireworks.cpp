// Fireworks: moving the effect into the level, the delayed show and the sound.
#include "game/level_ui/fireworks.h"

#include "engine/object/find.h"
#include "framework/level/level.h"
#include "game/level_ui/ui_sound.h"

namespace Velora {

// Detaches the firework from the window at creation, then plays sound and effect together after a
// short wait. The routine handle and sound handle are kept so that a repeated show or destruction
// can stop what is still pending.
VELORA_REGISTER_CLASS(Fireworks)

void Fireworks::Awake() {
    Engine::GameObject& self = GetGameObject();
    if (self.ChildCount() == 0) return;
    Engine::GameObject& firework = self.Child(0);
    _firework = &firework;
    if (Tessel::Level* level = Tessel::Level::Instance()) firework.SetParent(&level->GetGameObject());
    firework.SetActive(false);
}

void Fireworks::Show() {
    // Dropping the earlier wait first means repeated calls leave one pending show.
    StopRoutine(_coroutine);
    if (!GetGameObject().ActiveInHierarchy()) return;
    _coroutine = StartRoutine(ShowAfterDelay());
}

Engine::Routine Fireworks::ShowAfterDelay() {
    co_await Engine::WaitForSeconds(kShowDelaySeconds);
    // Stops the previous sound before its handle is overwritten.
    _fireworksAudioSource.Stop();
    _fireworksAudioSource = PlayUiSound(&_fireworksSound);
    if (_firework) _firework->SetActive(true);
}

void Fireworks::OnDestroy() {
    _fireworksAudioSource.Stop();
    StopRoutine(_coroutine);
    // Once moved under the level, the firework no longer goes with this object, so it is destroyed
    // explicitly.
    if (_firework && !_firework->IsChildOf(GetGameObject())) Engine::Destroy(*_firework.Get());
}

}  // namespace Velora
