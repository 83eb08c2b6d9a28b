// SceneSwitchingButton: a button that changes to its scene through the scene switcher when clicked.
#pragma once

#include <cstdint>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "framework/core/scene_field.h"
#include "framework/core/scene_field_codec.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Tessel {

// On the object of a Button. While enabled it listens to the button's click and calls
// SceneSwitcher::SwitchScene with `nextScene` (authored as a scene name; empty: the previous scene).
// OnClick() does the same, for authored calls and tests.
class SceneSwitchingButton final : public Engine::Behaviour {
    VELORA_CLASS(SceneSwitchingButton, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<SceneSwitchingButton>& f) {
        f.Add("nextScene", &SceneSwitchingButton::nextScene);
    }
    static void DeclareMethods(Engine::Methods<SceneSwitchingButton>& m) {
        m.Add("OnClick", &SceneSwitchingButton::OnClick);
    }

    void OnEnable() override;
    void OnDisable() override;

    void OnClick();

    SceneField nextScene;

private:
    Engine::Ref<Engine::Button> _button;
    std::int32_t _listener = -1;
};

}  // namespace Tessel
