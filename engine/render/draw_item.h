// DrawItem, SpriteVertex, DrawBatch, RenderPass: what a camera's frame is made of on its way to a backend.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace Engine {

class Camera;
class Material;
class Renderer;
class Sprite;
class Texture;

// How a quad takes part in sprite masking (the stencil buffer).
enum class StencilMode : std::uint8_t {
    None,            // drawn everywhere
    VisibleInside,   // drawn only where a mask is
    VisibleOutside,  // drawn only where no mask is
    MaskAdd,         // writes a mask (no colour)
    MaskRemove,      // takes a mask away again (no colour), at the end of its sorting range
};

// One textured quad in world space, with what it was drawn for. Corners run bottom-left, bottom-right,
// top-right, top-left in the quad's own frame (after flips and rotation they may point anywhere).
struct DrawItem {
    const Renderer* renderer = nullptr;
    const Sprite* sprite = nullptr;
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    std::array<Vec2, 4> corners{};
    // Texture coordinates at the bottom-left and top-right corners.
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    // Straight-alpha tint.
    Color color{1, 1, 1, 1};
    // Drawing order: sorting layer rank, order in layer, then a stable tie-break (see FrameBuilder).
    std::uint64_t sortKey = 0;
    std::int32_t sortingOrder = 0;
    std::int32_t layerRank = 0;
    StencilMode stencil = StencilMode::None;
    // The quad's own 0…1 coordinates mirrored (a flipped sprite), for shaders that read them.
    bool localFlipX = false;
    bool localFlipY = false;
    // Index of per-corner texture and own coordinates (DrawCorners, kept by the frame being built) that
    // replace uvMin/uvMax and the flips; kNoCornerData for an ordinary quad.
    static constexpr std::uint32_t kNoCornerData = 0xFFFFFFFFu;
    std::uint32_t cornerData = kNoCornerData;
};

// Texture and own coordinates per corner (in the DrawItem's corner order), for quads that are not a whole
// rectangle of their texture region: cut pieces of a radial fill, and interface quads whose effects run
// across the whole element rather than across each slice.
struct DrawCorners {
    std::array<Vec2, 4> uv{};
    std::array<Vec2, 4> local{};
};

// The vertex the backends draw: world position, texture coordinates, the quad's own 0…1 coordinates
// (for effects across a sprite), and the premultiplied tint packed as RGBA bytes.
struct SpriteVertex {
    float x, y;
    float u, v;
    float localU, localV;
    std::uint32_t color;
};

// Consecutive sorted quads drawn with one draw call: same texture, material and stencil mode.
struct DrawBatch {
    std::uint32_t firstItem = 0;
    std::uint32_t itemCount = 0;
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    StencilMode stencil = StencilMode::None;
};

enum class ClearMode : std::uint8_t { SolidColor, DepthOnly, Nothing };

// Everything one camera draws in a frame, sorted and batched.
struct RenderPass {
    const Camera* camera = nullptr;
    std::string cameraName;
    // Null: the screen.
    Texture* target = nullptr;
    // Size of the target in pixels, and the part the camera draws into (pixels from the bottom-left).
    int targetWidth = 0;
    int targetHeight = 0;
    Rect viewport{};
    // The world rectangle the viewport shows.
    Rect worldView{};
    ClearMode clear = ClearMode::SolidColor;
    Color clearColor{0, 0, 0, 1};
    std::span<const DrawItem> items;         // sorted
    std::span<const SpriteVertex> vertices;  // four per item, in item order
    std::span<const DrawBatch> batches;
};

}  // namespace Engine
