// OpenWindowChangeDifficult: the button that opens the difficulty window, except on easy.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace Velora {

// On a button. Authored: `windowChangeDifficult`. Start binds the button's click. A click while the active
// profile's difficulty is above 0 (normal or hard) opens the window: a Window on that object is shown (so the
// difficulty window sets its toggles), otherwise the object is activated. On easy a click does nothing.
class OpenWindowChangeDifficult : public Engine::Behaviour {
    VELORA_CLASS(OpenWindowChangeDifficult, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<OpenWindowChangeDifficult>& f) {
        f.Add("windowChangeDifficult", &OpenWindowChangeDifficult::windowChangeDifficult);
    }
    static void DeclareMethods(Engine::Methods<OpenWindowChangeDifficult>& m) {
        m.Add("OnClick", &OpenWindowChangeDifficult::OnClick);
    }

    void SetWindow(Engine::GameObject* window) { windowChangeDifficult = window; }

    void OnClick();
    void Start() override;

private:
    Engine::Ref<Engine::GameObject> windowChangeDifficult;
};

}  // namespace Velora
