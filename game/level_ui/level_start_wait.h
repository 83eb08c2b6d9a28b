// LevelStartWait: runs a piece of start-up once the running level has started.
#pragma once

#include <functional>

#include "framework/core/listener_owner.h"

namespace Tessel {
class LevelEvent;
}  // namespace Tessel

namespace Velora {

// Arm runs the callback at once when the level has already started; otherwise it listens for LevelStarted
// (when the event hub exists) and runs it then, once. Cancel (and destruction) stops a wait that is pending.
// Main thread only.
class LevelStartWait final : public Tessel::ListenerOwner {
public:
    LevelStartWait() = default;
    LevelStartWait(const LevelStartWait&) = delete;
    LevelStartWait& operator=(const LevelStartWait&) = delete;
    ~LevelStartWait();

    void Arm(std::function<void()> onStart);
    void Cancel();
    [[nodiscard]] bool Waiting() const { return _waiting; }

private:
    void OnLevelEvent(const Tessel::LevelEvent& levelEvent);

    std::function<void()> _onStart;
    bool _waiting = false;
};

}  // namespace Velora
