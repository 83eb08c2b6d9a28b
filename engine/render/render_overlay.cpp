// The registry of overlays.
#include "engine/render/render_overlay.h"

#include <algorithm>

namespace Engine {

namespace {
// Keeps a list of overlay pointers, without owning them, in registration order. Registering an
// overlay again keeps its original place, and unregistering one that is not listed does nothing.
std::vector<RenderOverlay*>& Registry() {
    static std::vector<RenderOverlay*> overlays;
    return overlays;
}
}  // namespace

void RegisterRenderOverlay(RenderOverlay& overlay) {
    auto& overlays = Registry();
    if (std::find(overlays.begin(), overlays.end(), &overlay) == overlays.end()) overlays.push_back(&overlay);
}

void UnregisterRenderOverlay(RenderOverlay& overlay) { std::erase(Registry(), &overlay); }

const std::vector<RenderOverlay*>& RenderOverlays() { return Registry(); }

}  // namespace Engine
