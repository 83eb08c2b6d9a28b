// FrameBuilder: culling, sorting by (layer, order, enable order) and batching of a camera's quads.
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/world_draw_source.h"

namespace Engine {

// Turns the renderers a camera may see into sorted vertices and draw batches. Build points the
// collector at its own vectors, presets a template for each renderer and lets it append quads
// through Begin, optionally SetCorners, and Add, which drops the ones out of view. Sort then
// orders the survivors by key, MakeVertices writes four vertices per sorted item, and MakeBatches
// joins neighbours that share state. The stages must run in this order, since each reads what the
// one before left in the members.
std::uint64_t DrawCollector::SortKey(int layerRank, std::int32_t order, bool afterEqual) {
    const auto rank = static_cast<std::uint64_t>(std::max(0, layerRank + 1));
    // Flipping the sign bit makes signed orders compare correctly as unsigned: -1 becomes
    // 0x7FFFFFFF and 0 becomes 0x80000000. Rank sits above these 32 bits and `afterEqual` in the
    // lowest bit, so rank 0 with order 0 gives 0x300000000.
    const auto ordered = static_cast<std::uint64_t>(static_cast<std::uint32_t>(order) ^ 0x80000000u);
    return (rank << 33) | (ordered << 1) | (afterEqual ? 1u : 0u);
}

std::array<Vec2, 4> DrawCollector::WorldQuad(const Transform& transform, float x0, float y0, float x1, float y1) {
    const Vec3 p = transform.Position();
    const Quat q = transform.Rotation();
    const Vec3 s = transform.LossyScale();
    const bool unrotated = q == Quat::Identity();
    const Vec3 ax = unrotated ? Vec3{s.x, 0, 0} : q.Rotate({s.x, 0, 0});
    const Vec3 ay = unrotated ? Vec3{0, s.y, 0} : q.Rotate({0, s.y, 0});
    // The two scaled and rotated axes are worked out once, so each corner is only a weighted sum.
    // A negative scale mirrors the corners without reordering them.
    auto at = [&](float lx, float ly) { return Vec2{p.x + ax.x * lx + ay.x * ly, p.y + ax.y * lx + ay.y * ly}; };
    return {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
}

DrawItem& DrawCollector::Begin() {
    // The push may reallocate the vector, which is why a reference from an earlier Begin goes
    // stale.
    _out->push_back(_template);
    return _out->back();
}

void DrawCollector::SetCorners(const DrawCorners& corners) {
    // The size before the push is the index the new entry will get.
    _out->back().cornerData = static_cast<std::uint32_t>(_corners->size());
    _corners->push_back(corners);
}

void DrawCollector::Add() {
    const DrawItem& item = _out->back();
    float minX = item.corners[0].x;
    float maxX = minX;
    float minY = item.corners[0].y;
    float maxY = minY;
    for (const Vec2& c : item.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const Rect& view = _view.world;
    // Compares bounding boxes, so a quad touching the view's edge stays, as does a rotated one
    // whose box alone overlaps.
    if (maxX < view.x || minX > view.XMax() || maxY < view.y || minY > view.YMax()) {
        ++_culled;
        // Any corner data of the dropped item stays in `_corners` unused, which keeps the indices
        // held by other items valid.
        _out->pop_back();
    }
}

std::uint32_t FrameBuilder::PackColor(Color color) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    // Colour is multiplied by alpha before packing, with red in the lowest byte: {1, 0.5, 0, 0.5}
    // becomes 0x80004080.
    return byte(color.r * a) | (byte(color.g * a) << 8) | (byte(color.b * a) << 16) | (byte(a) << 24);
}

void FrameBuilder::Build(const CameraView& view, std::span<Renderer* const> renderers) {
    _collected.clear();
    _corners.clear();
    _collector._view = view;
    _collector._out = &_collected;
    _collector._corners = &_corners;
    _collector._culled = 0;
    if (!view.drawsNothing) {
        for (Renderer* renderer : renderers) {
            if (renderer == nullptr) continue;
            if (view.onlyScene != nullptr && renderer->GetGameObject().GetScene() != view.onlyScene) continue;
            DrawItem& t = _collector._template;
            t.renderer = renderer;
            t.material = &renderer->DrawingMaterial();
            t.layerRank = renderer->SortingLayerRank();
            t.sortingOrder = renderer->EffectiveSortingOrder();
            t.sortKey = DrawCollector::SortKey(t.layerRank, t.sortingOrder);
            renderer->CollectDrawItems(_collector);
        }
        // These items are collected after those of the renderers, so on equal keys they draw on
        // top.
        const std::vector<WorldDrawSource*> sources = WorldDrawSources();
        for (WorldDrawSource* source : sources) source->CollectWorldItems(view, _collector);
    }
    Sort();
    MakeVertices();
    MakeBatches();
}

void FrameBuilder::Sort() {
    // Items were collected in enable order (and in each renderer's own order), so a stable sort by key
    // gives the tie-break. A least-significant-digit radix sort over the key's bytes is stable and
    // linear; bytes that every key shares (most of them: few layers, a small range of orders) are
    // skipped after counting.
    const std::size_t n = _collected.size();
    _order.resize(n);
    _orderSpare.resize(n);
    // Sorting small key and index pairs avoids moving whole DrawItems on every pass.
    for (std::size_t i = 0; i < n; ++i) _order[i] = {_collected[i].sortKey, static_cast<std::uint32_t>(i)};
    // Every byte's histogram in one pass over the keys.
    std::array<std::array<std::uint32_t, 256>, 8> counts{};
    for (const auto& entry : _order) {
        for (std::size_t b = 0; b < 8; ++b) ++counts[b][(entry.first >> (8 * b)) & 0xFF];
    }
    for (std::size_t b = 0; b < 8 && n > 1; ++b) {
        const int shift = static_cast<int>(8 * b);
        auto& digit = counts[b];
        // One shared digit means the pass would change nothing. Any entry can be probed, since
        // reordering does not alter the counts.
        if (digit[(_order[0].first >> shift) & 0xFF] == n) continue;
        std::uint32_t total = 0;
        // Turns counts into start positions: 3, 0, 2 become 0, 3, 3.
        for (auto& c : digit) {
            const std::uint32_t here = c;
            c = total;
            total += here;
        }
        // Walking forwards and advancing each start position keeps entries with equal digits in
        // their earlier order, which the following passes rely on.
        for (const auto& entry : _order) _orderSpare[digit[(entry.first >> shift) & 0xFF]++] = entry;
        _order.swap(_orderSpare);
    }
    _sorted.resize(n);
    for (std::size_t i = 0; i < n; ++i) _sorted[i] = _collected[_order[i].second];
}

void FrameBuilder::MakeVertices() {
    _vertices.resize(_sorted.size() * 4);
    SpriteVertex* out = _vertices.data();
    for (const DrawItem& item : _sorted) {
        const std::uint32_t color = PackColor(item.color);
        if (item.cornerData != DrawItem::kNoCornerData && item.cornerData < _corners.size()) {
            const DrawCorners& c = _corners[item.cornerData];
            for (std::size_t k = 0; k < 4; ++k) {
                out[k] = {item.corners[k].x, item.corners[k].y, c.uv[k].x, c.uv[k].y,
                          c.local[k].x,      c.local[k].y,      color};
            }
            out += 4;
            continue;
        }
        // A flip swaps the ends of the local range: l0 = 1 and l1 = 0 make it run from right to
        // left.
        const float l0 = item.localFlipX ? 1.0f : 0.0f;
        const float l1 = 1.0f - l0;
        const float m0 = item.localFlipY ? 1.0f : 0.0f;
        const float m1 = 1.0f - m0;
        out[0] = {item.corners[0].x, item.corners[0].y, item.uvMin.x, item.uvMin.y, l0, m0, color};
        out[1] = {item.corners[1].x, item.corners[1].y, item.uvMax.x, item.uvMin.y, l1, m0, color};
        out[2] = {item.corners[2].x, item.corners[2].y, item.uvMax.x, item.uvMax.y, l1, m1, color};
        out[3] = {item.corners[3].x, item.corners[3].y, item.uvMin.x, item.uvMax.y, l0, m1, color};
        out += 4;
    }
}

void FrameBuilder::MakeBatches() {
    _batches.clear();
    // The floor of 1 covers a maximum of 0, and batching turned off also gives 1.
    const std::uint32_t limit = std::max<std::uint32_t>(1, _options.batching ? _options.maxQuadsPerBatch : 1);
    for (std::uint32_t i = 0; i < _sorted.size(); ++i) {
        const DrawItem& item = _sorted[i];
        if (!_batches.empty()) {
            DrawBatch& last = _batches.back();
            // Only the latest batch may grow, because joining an earlier one would break the
            // drawing order: textures A, B, A make three batches.
            if (last.itemCount < limit && last.texture == item.texture && last.material == item.material &&
                last.stencil == item.stencil) {
                ++last.itemCount;
                continue;
            }
        }
        _batches.push_back({i, 1, item.texture, item.material, item.stencil});
    }
}

}  // namespace Engine
