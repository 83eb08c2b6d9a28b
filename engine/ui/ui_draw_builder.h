// UiDrawBuilder: turns canvases into the draw list — graphics' quads placed in drawing space and clipped.
#pragma once

#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace Engine {

class Canvas;

class UiDrawBuilder {
public:
    UiDrawBuilder() = delete;

    // Appends one batch per canvas (in the order given) to `out`.
    static void Build(const std::vector<Canvas*>& canvases, UiDrawList& out);
    // Cuts an axis-aligned quad to `clip` (positions and texture coordinates); false when nothing is left. A
    // quad that is not an axis-aligned rectangle is kept whole unless its bounds miss `clip`.
    static bool Clip(UiQuad& quad, const Rect& clip);
};

}  // namespace Engine
