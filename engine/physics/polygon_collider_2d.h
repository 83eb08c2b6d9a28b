// PolygonCollider2D: an outline of local points, convex or not, around the collider's offset.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider_2d.h"

namespace Engine {

// `_points` is one simple outline in the object's local frame, in either winding; it must not cross
// itself (a crossing outline is logged, and only the part that could be cut is used). Outlines that
// are concave or have more corners than the physics library takes are cut into convex pieces once
// per change of the points; scaling only scales the pieces.
//
// A polygon collider that has no points when it is created (for example one added at run time) takes
// the rectangle of its object's sprite, or a unit square centred on the object when there is none.
class PolygonCollider2D final : public Collider2D {
    VELORA_CLASS(PolygonCollider2D, Collider2D)

public:
    static void DeclareFields(Fields<PolygonCollider2D>& f) { f.Add("_points", &PolygonCollider2D::_points); }

    [[nodiscard]] const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);

    void Awake() override;
    void BuildShape(Vec2 scale, ColliderShape& out) const override;

private:
    void CutPieces() const;

    std::vector<Vec2> _points;

    // Convex pieces of `_points` (unscaled), for shape version `_piecesVersion`.
    mutable std::vector<std::vector<Vec2>> _pieces;
    mutable std::uint32_t _piecesVersion = 0;
    mutable bool _piecesCut = false;
};

}  // namespace Engine
