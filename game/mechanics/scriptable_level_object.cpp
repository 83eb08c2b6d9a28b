// ScriptableLevelObject: the reward and the follow-up state.
#include "game/mechanics/scriptable_level_object.h"

#include "framework/level/level.h"

namespace Velora {

// Adds one of a resource to the level and then moves the own level object on when it enters the
// first state.
VELORA_REGISTER_CLASS(ScriptableLevelObject)

void ScriptableLevelObject::OnOwnStateChanged(const std::string& stateName) {
    if (stateName != state1) return;
    if (Tessel::Level* level = Tessel::Level::Instance(); level != nullptr && resource) {
        level->ModifyResourceCount(resource.Get(), 1.0f);
    }
    // A missing level or resource skips only the reward; the follow-up state is still set.
    if (state2.empty()) return;
    if (Tessel::LevelObject* own = GetLevelObject()) own->SetState(state2);
}

}  // namespace Velora
