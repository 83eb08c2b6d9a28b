// Draws the screen-overlay canvases of the current run's UI over every camera.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/render/builtin_textures.h"
#include "engine/render/camera.h"
#include "engine/render/draw_item.h"
#include "engine/render/frame_builder.h"
#include "engine/render/material.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_overlay.h"
#include "engine/render/texture.h"
#include "engine/render/world_draw_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"

namespace Engine {

namespace {

// One pass in screen pixels with the overlay canvases' quads, in draw-list order, batched by texture and
// material.
class UiRenderOverlay final : public RenderOverlay {
public:
    // The base class is handed a reference to this object, not a copy. Copying is therefore
    // deleted and the destructor unregisters, so the registry is not left pointing at a dead
    // overlay.
    UiRenderOverlay() { RegisterRenderOverlay(*this); }
    UiRenderOverlay(const UiRenderOverlay&) = delete;
    UiRenderOverlay& operator=(const UiRenderOverlay&) = delete;
    ~UiRenderOverlay() override { UnregisterRenderOverlay(*this); }

    // Rebuilds its items, vertices and batches from the draw list on each call, then submits them
    // as a single pass. World and camera canvases are skipped here because UiWorldDrawSource
    // collects them.
    void DrawOverlay(RenderBackend& backend, int screenWidth, int screenHeight) override {
        UiSystem* ui = UiSystem::Find();
        if (ui == nullptr) return;
        // Must come before the list is read, as the batches and quads below are taken from the
        // prepared frame.
        ui->PrepareFrame();
        const UiDrawList& list = ui->DrawList();
        // The vectors are members, so clearing them keeps their capacity for the next call.
        _items.clear();
        _vertices.clear();
        _batches.clear();
        for (const UiCanvasBatch& canvas : list.canvases) {
            if (canvas.space != UiSpace::Screen) continue;
            // The second bound keeps the index inside the quad list even if a batch's range
            // reaches past its end.
            for (std::size_t i = canvas.firstQuad; i < canvas.firstQuad + canvas.quadCount && i < list.quads.size();
                 ++i) {
                Add(list.quads[i]);
            }
        }
        if (_items.empty()) return;
        RenderPass pass;
        pass.cameraName = "UI overlay";
        pass.targetWidth = screenWidth;
        pass.targetHeight = screenHeight;
        pass.viewport = {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
        // The visible area equals the viewport, so one unit of a quad's position is one screen
        // pixel.
        pass.worldView = pass.viewport;
        // The cameras' picture is already in the target and must stay visible beneath the UI.
        pass.clear = ClearMode::Nothing;
        pass.items = _items;
        pass.vertices = _vertices;
        pass.batches = _batches;
        backend.Draw(pass);
    }

private:
    // Adds one draw item and exactly four vertices per quad, so item i owns vertices 4i to 4i + 3,
    // then extends the last batch or opens a new one.
    void Add(const UiQuad& quad) {
        const Texture* texture = quad.DrawnTexture();
        std::array<Vec2, 4> uv{};
        if (texture == nullptr) {
            texture = BuiltinTextures::White().get();
            // A solid quad samples the middle of the white texture at all four corners, which
            // leaves its own colour as the result.
            uv.fill({0.5f, 0.5f});
        } else {
            for (int k = 0; k < 4; ++k) uv[static_cast<std::size_t>(k)] = quad.TextureUv(k);
        }
        // Draw items run bottom-left, bottom-right, top-right, top-left; UI quads bottom-left,
        // top-left, top-right, bottom-right — the same two triangles either way.
        constexpr std::array<std::size_t, 4> kCorner{0, 3, 2, 1};
        const Material* material = quad.material != nullptr ? quad.material : &Material::Default();
        DrawItem item;
        item.texture = texture;
        item.material = material;
        item.color = quad.color;
        for (std::size_t k = 0; k < 4; ++k) item.corners[k] = quad.position[kCorner[k]];
        // These are still in the quad's order, where 0 and 2 are opposite corners: bottom-left and
        // top-right of an ordinary quad. The cut pieces of a radial fill need the per-corner
        // coordinates in the vertices instead.
        item.uvMin = uv[0];
        item.uvMax = uv[2];
        _items.push_back(item);
        const std::uint32_t color = FrameBuilder::PackColor(quad.color);
        for (std::size_t k = 0; k < 4; ++k) {
            const Vec2 p = quad.position[kCorner[k]];
            // Position, texture and local coordinates go through the same reordering; changing it
            // for one alone would twist the picture against its shape.
            const Vec2 t = uv[kCorner[k]];
            const Vec2 l = quad.local[kCorner[k]];
            _vertices.push_back({p.x, p.y, t.x, t.y, l.x, l.y, color});
        }
        const auto index = static_cast<std::uint32_t>(_items.size() - 1);
        // Only the last batch is compared, because joining an earlier one would change the drawing
        // order. Textures A, A, B, A with one material give three batches of 2, 1 and 1 items.
        if (!_batches.empty() && _batches.back().texture == texture && _batches.back().material == material) {
            ++_batches.back().itemCount;
        } else {
            DrawBatch batch;
            batch.firstItem = index;
            batch.itemCount = 1;
            batch.texture = texture;
            batch.material = material;
            _batches.push_back(batch);
        }
    }

    std::vector<DrawItem> _items;
    std::vector<SpriteVertex> _vertices;
    std::vector<DrawBatch> _batches;
};

// World-space and camera-space canvases join each camera's frame, sorted with the sprites by their
// canvas's sorting layer and order. A camera-space canvas is drawn only by its camera (the main camera
// when it names none). Each quad carries its texture and own coordinates per corner, so cut pieces of a
// radial fill sample the right part of their sprite and material effects run across the whole element.
class UiWorldDrawSource final : public WorldDrawSource {
public:
    UiWorldDrawSource() { RegisterWorldDrawSource(*this); }
    UiWorldDrawSource(const UiWorldDrawSource&) = delete;
    UiWorldDrawSource& operator=(const UiWorldDrawSource&) = delete;
    ~UiWorldDrawSource() override { UnregisterWorldDrawSource(*this); }

