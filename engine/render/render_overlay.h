// RenderOverlay: something drawn over every camera at the end of the render point (screen UI, tools).
#pragma once

#include <vector>

namespace Engine {

class RenderBackend;

// Overlays draw in registration order after all cameras, each as passes of its own in screen pixels.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void DrawOverlay(RenderBackend& backend, int screenWidth, int screenHeight) = 0;
};

void RegisterRenderOverlay(RenderOverlay& overlay);
void UnregisterRenderOverlay(RenderOverlay& overlay);
[[nodiscard]] const std::vector<RenderOverlay*>& RenderOverlays();

}  // namespace Engine
