// Tutorial: registration.
#include "game/level_ui/tutorial.h"

namespace Velora {

// Registers the class and ties each authored field name to its member, outside the header's class
// body because Position's member names follow it.
VELORA_REGISTER_CLASS(Tutorial)

void Tutorial::DeclareFields(Engine::Fields<Tutorial>& f) {
    f.Add("_text", &Tutorial::_text)
        .Add("_position", &Tutorial::_position)
        .Add("_tagCollection", &Tutorial::_tagCollection)
        .Add("_restrictedTasks", &Tutorial::_restrictedTasks)
        .Add("_closeTrigger", &Tutorial::_closeTrigger);
}

}  // namespace Velora
