// WorkerResource: a worker kind, counted in the stock like any resource, that may stand in for other kinds.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "framework/economy/resource.h"

namespace Tessel {

class WorkerResource : public Resource {
    VELORA_CLASS(WorkerResource, Resource)

public:
    static void DeclareFields(Engine::Fields<WorkerResource>& f) {
        f.Add("_alsoCanActAs", &WorkerResource::_alsoCanActAs);
    }

    // The kinds a worker of this kind may stand in for (entries may be empty when a reference was broken).
    [[nodiscard]] std::span<const Engine::Ref<WorkerResource>> AlsoCanActAs() const { return _alsoCanActAs; }

    // True for this very kind and for the kinds listed in AlsoCanActAs; one step only (if A lists B and B
    // lists C, A does not act as C unless A lists C too).
    [[nodiscard]] bool CanActAS(const WorkerResource* workerResource) const;

    // For kinds made in code (tools and tests).
    void SetAlsoCanActAs(std::vector<Engine::Ref<WorkerResource>> kinds) { _alsoCanActAs = std::move(kinds); }

private:
    std::vector<Engine::Ref<WorkerResource>> _alsoCanActAs;
};

}  // namespace Tessel
