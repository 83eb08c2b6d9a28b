// SceneSwitchingButton: binding the button's click to a scene change.
#include "framework/core/scene_switching_button.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "framework/core/scene_switcher.h"

namespace Tessel {

// Ties a button's click to SceneSwitcher for as long as the component is enabled: OnEnable
// registers the listener and keeps its id, and OnDisable takes it off again.
VELORA_REGISTER_CLASS(SceneSwitchingButton)

void SceneSwitchingButton::OnEnable() {
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    // Without a Button on the object _listener stays -1, so OnDisable has nothing to remove.
    if (button == nullptr) return;
    _button = button;
    _listener = button->OnClick().AddListener([this] { OnClick(); }, Engine::Ref<Engine::Object>(this));
}

void SceneSwitchingButton::OnDisable() {
    if (Engine::Button* button = _button.Get(); button != nullptr && _listener >= 0) {
        button->OnClick().RemoveListener(_listener);
    }
    _button.Reset();
    _listener = -1;
}

void SceneSwitchingButton::OnClick() { SceneSwitcher::SwitchScene(nextScene.SceneName()); }

}  // namespace Tessel
