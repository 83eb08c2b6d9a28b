// BlackRect: the backdrop's delayed fade.
#include "game/level_ui/black_rect.h"

#include "engine/object/game_object.h"
#include "engine/tween/tween.h"

namespace Velora {

// Switches off the backdrop's first child at once and leaves the fade to a routine that waits
// first. The routine's handle keeps a second wait from starting, and the tween's handle lets a new
// fade replace a running one.
VELORA_REGISTER_CLASS(BlackRect)

void BlackRect::Hide() {
    Engine::GameObject& self = GetGameObject();
    // Done before the pending check, so a repeated call still switches off a child that was shown
    // again.
    if (self.ChildCount() > 0) self.Child(0).SetActive(false);
    // Routines run only on an active object; a backdrop that is not shown has nothing to fade.
    if (HidePending() || !self.ActiveInHierarchy()) return;
    _hideCoroutine = StartRoutine(HideAfterDelay());
}

void BlackRect::Click() { OnClick.Invoke(this); }

Engine::Routine BlackRect::HideAfterDelay() {
    co_await Engine::WaitForSeconds(kHideDelaySeconds);
    // An earlier fade can still be running, because the pending check covers only the wait before
    // it.
    _sequence.Kill();
    Engine::UiImage* image = _image.Get();
    if (image == nullptr) co_return;
    // The tween's callbacks run after this routine has ended, so they hold a handle they can test.
    const Engine::Ref<Engine::UiImage> imageRef(image);
    _sequence = Engine::Tween::To([imageRef] { return imageRef ? imageRef->GetColor() : Engine::Color{}; },
                                  [imageRef](Engine::Color color) {
                                      if (imageRef) imageRef->SetColor(color);
                                  },
                                  Engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, kFadeSeconds)
                    .SetTarget(*image)
                    .OnComplete([imageRef] {
                        if (imageRef) imageRef->SetEnabled(false);
                    });
}

}  // namespace Velora