    // Runs once per camera view and hands over each matching quad as its own item; no batches are
    // formed here.
    void CollectWorldItems(const CameraView& view, DrawCollector& collector) override {
        UiSystem* ui = UiSystem::Find();
        if (ui == nullptr || view.camera == nullptr) return;
        ui->PrepareFrame();
        const UiDrawList& list = ui->DrawList();
        for (const UiCanvasBatch& canvas : list.canvases) {
            // The canvas reference can be empty, and it is dereferenced in the scene test that
            // follows.
            if (canvas.space != UiSpace::World || !canvas.canvas) continue;
            if (view.onlyScene != nullptr && canvas.canvas->GetGameObject().GetScene() != view.onlyScene) continue;
            if (canvas.cameraSpace) {
                const Component* owner = canvas.camera.Get();
                // An empty reference means the main camera. A component that is not a camera casts
                // to null, which never equals the view's camera, so that canvas is skipped.
                // World-space canvases bypass this test and go to every camera view that passes
                // the scene filter.
                const Camera* drawnBy = owner != nullptr ? dynamic_cast<const Camera*>(owner) : Camera::Main();
                if (drawnBy != view.camera) continue;
            }
            // Layer and order belong to the canvas, so one key serves all its quads.
            const std::uint64_t key = DrawCollector::SortKey(canvas.sortingLayerRank, canvas.sortingOrder);
            for (std::size_t i = canvas.firstQuad; i < canvas.firstQuad + canvas.quadCount && i < list.quads.size();
                 ++i) {
                const UiQuad& quad = list.quads[i];
                DrawItem& item = collector.Begin();
                // Begin returns a reference to fill in, so the item is reset first and no field
                // keeps an earlier value.
                item = DrawItem{};
                const Texture* texture = quad.DrawnTexture();
                constexpr std::array<std::size_t, 4> kCorner{0, 3, 2, 1};
                DrawCorners corners;
                if (texture == nullptr) {
                    item.texture = BuiltinTextures::White().get();
                    item.uvMin = item.uvMax = {0.5f, 0.5f};
                    corners.uv.fill({0.5f, 0.5f});
                } else {
                    item.texture = texture;
                    item.uvMin = quad.TextureUv(0);
                    item.uvMax = quad.TextureUv(2);
                    // The index k counts in item order and kCorner gives the matching quad corner:
                    // item corner 1, bottom-right, reads quad corner 3.
                    for (std::size_t k = 0; k < 4; ++k) corners.uv[k] = quad.TextureUv(static_cast<int>(kCorner[k]));
                }
                for (std::size_t k = 0; k < 4; ++k) {
                    item.corners[k] = quad.position[kCorner[k]];
                    corners.local[k] = quad.local[kCorner[k]];
                }
                // The corners belong to the item opened by Begin, so they are set before Add
                // completes it.
                collector.SetCorners(corners);
                item.material = quad.material != nullptr ? quad.material : &Material::Default();
                item.color = quad.color;
                item.layerRank = canvas.sortingLayerRank;
                item.sortingOrder = canvas.sortingOrder;
                item.sortKey = key;
                collector.Add();
            }
        }
    }
};

// Constructing these two objects registers them during static initialization; nothing else in the
// file uses them by name.
UiRenderOverlay g_uiOverlay;
UiWorldDrawSource g_uiWorldSource;

}  // namespace

}  // namespace Engine
