// VisibilityAreaComponentState: a visibility area's settings for some states — whether it shows or hides.
#pragma once

#include "engine/asset/field.h"
#include "framework/levelobject/abstract_area_component_state.h"
#include "framework/levelobject/visibility_area_effect.h"

namespace Tessel {

// Holds the show-or-hide setting of an area record, Show unless the data says otherwise, and
// declares it after the shared area fields.
class VisibilityAreaComponentState : public AbstractAreaComponentState {
public:
    // The enum is written with its namespace because this method's name hides it inside the class.
    [[nodiscard]] Tessel::VisibilityAreaEffect VisibilityAreaEffect() const { return _visibilityAreaEffect; }
    void SetVisibilityAreaEffect(Tessel::VisibilityAreaEffect effect) { _visibilityAreaEffect = effect; }

    static void DeclareFields(Engine::Fields<VisibilityAreaComponentState>& f) {
        DeclareAreaStateFields(f);
        f.Add("_visibilityAreaEffect", &VisibilityAreaComponentState::_visibilityAreaEffect);
    }

private:
    Tessel::VisibilityAreaEffect _visibilityAreaEffect = Tessel::VisibilityAreaEffect::Show;
};

}  // namespace Tessel
