// BlockedPathDrawer: the show and hide routines of the trail and the placing of its dots.
#include "game/level_ui/blocked_path_drawer.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/graphic.h"
#include "framework/core/cachable_prefab.h"
#include "framework/core/prefabs_cache.h"
#include "framework/economy/work_component.h"
#include "framework/navigation/nav_graph.h"
#include "framework/navigation/nav_graph_point.h"
#include "game/level_ui/ui_placement.h"

namespace Velora {

// Lays a trail of pooled dots along a route, one per step, then takes them away oldest first. Show
// starts ShowRoutine, which gets the route as a stack, walks a pen along it, hands each stop to
// PlaceDot and at the end awaits HideRoutine. The dots and their level points sit in two parallel
// lists that must grow and shrink together, because LateUpdate matches them by index. Init has to
// run before the first Show, since it looks up the pool components that PlaceDot needs.
VELORA_REGISTER_CLASS(BlockedPathDrawer)

namespace {

Tessel::CachablePrefab* CachableOf(const Engine::Ref<Engine::GameObject>& icon) {
    return icon ? icon->GetComponent<Tessel::CachablePrefab>() : nullptr;
}

float Distance(Engine::Vec2 a, Engine::Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

void BlockedPathDrawer::Init() {
    _freeIconCachable = CachableOf(_freeIcon);
    _crossIconCachable = CachableOf(_crossIcon);
    _blockedIconCachable = CachableOf(_blockedIcon);
    if (Tessel::PrefabsCache* cache = Tessel::PrefabsCache::Instance()) {
        for (Tessel::CachablePrefab* cachable :
             {_blockedIconCachable.Get(), _crossIconCachable.Get(), _freeIconCachable.Get()}) {
            if (cachable != nullptr) cache->CheckPrefabForCache(cachable, kCachePriority);
        }
    }
    _points.clear();
    _pointLevelPositions.clear();
    _pathStack.clear();
}

// Only Init derives the pool components from these objects, so templates set after it have no
// effect until it runs again.
void BlockedPathDrawer::SetTemplates(Engine::GameObject* freeIcon, Engine::GameObject* crossIcon,
                                     Engine::GameObject* blockedIcon) {
    _freeIcon = freeIcon;
    _crossIcon = crossIcon;
    _blockedIcon = blockedIcon;
}

void BlockedPathDrawer::Show(Tessel::WorkComponent& workComponent, Tessel::NavGraphPoint& basePoint) {
    // The old routine has to stop before the dots go: left running, it would keep adding dots to
    // the new trail.
    StopRoutine(_pointsCoroutine);
    ClearPoints();
    _pointsCoroutine = StartRoutine(ShowRoutine(&workComponent, &basePoint));
}

void BlockedPathDrawer::ClearPoints() {
    while (!_points.empty()) FreeOldest();
}

bool BlockedPathDrawer::IsDrawing() const { return _pointsCoroutine.IsRunning(); }

std::vector<BlockedPathDrawer::DotKind> BlockedPathDrawer::PointKinds() const {
    std::vector<DotKind> kinds;
    kinds.reserve(_points.size());
    for (const Dot& dot : _points) kinds.push_back(dot.kind);
    return kinds;
}

std::vector<Engine::GameObject*> BlockedPathDrawer::PointObjects() const {
    std::vector<Engine::GameObject*> objects;
    // A dot whose object is gone stays in the result as null, so the indices still match
    // PointKinds and PointLevelPositions.
    for (const Dot& dot : _points) objects.push_back(dot.cachable ? &dot.cachable->GetGameObject() : nullptr);
    return objects;
}

Tessel::CachablePrefab* BlockedPathDrawer::CachableFor(DotKind kind) const {
    switch (kind) {
        case DotKind::Free:
            return _freeIconCachable.Get();
        case DotKind::Cross:
            return _crossIconCachable.Get();
        case DotKind::Blocked:
            return _blockedIconCachable.Get();
    }
    return nullptr;
}

Engine::Routine BlockedPathDrawer::ShowRoutine(Engine::Ref<Tessel::WorkComponent> workComponent,
                                               Engine::Ref<Tessel::NavGraphPoint> basePoint) {
    Tessel::NavGraph* graph = Tessel::NavGraph::Instance();
    if (!workComponent || !basePoint || graph == nullptr) co_return;
    _pathStack.clear();
    const Tessel::NavGraphPositionSet* workpoint =
        workComponent->GetNearestFreeWaypointWithDistance(basePoint->AffectedEdges(), true).first;
    if (workpoint == nullptr) co_return;
    graph->GetPath(basePoint->AffectedEdges(), *workpoint, &_pathStack, true);
    if (_pathStack.empty()) co_return;

    bool blocked = false;
    bool crossNext = false;
    // Pops the next point of the route into `next`; false when the route has ended. The obstacle marker is
    // passed over: from there on the route is blocked and its first dot is a cross.
    const auto popNext = [&](Engine::Vec2& next) {
        if (_pathStack.empty()) return false;
        // The route is used up from the back: the last element is the point to visit next.
        next = _pathStack.back();
        _pathStack.pop_back();
        if (!Tessel::NavGraphNetwork::IsMarker(next)) return true;
        blocked = true;
        crossNext = true;
        if (_pathStack.empty()) return false;
        next = _pathStack.back();
        _pathStack.pop_back();
        return true;
    };

    const Engine::Vec3 start = basePoint->GetTransform().Position();
    // The pen starts at the base itself, so the way from there to the first route point counts
    // towards the spacing too.
    Engine::Vec2 pen{start.x, start.y};
    Engine::Vec2 next{};
    bool hasNext = popNext(next);
    while (hasNext) {
        float budget = kDotSpacing;
        // Spends one spacing over as many route pieces as it takes. With 0.5 to spend and the next
        // point 0.2 away, the pen moves there and keeps 0.3; if the following piece is 1.2 long, t
        // is 0.3 / 1.2 = 0.25 and the pen stops a quarter of the way along it.
        while (hasNext && budget > 0.0f) {
            const float distance = Distance(pen, next);
            if (distance <= budget) {
                budget -= distance;
                pen = next;
                hasNext = popNext(next);
            } else {
                // The distance is larger than the budget here and the budget is above zero, so
                // this never divides by zero; coinciding points take the other branch.
                const float t = budget / distance;
                pen = Engine::Vec2{pen.x + (next.x - pen.x) * t, pen.y + (next.y - pen.y) * t};
                budget = 0.0f;
            }
        }
        // Budget left over means the route ended before a full spacing, so its tail gets no dot: a
        // last piece of 0.3 leaves 0.2 unspent.
        if (budget <= 0.0f) {
            DotKind kind = DotKind::Free;
            if (blocked) {
                // The marker is read as soon as the pen reaches the point before it, so a dot
                // landing exactly on that point is already the cross. Clearing the flag gives one
                // cross per marker.
                kind = crossNext ? DotKind::Cross : DotKind::Blocked;
                crossNext = false;
            }
            PlaceDot(pen, kind);
        }
        co_await Engine::WaitForSeconds(kStepSeconds);
    }
    // Awaited inside the same routine, so IsDrawing stays true until the last dot has gone.
    co_await HideRoutine();
}

Engine::Routine BlockedPathDrawer::HideRoutine() {
    while (!_points.empty()) {
        co_await Engine::WaitForSeconds(kStepSeconds);
        FreeOldest();
    }
}

void BlockedPathDrawer::PlaceDot(Engine::Vec2 pen, DotKind kind) {
    Tessel::CachablePrefab* cachable = CachableFor(kind);
    Tessel::PrefabsCache* cache = Tessel::PrefabsCache::Instance();
    if (cachable == nullptr || cache == nullptr) return;
    Engine::GameObject* dot = cache->GetCachedInstanceForPrefab(cachable, &GetGameObject());
    if (dot == nullptr) return;
    // Dots are decoration: they never take the pointer from the level below them.
    for (Engine::Graphic* graphic : dot->GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
    const Engine::Vec3 levelPoint{pen.x, pen.y, 0.0f};
    Place(*dot, levelPoint);
    _points.push_back(Dot{dot->GetComponent<Tessel::CachablePrefab>(), kind});
    _pointLevelPositions.push_back(levelPoint);
}

void BlockedPathDrawer::FreeOldest() {
    // ClearPoints can empty the list while HideRoutine is waiting, so an empty list is a normal
    // case here.
    if (_points.empty()) return;
    // Copied out first, because the erase below destroys the list's own entry.
    const Engine::Ref<Tessel::CachablePrefab> oldest = _points.front().cachable;
    _points.erase(_points.begin());
    _pointLevelPositions.erase(_pointLevelPositions.begin());
    Tessel::PrefabsCache* cache = Tessel::PrefabsCache::InstalledInstance();
    if (oldest && cache != nullptr) cache->FreeCachedInstance(oldest.Get());
}

void BlockedPathDrawer::Place(Engine::GameObject& dot, Engine::Vec3 levelPoint) {
    // When no canvas point can be found the dot keeps its present position, and the next
    // LateUpdate tries again.
    if (const std::optional<Engine::Vec3> onCanvas = LevelPointOnCanvas(levelPoint, dot.GetTransform())) {
        dot.GetTransform().SetPosition(*onCanvas);
    }
}

void BlockedPathDrawer::LateUpdate() {
    for (std::size_t i = 0; i < _points.size(); ++i) {
        // A dot whose object is gone is passed over but keeps its slot, so the later indices still
        // match.
        if (Tessel::CachablePrefab* cachable = _points[i].cachable.Get()) {
            Place(cachable->GetGameObject(), _pointLevelPositions[i]);
        }
    }
}

}  // namespace Velora
