// PrefabsCache: the scene's pool of ready copies of often-used interface templates, topped up in the background.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/core/cachable_prefab.h"
#include "framework/core/scene_singleton.h"

namespace Tessel {

// One copy the pool knows: free copies are inactive and may be handed out.
struct CachedObject {
    bool IsFree = false;
    Engine::Ref<CachablePrefab> CachedInstance;
};

// A template waiting for a background copy.
struct QueuedObject {
    std::int32_t Priority = 0;
    Engine::Ref<CachablePrefab> Prefab;

    // A higher priority sorts first: negative when this one goes before `other`, 0 for equal priorities and
    // when `other` is not a queued object (null).
    [[nodiscard]] int CompareTo(const QueuedObject* other) const {
        if (other == nullptr || other->Priority == Priority) return 0;
        return Priority > other->Priority ? -1 : 1;
    }
};

// A scene singleton. Users ask for a copy of a template (`GetCachedInstanceForPrefab`), get an active one, and
// hand it back (`FreeCachedInstance`). The pool keeps one spare inactive copy per template id: after a copy is
// handed out, a replacement is queued and made by the background routine, at most one copy per second of
// scaled time, and never while another copy of that id is free or queued. Copies a user hands back that the
// pool did not make are adopted. A missing template, or a copy that cannot be made, is tried once more and
// then gives none (logged): callers accept none.
class PrefabsCache final : public SceneSingleton<PrefabsCache> {
    VELORA_CLASS(PrefabsCache, SceneSingleton<PrefabsCache>)

public:
    void Init() override;
    void OnEnable() override;
    void OnDestroy() override;

    // An active copy of `cachablePrefab`'s template, made a child of `originalTransform` (keeping the copy's
    // local placement) when one is given; null when no copy can be had.
    Engine::GameObject* GetCachedInstanceForPrefab(CachablePrefab* cachablePrefab,
                                                   Engine::GameObject* originalTransform = nullptr);
    // Hands a copy back (the copy's own CachablePrefab): it is deactivated and becomes free.
    void FreeCachedInstance(CachablePrefab* cachablePrefab);
    // Makes sure a spare copy exists or is queued.
    void CheckPrefabForCache(CachablePrefab* cachablePrefab, std::int32_t priority);
    // Priority 0: makes a spare copy now; any other: queues the template for the background routine.
    void CacheInstancePrefab(CachablePrefab* cachablePrefab, std::int32_t priority);
    // The records of the template's id, in order of creation (created empty on first use).
    std::vector<CachedObject>& GetCachedInstances(const CachablePrefab* cachablePrefab);

    [[nodiscard]] const std::vector<QueuedObject>& CacheQueue() const { return _cacheQueue; }
    // The background routine's handle (running while the pool's object is active).
    [[nodiscard]] const Engine::RoutineHandle& CacheCoroutine() const { return _cacheCoroutine; }

private:
    static bool IsUsable(const CachedObject& record);
    // Makes one inactive copy and records it as free; false when none could be made.
    bool CreateCopy(CachablePrefab& cachablePrefab);
    CachedObject* FindFree(std::int32_t prefabId);
    void StartBackgroundRoutine();
    Engine::Routine CacheRoutine();

    std::map<std::int32_t, std::vector<CachedObject>> _cachedInstances;
    std::vector<QueuedObject> _cacheQueue;
    bool _resortQueue = false;
    Engine::RoutineHandle _cacheCoroutine;
    std::vector<CachedObject> _noRecords;
};

}  // namespace Tessel
