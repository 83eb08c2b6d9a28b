// BlockedPathDrawer: the trail of dots from the workers' base to an object no road reaches, crossed where it is cut.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/core/scene_singleton.h"
#include "framework/navigation/nav_graph_network.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Tessel {
class CachablePrefab;
class NavGraphPoint;
class WorkComponent;
}  // namespace Tessel

namespace Velora {

// A scene singleton on an element of the level interface canvas; the dots are pooled copies of three authored
// templates (`_freeIcon`, `_crossIcon`, `_blockedIcon`, each carrying a CachablePrefab) made children of the
// drawer. Show runs one routine on game time: every kStepSeconds the pen moves kDotSpacing units along the road
// from the base point towards the nearest free workpoint (blocked roads allowed) and leaves a dot — free dots up
// to the obstacle marker of the route, a cross as the first dot after it, blocked dots after that — then, one
// step after the end of the route, the dots go again oldest first, one per step. Dots follow the camera: each is
// re-placed over its level point at every LateUpdate. A work component without a free workpoint, a route that
// cannot be found and missing templates draw nothing.
class BlockedPathDrawer : public Tessel::SceneSingleton<BlockedPathDrawer> {
    VELORA_CLASS(BlockedPathDrawer, Tessel::SceneSingleton<BlockedPathDrawer>)

public:
    static constexpr float kDotSpacing = 0.5f;
    static constexpr float kStepSeconds = 0.02f;
    // The pool priority of the dot templates.
    static constexpr int kCachePriority = 1;

    // Which template a dot was made from.
    enum class DotKind { Free, Cross, Blocked };

    BlockedPathDrawer() = default;
    BlockedPathDrawer(const BlockedPathDrawer&) = delete;
    BlockedPathDrawer& operator=(const BlockedPathDrawer&) = delete;

    static void DeclareFields(Engine::Fields<BlockedPathDrawer>& f) {
        f.Add("_blockedIcon", &BlockedPathDrawer::_blockedIcon)
            .Add("_crossIcon", &BlockedPathDrawer::_crossIcon)
            .Add("_freeIcon", &BlockedPathDrawer::_freeIcon);
    }

    void Init() override;

    // Draws the path from `basePoint` to the nearest free workpoint of `workComponent`; a running trail is removed
    // at once first.
    void Show(Tessel::WorkComponent& workComponent, Tessel::NavGraphPoint& basePoint);
    // Removes every dot at once.
    void ClearPoints();

    // The dots on screen, oldest first: their kinds and the level points they stand for.
    [[nodiscard]] std::size_t PointCount() const { return _points.size(); }
    [[nodiscard]] std::vector<DotKind> PointKinds() const;
    [[nodiscard]] const std::vector<Engine::Vec3>& PointLevelPositions() const { return _pointLevelPositions; }
    [[nodiscard]] std::vector<Engine::GameObject*> PointObjects() const;
    [[nodiscard]] bool IsDrawing() const;

    // Code-built drawers (tests): the templates; call before the drawer is installed.
    void SetTemplates(Engine::GameObject* freeIcon, Engine::GameObject* crossIcon, Engine::GameObject* blockedIcon);

    void LateUpdate() override;

private:
    struct Dot {
        Engine::Ref<Tessel::CachablePrefab> cachable;
        DotKind kind;
    };

    Engine::Routine ShowRoutine(Engine::Ref<Tessel::WorkComponent> workComponent,
                                Engine::Ref<Tessel::NavGraphPoint> basePoint);
    Engine::Routine HideRoutine();
    void PlaceDot(Engine::Vec2 pen, DotKind kind);
    void FreeOldest();
    [[nodiscard]] Tessel::CachablePrefab* CachableFor(DotKind kind) const;
    static void Place(Engine::GameObject& dot, Engine::Vec3 levelPoint);

    Engine::Ref<Engine::GameObject> _blockedIcon;
    Engine::Ref<Engine::GameObject> _crossIcon;
    Engine::Ref<Engine::GameObject> _freeIcon;

    std::vector<Dot> _points;
    std::vector<Engine::Vec3> _pointLevelPositions;
    Engine::RoutineHandle _pointsCoroutine;
    Engine::Ref<Tessel::CachablePrefab> _blockedIconCachable;
    Engine::Ref<Tessel::CachablePrefab> _crossIconCachable;
    Engine::Ref<Tessel::CachablePrefab> _freeIconCachable;
    Tessel::NavGraphPathStack _pathStack;
};

}  // namespace Velora
