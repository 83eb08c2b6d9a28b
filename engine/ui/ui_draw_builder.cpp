// UiDrawBuilder: the per-canvas walk that produces quads, and CPU clipping.
#include "engine/ui/ui_draw_builder.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_mesh_contributor.h"
#include "engine/ui/ui_tree_walk.h"

namespace Engine {

namespace {

// Turns canvases into one flat list of quads plus one batch per canvas that marks its range in
// that list. Build walks each canvas's objects, asks their graphics for quads in local space,
// moves these to world space, applies the group alpha and hands them to emit, which clips and
// stores them. Clip cuts axis-aligned quads on the CPU and interpolates their texture and local
// coordinates to match; rotated ones are kept whole. Quads from mesh contributors follow those of
// the graphics on the same object and skip the transform.
bool IsAxisAligned(const UiQuad& q) {
    const auto& p = q.position;
    return p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y;
}

// A per-corner value at normalized point (s, t) of an axis-aligned quad (s from corner 0 to 3, t from 0 to 1).
Vec2 At(const std::array<Vec2, 4>& corners, float s, float t) {
    // Corners 0 and 3 form the bottom edge and 1 and 2 the top, so (s, t) = (1, 0) gives corner 3
    // and (0, 1) gives corner 1.
    const Vec2 bottom = UiMath::Lerp(corners[0], corners[3], s);
    const Vec2 top = UiMath::Lerp(corners[1], corners[2], s);
    return UiMath::Lerp(bottom, top, t);
}

// The quads' corners in the 0…1 square of `rect` (the graphic's own rectangle, in local space).
void SetLocalCoordinates(std::vector<UiQuad>& quads, const Rect& rect) {
    // A side of zero length is divided by 1 instead, which avoids a division by zero.
    const float w = rect.width != 0 ? rect.width : 1.0f;
    const float h = rect.height != 0 ? rect.height : 1.0f;
    for (UiQuad& q : quads) {
        // With rect.x = -50 and a width of 100, a corner at x = 0 gets 0.5. Corners outside the
        // rectangle get values below 0 or above 1.
        for (std::size_t k = 0; k < 4; ++k)
            q.local[k] = {(q.position[k].x - rect.x) / w, (q.position[k].y - rect.y) / h};
    }
}

}  // namespace

// Returns false when the quad lies wholly outside the clip rectangle and should be dropped. On
// true the quad may have been cut, left as it was because it fits, or left whole because it is not
// axis-aligned.
bool UiDrawBuilder::Clip(UiQuad& quad, const Rect& clip) {
    const auto& p = quad.position;
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& c : p) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // A quad that only touches an edge of the rectangle counts as outside.
    if (maxX <= clip.x || minX >= clip.XMax() || maxY <= clip.y || minY >= clip.YMax()) return false;
    // Cutting a rotated quad could leave more than four corners, so it passes unchanged; emit
    // still records the clip rectangle in it.
    if (!IsAxisAligned(quad)) return true;
    if (minX >= clip.x && maxX <= clip.XMax() && minY >= clip.y && maxY <= clip.YMax()) return true;
    // s runs from corner 0's x to corner 3's x, t from corner 0's y to corner 1's y (either may run backwards).
    const float x0 = p[0].x, x1 = p[3].x, y0 = p[0].y, y1 = p[1].y;
    // Gives the fraction of the way from corner 0 to corner 3. With x0 = 0, x1 = 100 and a cut at
    // 25 it is 0.25; for a mirrored quad with x0 = 100, x1 = 0 and a cut at 75 it is also 0.25. A
    // quad without width gives 0.
    const auto sOf = [&](float x) { return x1 != x0 ? (x - x0) / (x1 - x0) : 0.0f; };
    const auto tOf = [&](float y) { return y1 != y0 ? (y - y0) / (y1 - y0) : 0.0f; };
    const float cx0 = std::clamp(x0, clip.x, clip.XMax());
    const float cx1 = std::clamp(x1, clip.x, clip.XMax());
    const float cy0 = std::clamp(y0, clip.y, clip.YMax());
    const float cy1 = std::clamp(y1, clip.y, clip.YMax());
    const UiQuad original = quad;
    // p refers to quad.position and sees the new corners from here on, so the fractions below use
    // the copies x0 to y1.
    quad.position = {Vec2{cx0, cy0}, Vec2{cx0, cy1}, Vec2{cx1, cy1}, Vec2{cx1, cy0}};
    const auto cut = [&](const std::array<Vec2, 4>& values) {
        return std::array<Vec2, 4>{At(values, sOf(cx0), tOf(cy0)), At(values, sOf(cx0), tOf(cy1)),
                                   At(values, sOf(cx1), tOf(cy1)), At(values, sOf(cx1), tOf(cy0))};
    };
    quad.uv = cut(original.uv);
    quad.local = cut(original.local);
    return true;
}

