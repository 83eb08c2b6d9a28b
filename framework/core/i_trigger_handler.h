// ITriggerHandler: the run-time evaluator of a trigger, owned by the one user that created it.
#pragma once

#include <cstdint>

namespace Tessel {

// Created not started by BaseTrigger::GetHandler(). While started it counts fitting events and announces its
// progress with TriggerHandlerEvent; once complete it stays complete and silent until started again.
// Starting resets the count; stopping keeps it.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;

    [[nodiscard]] virtual std::int32_t NeededCount() const = 0;
    [[nodiscard]] virtual bool IsComplete() const = 0;
    [[nodiscard]] virtual std::int32_t CurrentCount() const = 0;
    // Resets the count and begins listening (a handler started twice listens once).
    virtual void Start() = 0;
    // Ends listening; the count and the completion stay.
    virtual void Stop() = 0;

protected:
    ITriggerHandler() = default;
    ITriggerHandler(const ITriggerHandler&) = default;
    ITriggerHandler& operator=(const ITriggerHandler&) = default;
};

}  // namespace Tessel
