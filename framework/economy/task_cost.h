// TaskCost: one cost of a task or a bonus — an amount of a resource kind to pay, or of a worker kind to employ.
#pragma once

#include <cstdint>

#include "engine/asset/field.h"
#include "engine/object/ref.h"
#include "framework/economy/resource.h"

namespace Tessel {

// A plain record embedded in tasks and bonuses and made at run time. A cost whose kind is a WorkerResource
// asks for that many workers of the kind; any other kind is paid from the level's stock.
class TaskCost {
public:
    TaskCost() = default;
    TaskCost(Tessel::Resource* resource, std::int32_t resourceCount)
        : _resource(resource), _resourceCount(resourceCount) {}
    TaskCost(const TaskCost&) = default;
    TaskCost& operator=(const TaskCost&) = default;
    // The kind of `other`, with its count × `costModifier` rounded to the nearest integer, halves to the even
    // neighbour (5 × 0.5 = 2.5 gives 2, 3 × 0.5 = 1.5 gives 2); saturated at the 32-bit range.
    TaskCost(const TaskCost& other, float costModifier);

    static void DeclareFields(Engine::Fields<TaskCost>& f) {
        f.Add("_resource", &TaskCost::_resource).Add("_resourceCount", &TaskCost::_resourceCount);
    }

    // The kind (the class is named in full below: this property hides it inside the class).
    [[nodiscard]] Tessel::Resource* Resource() const { return _resource.Get(); }
    void SetResource(Tessel::Resource* resource) { _resource = resource; }
    [[nodiscard]] std::int32_t ResourceCount() const { return _resourceCount; }
    void SetResourceCount(std::int32_t resourceCount) { _resourceCount = resourceCount; }

    // Whether the running level's current count of the kind (Level::GetResourceCount: worker kinds count
    // their units, persistent kinds come from the active profile) is at least ResourceCount. Without a level
    // or without a kind the current count is taken as 0, so only a count of 0 or less is available then.
    [[nodiscard]] bool IsAvailable() const;

private:
    Engine::Ref<Tessel::Resource> _resource;
    std::int32_t _resourceCount = 0;
};

}  // namespace Tessel
