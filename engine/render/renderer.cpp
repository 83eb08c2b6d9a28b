// Renderer: sorting-layer rank and default bounds.
#include "engine/render/renderer.h"

#include "engine/object/game_object.h"
#include "engine/render/sorting_layers.h"

namespace Engine {

VELORA_REGISTER_CLASS(Renderer)

int Renderer::SortingLayerRank() const { return SortingLayers::Rank(_sortingLayerName); }

Bounds Renderer::WorldBounds() const { return {GetGameObject().GetTransform().Position(), {}}; }

}  // namespace Engine
