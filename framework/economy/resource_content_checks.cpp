// Content checks of resource kinds and resource triggers: missing kinds and stand-in lists that lead back.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/content_checks.h"
#include "framework/economy/resource_value_trigger.h"
#include "framework/economy/worker_resource.h"

namespace Tessel {

namespace {

void CheckResourceValueTrigger(const ResourceValueTrigger& trigger, Engine::ContentLoadContext& context) {
    if (trigger.Resource() != nullptr) return;
    Engine::LoadContext::Scope scope(context, "_resource");
    context.Error("a resource trigger needs the resource kind it watches");
}

// Whether `start` can be reached again by following AlsoCanActAs lists from `kind`.
bool LeadsBackTo(const WorkerResource& start, const WorkerResource& kind, std::vector<const WorkerResource*>& seen) {
    for (const auto& next : kind.AlsoCanActAs()) {
        const WorkerResource* standIn = next.Get();
        if (standIn == nullptr) continue;
        if (standIn == &start) return true;
        // Ends the search on loops that bypass `start`: if A lists B, and B and C list each other,
        // the search from B enters C, finds B already seen and returns false.
        if (std::find(seen.begin(), seen.end(), standIn) != seen.end()) continue;
        seen.push_back(standIn);
        if (LeadsBackTo(start, *standIn, seen)) return true;
    }
    return false;
}

void CheckWorkerResource(const WorkerResource& kind, Engine::ContentLoadContext& context) {
    const auto standIns = kind.AlsoCanActAs();
    for (std::size_t i = 0; i < standIns.size(); ++i) {
        const WorkerResource* standIn = standIns[i].Get();
        if (standIn == nullptr) continue;
        std::vector<const WorkerResource*> seen{standIn};
        // If A and B list each other, the check of A reports B and the check of B reports A.
        if (standIn == &kind || LeadsBackTo(kind, *standIn, seen)) {
            Engine::LoadContext::Scope field(context, "_alsoCanActAs");
            Engine::LoadContext::Scope item(context, i);
            context.Error("'" + standIn->Name() + "' leads back to '" + kind.Name() +
                          "': changes of the stock are not passed around this loop");
        }
    }
}

const Engine::ContentCheckRegistration kResourceValueTriggerCheck{&CheckResourceValueTrigger};
const Engine::ContentCheckRegistration kWorkerResourceCheck{&CheckWorkerResource};

}  // namespace

}  // namespace Tessel
