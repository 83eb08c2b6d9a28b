// PrefabsCache: handing out, handing back, adopting, and the background top-up of spare copies.
#include "framework/core/prefabs_cache.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/log.h"
#include "engine/object/instantiate.h"
#include "engine/runtime/lifecycle.h"

namespace Tessel {

namespace {
// Attempts to get a copy before giving up: the first try and one retry.
constexpr int kCopyAttempts = 2;
}  // namespace

// Keeps records of copies grouped by template id, each marked free or in use, and hands them out
// on request. A request takes a free copy, or makes one at once when none is left, then queues a
// replacement if no spare is free or queued. The background routine works through that queue at
// the end of frames, and copies handed back become free again. Init and OnEnable both lead to the
// same guarded start, so only one routine runs at a time.
void PrefabsCache::Init() {
    if (Engine::Lifecycle::IsLive(GetGameObject()) && GetGameObject().ActiveInHierarchy()) StartBackgroundRoutine();
}

void PrefabsCache::OnEnable() {
    if (InstalledInstance() == this) StartBackgroundRoutine();
}

void PrefabsCache::OnDestroy() {
    StopRoutine(_cacheCoroutine);
    SceneSingleton::OnDestroy();
}

void PrefabsCache::StartBackgroundRoutine() {
    // Routines end when the object is deactivated; enabling it again starts a new one.
    if (_cacheCoroutine.IsRunning()) return;
    _cacheCoroutine = StartRoutine(CacheRoutine());
}

bool PrefabsCache::IsUsable(const CachedObject& record) {
    return record.CachedInstance && !record.CachedInstance->GetGameObject().IsDestroyRequested();
}

// Looks up with find, so asking for an unknown id adds no empty list. The returned pointer aims
// into a vector and is void once a record is added for that id.
CachedObject* PrefabsCache::FindFree(std::int32_t prefabId) {
    auto it = _cachedInstances.find(prefabId);
    if (it == _cachedInstances.end()) return nullptr;
    for (CachedObject& record : it->second) {
        if (record.IsFree && IsUsable(record)) return &record;
    }
    return nullptr;
}

Engine::GameObject* PrefabsCache::GetCachedInstanceForPrefab(CachablePrefab* cachablePrefab,
                                                             Engine::GameObject* originalTransform) {
    // With kCopyAttempts at 2 there are up to three searches (attempts 0, 1 and 2) and a copy is
    // made only after the first two, since nothing would look for one made after the last.
    for (int attempt = 0; attempt <= kCopyAttempts; ++attempt) {
        if (cachablePrefab != nullptr) {
            if (CachedObject* record = FindFree(cachablePrefab->PrefabId())) {
                Engine::GameObject& copy = record->CachedInstance->GetGameObject();
                if (originalTransform != nullptr) copy.SetParent(originalTransform, false);
                // Marked as taken before activation, so hooks that ask for the same template
                // cannot be given this copy. The record is not touched after SetActive, because
                // those hooks may add records and move it.
                record->IsFree = false;
                copy.SetActive(true);
                CheckPrefabForCache(cachablePrefab, 1);
                // The copy's own hooks may have destroyed it.
                if (copy.IsDestroyRequested()) continue;
                return &copy;
            }
        }
        if (attempt < kCopyAttempts) CacheInstancePrefab(cachablePrefab, 0);
    }
    Engine::Log::Error(cachablePrefab == nullptr
                           ? std::string("No copy can be made of a missing template")
                           : "No copy can be made of the template " + cachablePrefab->GetGameObject().Name() + " (id " +
                                 std::to_string(cachablePrefab->PrefabId()) + ")",
                       this);
    return nullptr;
}

void PrefabsCache::FreeCachedInstance(CachablePrefab* cachablePrefab) {
    if (cachablePrefab == nullptr) return;
    cachablePrefab->GetGameObject().SetActive(false);
    std::vector<CachedObject>& records = GetCachedInstances(cachablePrefab);
    // Matching by address makes a second hand-back of the same copy harmless to the list: its
    // record is found and no duplicate is added.
    for (CachedObject& record : records) {
        if (record.CachedInstance.Get() == cachablePrefab) {
            record.IsFree = true;
            return;
        }
    }
    records.push_back({true, Engine::Ref<CachablePrefab>(cachablePrefab)});
}

void PrefabsCache::CheckPrefabForCache(CachablePrefab* cachablePrefab, std::int32_t priority) {
    if (cachablePrefab == nullptr) return;
    const std::int32_t id = cachablePrefab->PrefabId();
    if (FindFree(id) != nullptr) return;
    // An entry already waiting is enough. If two copies of one id are taken in a row, the first
    // queues a replacement and the second finds it queued and adds nothing.
    for (const QueuedObject& queued : _cacheQueue) {
        if (queued.Prefab && queued.Prefab->PrefabId() == id) return;
    }
    CacheInstancePrefab(cachablePrefab, priority);
}

void PrefabsCache::CacheInstancePrefab(CachablePrefab* cachablePrefab, std::int32_t priority) {
    if (priority != 0) {
        _cacheQueue.push_back({priority, Engine::Ref<CachablePrefab>(cachablePrefab)});
        // Sorting is left to the routine, so several additions within a frame cost one sort.
        _resortQueue = true;
        return;
    }
    if (cachablePrefab == nullptr) {
        Engine::Log::Warning("A copy was asked of a missing template", this);
        return;
    }
    (void)CreateCopy(*cachablePrefab);
}

bool PrefabsCache::CreateCopy(CachablePrefab& cachablePrefab) {
    CachablePrefab* copy = nullptr;
    try {
        copy = &Engine::Instantiate(cachablePrefab);
    } catch (const std::exception& e) {
        Engine::Log::Warning(
            "A copy of the template " + cachablePrefab.GetGameObject().Name() + " cannot be made: " + e.what(), this);
        return false;
    }
    // Deactivated before it is recorded, because a free record stands for an inactive copy.
    copy->GetGameObject().SetActive(false);
    GetCachedInstances(copy).push_back({true, Engine::Ref<CachablePrefab>(copy)});
    return true;
}

std::vector<CachedObject>& PrefabsCache::GetCachedInstances(const CachablePrefab* cachablePrefab) {
    if (cachablePrefab == nullptr) {
        // Emptied on each call, so whatever a caller added to this shared list for a null template
        // does not reach the next one.
        _noRecords.clear();
        return _noRecords;
    }
    return _cachedInstances[cachablePrefab->PrefabId()];
}

Engine::Routine PrefabsCache::CacheRoutine() {
    while (true) {
        co_await Engine::WaitForEndOfFrame{};
        if (_resortQueue) {
            // Priorities 1, 3, 2 become 3, 2, 1, and the entry with 1 is taken first. Among equal
            // priorities the latest added is last, so it goes first.
            std::stable_sort(_cacheQueue.begin(), _cacheQueue.end(),
                             [](const QueuedObject& a, const QueuedObject& b) { return a.CompareTo(&b) < 0; });
            _resortQueue = false;
        }
        if (_cacheQueue.empty()) continue;
        // The last entry: the lowest priority. Copies made now may queue more entries behind it.
        const std::size_t last = _cacheQueue.size() - 1;
        // The reference is copied out because making the copy may queue more entries and move the
        // vector's storage.
        const Engine::Ref<CachablePrefab> prefab = _cacheQueue[last].Prefab;
        if (prefab) {
            (void)CreateCopy(*prefab);
        } else {
            Engine::Log::Warning("A queued template went missing before its copy was made", this);
        }
        // Erased only now, so the id still counts as queued while its copy is made. Entries added
        // meanwhile sit behind this index, which stays valid. A failed or missing template is
        // dropped too, not retried.
        _cacheQueue.erase(_cacheQueue.begin() + static_cast<std::ptrdiff_t>(last));
        co_await Engine::WaitForSeconds(1.0f);
    }
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::PrefabsCache)
