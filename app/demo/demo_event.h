// DemoEvent: what the engine demo's walkers announce through the event hub.
#pragma once

#include <cstdint>

#include "engine/object/ref.h"
#include "framework/core/base_event.h"

namespace VeloraDemo {

class DemoWalker;

enum class DemoEventType : std::int32_t { LeftBase = 0, Delivered = 1 };

class DemoEvent final : public Tessel::BaseEvent<DemoEventType, Engine::Ref<DemoWalker>> {
public:
    DemoEvent(DemoEventType eventSubtype, Engine::Ref<DemoWalker> target, int amount)
        : BaseEvent(eventSubtype, std::move(target)), _amount(amount) {}
    [[nodiscard]] int Amount() const { return _amount; }

private:
    int _amount;
};

}  // namespace VeloraDemo
