// FrameBuilder: collects a camera's quads from the enabled renderers, sorts them and forms batches.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_item.h"
#include "engine/render/rect.h"

namespace Engine {

class Camera;
class Renderer;
class Scene;
class Transform;

// What a camera looks at: the world rectangle, and which renderers it draws.
struct CameraView {
    const Camera* camera = nullptr;
    Rect world{};
    // Only renderers of this scene (null: every scene).
    const Scene* onlyScene = nullptr;
    // Draws no renderer at all (a camera that only clears).
    bool drawsNothing = false;
};

// Handed to Renderer::CollectDrawItems. Begin() adds an item already filled in with the renderer's
// place in the drawing order and its material and returns it; the renderer sets corners, texture
// coordinates, colour and texture (and may change the stencil mode or sort key), then calls Add(),
// which keeps the item unless it lies outside the camera's view. The reference is valid until the next
// Begin.
class DrawCollector {
public:
    [[nodiscard]] DrawItem& Begin();
    // Gives the item of the last Begin its own texture and own coordinates per corner.
    void SetCorners(const DrawCorners& corners);
    // Keeps the item of the last Begin, or drops it when it is outside the view.
    void Add();
    [[nodiscard]] const CameraView& View() const { return _view; }

    // The sort key of (layer rank, order); `afterEqual` places it after every quad of that same key
    // (how a mask marks the end of its range).
    [[nodiscard]] static std::uint64_t SortKey(int layerRank, std::int32_t order, bool afterEqual = false);
    // The four world corners (bottom-left, bottom-right, top-right, top-left) of the local rectangle
    // [x0, x1] × [y0, y1] of a transform (its rotation and scale applied; z is dropped).
    [[nodiscard]] static std::array<Vec2, 4> WorldQuad(const Transform& transform, float x0, float y0, float x1,
                                                       float y1);

private:
    friend class FrameBuilder;
    CameraView _view;
    DrawItem _template;
    std::vector<DrawItem>* _out = nullptr;
    std::vector<DrawCorners>* _corners = nullptr;
    std::size_t _culled = 0;
};

class FrameBuilder {
public:
    struct Options {
        // Off: every quad is its own draw call (the baseline the batching is measured against).
        bool batching = true;
        std::uint32_t maxQuadsPerBatch = 16384;
    };

    void SetOptions(const Options& options) { _options = options; }
    [[nodiscard]] const Options& GetOptions() const { return _options; }

    // Builds the frame of one camera from `renderers` (in enable order): collects, culls, sorts,
    // makes vertices and batches. Results stay until the next Build.
    void Build(const CameraView& view, std::span<Renderer* const> renderers);

    [[nodiscard]] std::span<const DrawItem> Items() const { return _sorted; }
    [[nodiscard]] std::span<const SpriteVertex> Vertices() const { return _vertices; }
    [[nodiscard]] std::span<const DrawBatch> Batches() const { return _batches; }
    // Quads dropped because they were outside the view.
    [[nodiscard]] std::size_t CulledCount() const { return _collector._culled; }

    // The premultiplied tint packed as the vertices carry it.
    [[nodiscard]] static std::uint32_t PackColor(Color color);

private:
    void Sort();
    void MakeVertices();
    void MakeBatches();

    Options _options;
    DrawCollector _collector;
    std::vector<DrawItem> _collected;
    std::vector<DrawCorners> _corners;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> _order;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> _orderSpare;
    std::vector<DrawItem> _sorted;
    std::vector<SpriteVertex> _vertices;
    std::vector<DrawBatch> _batches;
};

}  // namespace Engine
