// BlackRect: the scene's backdrop that fades away when the first window opens.
#pragma once

#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_image.h"
#include "framework/core/scene_singleton.h"

namespace Velora {

// A scene singleton. Hide deactivates the first child at once and, unless a hide is already pending, waits
// kHideDelaySeconds of game time, kills any running fade, fades `_image` to white with alpha 0 over
// kFadeSeconds and then disables the image. Show does nothing. Click raises `OnClick` (authored calls, like a
// button's).
class BlackRect : public Tessel::SceneSingleton<BlackRect> {
    VELORA_CLASS(BlackRect, Tessel::SceneSingleton<BlackRect>)

public:
    static constexpr float kHideDelaySeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.7f;

    static void DeclareFields(Engine::Fields<BlackRect>& f) {
        f.Add("_image", &BlackRect::_image).Add("OnClick", &BlackRect::OnClick);
    }
    static void DeclareMethods(Engine::Methods<BlackRect>& m) {
        m.Add("Hide", &BlackRect::Hide).Add("Show", &BlackRect::Show).Add("Click", &BlackRect::Click);
    }

    void Init() override {}

    void Hide();
    void Show() {}
    void Click();

    [[nodiscard]] bool HidePending() const { return _hideCoroutine.IsRunning(); }
    void SetImage(Engine::UiImage* image) { _image = image; }

    Engine::UiEvent<> OnClick;

private:
    Engine::Routine HideAfterDelay();

    Engine::Ref<Engine::UiImage> _image;
    Engine::RoutineHandle _hideCoroutine;
    Engine::TweenHandle _sequence;
};

}  // namespace Velora
