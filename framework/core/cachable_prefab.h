// CachablePrefab: marks the root of a template whose copies the scene's PrefabsCache pools.
#pragma once

#include <cstdint>

#include "engine/object/behaviour.h"

namespace Tessel {

// Every copy carries its template's `_prefabId`; copies with one id are pooled together, whichever template
// they came from. `_instanceId` is authoring data that the pool does not use.
class CachablePrefab : public Engine::Behaviour {
    VELORA_CLASS(CachablePrefab, Engine::Behaviour)

public:
    std::int32_t _prefabId = 0;
    std::int32_t _instanceId = 0;

    static void DeclareFields(Engine::Fields<CachablePrefab>& f) {
        f.Add("_prefabId", &CachablePrefab::_prefabId).Add("_instanceId", &CachablePrefab::_instanceId);
    }

    [[nodiscard]] std::int32_t PrefabId() const { return _prefabId; }
    [[nodiscard]] std::int32_t InstanceId() const { return _instanceId; }
};

}  // namespace Tessel
