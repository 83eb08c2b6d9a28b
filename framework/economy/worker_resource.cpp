// WorkerResource: registration and the stand-in rule.
#include "framework/economy/worker_resource.h"

namespace Tessel {

// Compares worker kinds by asset identity, directly and through an authored list.
VELORA_REGISTER_CLASS(WorkerResource)

bool WorkerResource::CanActAS(const WorkerResource* workerResource) const {
    // Rejecting null first keeps an empty list entry from matching it.
    if (workerResource == nullptr) return false;
    if (workerResource == this) return true;
    for (const auto& kind : _alsoCanActAs) {
        if (kind.Get() == workerResource) return true;
    }
    return false;
}

}  // namespace Tessel
