// IUiMeshContributor: a UI component that adds quads of its own to the draw list (an input field's caret).
#pragma once

#include <vector>

#include "engine/ui/ui_draw_list.h"

namespace Engine {

// Called when the draw list is built, after the graphics of the same object; quads are in the canvas's
// drawing space (world positions: screen pixels for an overlay) and are clipped like the graphics'.
class IUiMeshContributor {
public:
    virtual ~IUiMeshContributor() = default;
    virtual void AppendDrawQuads(std::vector<UiQuad>& out) = 0;
};

}  // namespace Engine
