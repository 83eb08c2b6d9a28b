// GUIExtend: small additions to the debug overlay's drawing used by the framework's debug views.
#pragma once

#include <string_view>

#include "engine/debug/debug_gui.h"

namespace Tessel {

class GUIExtend {
public:
    // Draws `text` four times in the outline style (black by default) offset by (−1, −1), (+1, −1),
    // (−1, +1), (+1, +1), then once at the position in the main style (white by default).
    static void LabelOutlined(const Engine::GuiRect& position, std::string_view text,
                              const Engine::GuiStyle& mainStylestyle = Engine::GuiStyle::White(),
                              const Engine::GuiStyle& outlineStyle = Engine::GuiStyle::Black()) {
        Engine::DebugGui::LabelOutlined(position, text, mainStylestyle, outlineStyle);
    }
};

}  // namespace Tessel
