// UiDrawList: what the UI draws this frame — textured quads per canvas, in drawing order, for the drawing module.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/ref.h"
#include "engine/render/rect.h"

namespace Engine {

class Canvas;
class Component;
class Material;
class Sprite;
class Texture;

// What a quad samples.
enum class UiQuadSource : std::uint8_t {
    Color,    // no texture: a solid quad of its colour (carets, plain panels)
    Sprite,   // a sprite; uv is normalized over the sprite's region (0,0 its bottom-left, 1,1 its top-right)
    Texture,  // a texture (a glyph atlas page); uv is in the texture's own coordinates ((0,0) its first row)
};

// Four corners, drawn as the triangles (0,1,2) and (0,2,3) without face culling. Ordinary quads run
// bottom-left, top-left, top-right, bottom-right; cut pieces of a radial fill are fans from corner 0 whose
// last two corners may coincide. Colours are straight (not premultiplied) alpha.
struct UiQuad {
    std::array<Vec2, 4> position{};
    std::array<Vec2, 4> uv{};
    Color color{1, 1, 1, 1};
    UiQuadSource source = UiQuadSource::Color;
    const Sprite* sprite = nullptr;
    const Texture* texture = nullptr;
    // The corners in the 0…1 square of the graphic's whole rectangle (0,0 its bottom-left), what material
    // effects read as the element's own coordinates, so a glint crosses a sliced button once.
    std::array<Vec2, 4> local{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
    // The graphic's material (null: the default sprite material). Valid until the next rebuild.
    const Material* material = nullptr;
    // The rectangle of the masks above it (a scroll view's viewport), in the same space as the positions.
    // Quads that are axis-aligned rectangles are already cut to it (positions and uv), and quads wholly
    // outside are left out; a quad that is not axis-aligned is kept whole, and a backend may scissor it.
    Rect clip{};
    bool clipped = false;

    // The texture coordinates of corner `i` in the texture that is drawn (for a sprite: inside its
    // region of its atlas page, from Sprite::UvBottomLeft/UvTopRight).
    [[nodiscard]] Vec2 TextureUv(int i) const;
    // The texture that is drawn (the sprite's, which may load it), or null for a solid quad.
    [[nodiscard]] const Texture* DrawnTexture() const;
};

// Where a canvas's quad positions are.
enum class UiSpace : std::uint8_t {
    Screen,  // screen pixels, origin bottom-left, y up (overlay canvases): drawn after the world
    World,   // world units (camera and world canvases): drawn by a camera among the world's renderers
};

// The quads of one root canvas, in drawing order (first is bottom-most).
struct UiCanvasBatch {
    Ref<Canvas> canvas;
    UiSpace space = UiSpace::Screen;
    // Camera canvases: the camera component that draws it (null: the main camera). Null otherwise.
    Ref<Component> camera;
    bool cameraSpace = false;
    std::string sortingLayerName;
    int sortingLayerRank = 0;
    std::int32_t sortingOrder = 0;
    // Tie-break among canvases of equal layer and order: later-enabled canvases draw on top.
    std::uint64_t sequence = 0;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

// Rebuilt by UiSystem once per frame in its drawing step. `canvases` holds first the world and camera
// canvases by (sortingLayerRank, sortingOrder, sequence), then the overlays in the same order; a backend
// draws the world/camera batches interleaved with sprite renderers by (layer rank, order) and the overlays
// last, in list order. Sprite and texture pointers stay valid until the next rebuild.
struct UiDrawList {
    std::vector<UiQuad> quads;
    std::vector<UiCanvasBatch> canvases;
    std::int64_t frame = -1;

    void Clear() {
        quads.clear();
        canvases.clear();
    }
};

}  // namespace Engine
