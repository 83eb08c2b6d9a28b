// Dialog: registration.
#include "game/level_ui/dialog.h"

namespace Velora {

// Binds the names a dialog line is authored under to its text, picture and side.
VELORA_REGISTER_CLASS(Dialog)

void Dialog::DeclareFields(Engine::Fields<Dialog>& f) {
    f.Add("_text", &Dialog::_text).Add("_image", &Dialog::_image).Add("_position", &Dialog::_position);
}

}  // namespace Velora
