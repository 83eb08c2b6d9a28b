// DeveloperRecordObserver: tells the win window whether the player beat the developer's time.
#pragma once

#include "engine/object/behaviour.h"

namespace Velora {

// Sits on the win window. BrokeRecord: the running level's time is below its configuration's developer time
// (false without a running level of the game).
class DeveloperRecordObserver : public Engine::Behaviour {
    VELORA_CLASS(DeveloperRecordObserver, Engine::Behaviour)

public:
    [[nodiscard]] bool BrokeRecord() const;
};

}  // namespace Velora
