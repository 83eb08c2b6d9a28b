// WorldDrawSource: something other than a renderer that adds quads to a camera's frame (world canvases).
#pragma once

#include <vector>

namespace Engine {

struct CameraView;
class DrawCollector;

// Sources add their quads after the renderers, each item with its own sorting layer rank, order and
// sort key set (DrawCollector::SortKey); they are then sorted with the renderers' quads.
class WorldDrawSource {
public:
    virtual ~WorldDrawSource() = default;
    virtual void CollectWorldItems(const CameraView& view, DrawCollector& collector) = 0;
};

void RegisterWorldDrawSource(WorldDrawSource& source);
void UnregisterWorldDrawSource(WorldDrawSource& source);
[[nodiscard]] const std::vector<WorldDrawSource*>& WorldDrawSources();

}  // namespace Engine
