// NullRenderBackend: recording passes instead of drawing them.
#include "engine/render/null_render_backend.h"

#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace Engine {

// Stands in for a drawing backend by copying each pass into a list that can be inspected
// afterwards. BeginFrame empties the list and the draw call count, each Draw appends one record,
// and the results stay readable until the next BeginFrame. Reading the screen or a texture yields
// a blank image of the right size.
NullRenderBackend::NullRenderBackend() = default;
NullRenderBackend::~NullRenderBackend() = default;

// With no fixed size it returns false and leaves both arguments untouched, which ReadScreen relies
// on. One side of 0 is enough to count as not fixed.
bool NullRenderBackend::ScreenSize(int& width, int& height) const {
    if (_width <= 0 || _height <= 0) return false;
    width = _width;
    height = _height;
    return true;
}

void NullRenderBackend::SetScreenSize(int width, int height) {
    _width = width;
    _height = height;
}

void NullRenderBackend::BeginFrame(int /*screenWidth*/, int /*screenHeight*/) {
    _passes.clear();
    _drawCalls = 0;
    ++_frames;
}

void NullRenderBackend::Draw(const RenderPass& pass) {
    _drawCalls += pass.batches.size();
    RecordedPass& record = _passes.emplace_back();
    record.cameraName = pass.cameraName;
    record.toTexture = pass.target != nullptr;
    record.viewport = pass.viewport;
    record.worldView = pass.worldView;
    record.clear = pass.clear;
    record.clearColor = pass.clearColor;
    record.drawCalls = pass.batches.size();
    // With recording off, the pass record and its counts are still kept; only the list of quads
    // stays empty.
    if (!_recording) return;
    record.draws.reserve(pass.items.size());
    for (std::size_t i = 0; i < pass.items.size(); ++i) {
        const DrawItem& item = pass.items[i];
        RecordedDraw& draw = record.draws.emplace_back();
        // Each item owns four consecutive vertices, so item 2 reads 8 to 11. If the vertex list is
        // shorter, the remaining corners keep their zero defaults.
        for (std::size_t k = 0; k < 4 && i * 4 + k < pass.vertices.size(); ++k) {
            const SpriteVertex& v = pass.vertices[i * 4 + k];
            draw.uv[k] = {v.u, v.v};
            draw.local[k] = {v.localU, v.localV};
        }
        draw.renderer = const_cast<Renderer*>(item.renderer);
        if (item.renderer != nullptr) draw.objectName = item.renderer->GetGameObject().Name();
        // Sprite, texture and material are kept as plain pointers, so they may be followed only
        // while those objects live; the object and shader names are copies.
        draw.sprite = item.sprite;
        draw.texture = item.texture;
        draw.material = item.material;
        if (item.material != nullptr) draw.shader = item.material->GetShader().name;
        draw.corners = item.corners;
        draw.color = item.color;
        draw.layerRank = item.layerRank;
        draw.sortingOrder = item.sortingOrder;
        draw.stencil = item.stencil;
    }
}

bool NullRenderBackend::ReadScreen(Image& out) {
    // Starts from Screen's size, which ScreenSize replaces only when a fixed one is set.
    int width = Screen::Width();
    int height = Screen::Height();
    (void)ScreenSize(width, height);
    out = Image(width, height, {0, 0, 0, 1});
    return true;
}

bool NullRenderBackend::ReadTexture(const Texture& texture, Image& out) {
    out = Image(texture.Width(), texture.Height(), {0, 0, 0, 0});
    return true;
}

}  // namespace Engine
