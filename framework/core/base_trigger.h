// BaseTrigger: the authored, shared condition from which every user makes its own trigger handler.
#pragma once

#include <memory>

#include "engine/asset/asset.h"
#include "framework/core/i_trigger_handler.h"

namespace Tessel {

// Trigger assets are read-only at run time; one asset serves any number of handlers at once.
class BaseTrigger : public Engine::Asset {
    VELORA_CLASS(BaseTrigger, Engine::Asset)

public:
    // A new, not yet started handler for this trigger; every call makes a new one, owned by the caller.
    [[nodiscard]] virtual std::unique_ptr<ITriggerHandler> GetHandler() const = 0;
};

}  // namespace Tessel
