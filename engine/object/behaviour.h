// Behaviour: a component with per-frame hooks and routines — the base of all game logic.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/routine/routine.h"

namespace Engine {

class Collider2D;

class Behaviour : public Component {
    VELORA_CLASS(Behaviour, Component)

public:
    Behaviour() = default;
    ~Behaviour() override;

    // Once, before the first Update, after every creation and enable hook of the scene being loaded.
    virtual void Start() {}
    // Each frame while active and enabled. Behaviours that do not override these cost nothing per
    // frame: the engine drops them from the frame lists the first time the empty base runs.
    virtual void Update() { _skipFlags |= kSkipUpdate; }
    virtual void LateUpdate() { _skipFlags |= kSkipLateUpdate; }
    virtual void FixedUpdate() { _skipFlags |= kSkipFixedUpdate; }

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Starts `routine` on this behaviour: it runs at once up to its first wait. Fails (logged, empty
    // handle) when this behaviour's object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one routine; harmless for ended or empty handles and for routines of other owners.
    void StopRoutine(const RoutineHandle& handle);
    // Stops every routine owned by this behaviour.
    void StopAllRoutines();
    [[nodiscard]] std::size_t RunningRoutineCount() const;

    [[nodiscard]] bool HasStarted() const { return _started; }

private:
    friend class Runtime;
    friend class Lifecycle;

    static constexpr std::uint8_t kSkipUpdate = 1;
    static constexpr std::uint8_t kSkipLateUpdate = 2;
    static constexpr std::uint8_t kSkipFixedUpdate = 4;

    bool _started = false;
    bool _startQueued = false;
    std::uint8_t _skipFlags = 0;
    // Slots in the runtime's frame lists, or -1.
    std::int32_t _updateSlot = -1;
    std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace Engine
