// TweenComponentState: the tween a level object plays when it enters some states.
#pragma once

#include "engine/asset/field.h"
#include "engine/object/ref.h"
#include "framework/levelobject/base_component_state.h"
#include "framework/levelobject/scriptable_tween.h"
#include "framework/levelobject/tween_component_state_type.h"

namespace Tessel {

// Adds one tween reference to the fields of a component record. It is passed in and out as a raw
// pointer but kept as an engine Ref; when it is null, activating the record plays nothing.
class TweenComponentState : public BaseComponentState<TweenComponentStateType> {
public:
    // The type needs its Tessel:: prefix because this method's name hides it inside the class.
    [[nodiscard]] Tessel::ScriptableTween* ScriptableTween() const { return _scriptableTween.Get(); }
    void SetScriptableTween(Tessel::ScriptableTween* tween) { _scriptableTween = tween; }

    static void DeclareFields(Engine::Fields<TweenComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_scriptableTween", &TweenComponentState::_scriptableTween);
    }

private:
    Engine::Ref<Tessel::ScriptableTween> _scriptableTween;
};

}  // namespace Tessel