// Appends to `out` without clearing it, and the canvases keep the order in which they are passed.
// The pointers must not be null.
void UiDrawBuilder::Build(const std::vector<Canvas*>& canvases, UiDrawList& out) {
    std::vector<UiQuad> local;
    for (Canvas* canvas : canvases) {
        UiCanvasBatch batch;
        batch.canvas = canvas;
        batch.cameraSpace = canvas->GetRenderMode() == Canvas::RenderMode::ScreenSpaceCamera;
        // Only overlay canvases are in screen space; camera canvases count as world space and are
        // told apart by cameraSpace.
        batch.space =
            canvas->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay ? UiSpace::Screen : UiSpace::World;
        if (batch.cameraSpace) batch.camera = canvas->GetCamera();
        batch.sortingLayerName = canvas->SortingLayerName();
        batch.sortingLayerRank = canvas->SortingLayerRank();
        batch.sortingOrder = canvas->SortingOrder();
        batch.sequence = canvas->EnableSequence();
        // An index, not a pointer, because the vector may reallocate as it grows. If 12 quads are
        // already stored and this canvas emits 5, firstQuad is 12 and quadCount becomes 5.
        batch.firstQuad = out.quads.size();
        const float pixelsPerUnit = canvas->PixelsPerCanvasUnit();

        const auto emit = [&](UiQuad& q, const UiClip& clip) {
            if (clip.active) {
                // Needs positions in world space, since they are compared with worldRect. Dropped
                // quads are not stored and so do not count in quadCount.
                if (!Clip(q, clip.worldRect)) return;
                q.clip = clip.worldRect;
                q.clipped = true;
            }
            out.quads.push_back(q);
        };
        UiTreeWalk::Walk(*canvas, [&](GameObject& object, const UiClip& clip) {
            const Transform& transform = object.GetTransform();
            const float groupAlpha = CanvasGroup::EffectiveAlpha(object);
            if (groupAlpha <= 0.0f) return;
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                Component& component = object.ComponentAt(i);
                if (!component.IsActiveAndEnabled()) continue;
                if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
                    local.clear();
                    Runtime::Guard(graphic, "PopulateMesh", [&] { graphic->PopulateMesh(local, pixelsPerUnit); });
                    // Must run before the corners are transformed below, because GetRect() is in
                    // the graphic's local space.
                    if (const RectTransform* rt = graphic->GetRectTransform())
                        SetLocalCoordinates(local, rt->GetRect());
                    const Material* material = graphic->DrawingMaterial();
                    for (UiQuad& q : local) {
                        q.material = material;
                        q.color.a *= groupAlpha;
                        for (Vec2& p : q.position) {
                            const Vec3 world = transform.TransformPoint({p.x, p.y, 0});
                            p = {world.x, world.y};
                        }
                        emit(q, clip);
                    }
                }
            }
            // A second pass, so that contributed quads come after those of all graphics on this
            // object, whatever the component order.
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                Component& component = object.ComponentAt(i);
                if (!component.IsActiveAndEnabled()) continue;
                if (auto* contributor = dynamic_cast<IUiMeshContributor*>(&component)) {
                    local.clear();
                    Runtime::Guard(&component, "AppendDrawQuads", [&] { contributor->AppendDrawQuads(local); });
                    // These quads get no transform, material or local coordinates here, so
                    // AppendDrawQuads has to supply positions already in world space.
                    for (UiQuad& q : local) {
                        q.color.a *= groupAlpha;
                        emit(q, clip);
                    }
                }
            }
        });
        batch.quadCount = out.quads.size() - batch.firstQuad;
        // A canvas that emitted nothing still gets a batch, with quadCount 0.
        out.canvases.push_back(std::move(batch));
    }
}

}  // namespace Engine
