// PolygonCollider2D: default outline from the sprite, cutting into convex pieces, scaled outline.
#include "engine/physics/polygon_collider_2d.h"

#include "engine/log/log.h"
#include "engine/physics/convex_split.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {

// Keeps an outline of local points and turns it into convex pieces for the physics shape.
// SetPoints stores the outline and calls RefreshShape; BuildShape has CutPieces bring the pieces
// up to date, then shifts and scales a copy of each. The cached pieces stay unscaled, so a new
// scale alone needs no new cut.
VELORA_REGISTER_CLASS(PolygonCollider2D)

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    RefreshShape();
}

void PolygonCollider2D::Awake() {
    if (!_points.empty()) return;
    Vec2 lo{-0.5f, -0.5f};
    Vec2 hi{0.5f, 0.5f};
    if (const auto* renderer = GetGameObject().GetComponent<SpriteRenderer>(); renderer != nullptr) {
        if (const Sprite* sprite = renderer->GetSprite(); sprite != nullptr) {
            const Vec2 size = sprite->WorldSize();
            // The pivot counts as a fraction of the size: size (2, 4) with pivot (0.5, 0.25) gives
            // lo (-1, -1) and hi (1, 3).
            lo = {-sprite->_pivot.x * size.x, -sprite->_pivot.y * size.y};
            hi = {lo.x + size.x, lo.y + size.y};
        }
    }
    SetPoints({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}});
}

void PolygonCollider2D::CutPieces() const {
    if (_piecesCut && _piecesVersion == ShapeVersion()) return;
    // Set before the point check, so a short outline is logged once per shape version and not on
    // each build.
    _piecesCut = true;
    _piecesVersion = ShapeVersion();
    _pieces.clear();
    if (_points.size() < 3) {
        Log::Warning(Log::Format("PolygonCollider2D needs at least 3 points, has {}", _points.size()), this);
        return;
    }
    ConvexSplit split = ConvexSplit::Of(_points, ColliderShape::kMaxCorners);
    if (!split.complete) {
        Log::Warning("PolygonCollider2D outline crosses itself; only part of it collides", this);
    }
    _pieces = std::move(split.pieces);
}

void PolygonCollider2D::BuildShape(Vec2 scale, ColliderShape& out) const {
    CutPieces();
    const Vec2 offset = Offset();
    std::vector<Vec2> scaled;
    for (const auto& piece : _pieces) {
        scaled.clear();
        // The offset is scaled along with the point: x 1 with offset 0.5 and scale 2 becomes 3.
        for (const Vec2 p : piece) scaled.push_back({(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y});
        out.AddConvex(scaled);
    }
}

}  // namespace Engine
