// Physics2D: the run's collider world — point queries and trigger contacts, no simulation.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/runtime/frame_system.h"

namespace Engine {

class Collider2D;
class Runtime;

// One per runtime, made on first use (the first collider that is enabled, or the first call of Of or
// Current) and owned by the runtime, which destroys it after its shutdown; there is nothing to install.
// It holds one static body per collider in the world (Box2D); nothing is simulated.
//
// Placement: a body follows its object's world position, rotation about z and signed scale (mirrored
// or tilted objects are projected onto the xy plane; skew is dropped). Cached placements are compared
// with the transforms at every physics step and before every query whenever any transform moved since
// the last comparison (Transform::PlacementVersion), so a query right after a move sees the move.
// Placements or outlines that are not finite or beyond a billion units are left out of the world
// (logged once) instead of reaching the library.
//
// Point queries return every collider in the world whose outline contains the point (edges included),
// triggers too, topmost drawn first: by the highest (sorting layer rank, order in layer) among the
// Renderer components of the collider's object (an object without one counts as lowest), then the
// collider that first joined a world earlier. Raw pointers in the results live no longer than the call.
//
// Trigger contacts: at every physics step (so never while the time scale is 0), every pair of
// colliders in the world, on different objects, at least one of them a trigger, whose outlines overlap
// is in contact. A broad phase finds the candidates, and only pairs with a collider that joined, moved
// or changed since the last step are tested again. A pair that begins touching calls
// OnTriggerEnter2D(other) on the behaviours of both objects; one that stops calls OnTriggerExit2D(other).
// Within a step every ending comes before every beginning, pairs in the order of their colliders'
// ages, the older collider's object first. Only behaviours that are active and enabled hear a contact.
// A collider that leaves the world (disabled, its object deactivated, either destroyed) ends its
// contacts at once: the other objects hear OnTriggerExit2D, and its own object too while it stays
// active (only the collider was switched off or removed); this holds while scenes are unloaded and at
// the end of the run too. A side hears an ending only when it heard the beginning. Every callback is
// guarded, and callbacks may disable or destroy any collider or object, also the one being reported.
//
// Pointer hooks on world colliders (press, drag, release, click) belong to the input layer, which
// picks the collider with OverlapPoint / CollidersAt.
class Physics2D final : public FrameSystem {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    Physics2D(Runtime& runtime, CreationKey);
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D() override;

    // The world of `runtime`, made on first use.
    [[nodiscard]] static Physics2D& Of(Runtime& runtime);
    // The world of the current runtime, made on first use.
    [[nodiscard]] static Physics2D& Current();

    // Queries on the current runtime's world (nothing when no runtime or no collider exists).
    [[nodiscard]] static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    // The first collider OverlapPointAll would report, or null.
    [[nodiscard]] static Collider2D* OverlapPoint(Vec2 point);

    // Every collider at `point`, in hit order, into `out` (cleared first; reuse it to avoid allocating).
    void CollidersAt(Vec2 point, std::vector<Collider2D*>& out);
    [[nodiscard]] std::size_t ColliderCount() const;

    void PhysicsStep(float step) override;

private:
    friend class Collider2D;
    struct Impl;

    void Register(Collider2D& collider);
    // Leaves the world and ends the collider's contacts, with exit callbacks.
    void Unregister(Collider2D& collider);
    // Leaves the world without callbacks (a collider freed without its hooks).
    void Forget(Collider2D& collider);
    void ShapeChanged();
    [[nodiscard]] bool Contains(const Collider2D& collider, Vec2 point);

    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
