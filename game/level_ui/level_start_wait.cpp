/*
 * Runs a callback at once when the level has already started, or keeps it behind a hub listener
 * until the started event comes. `_waiting` is true just while that listener is registered, which
 * lets Cancel be called at any moment.
 */
#include "game/level_ui/level_start_wait.h"

#include <utility>

#include "framework/core/event_manager.h"
#include "framework/level/level.h"
#include "framework/level/level_event.h"

namespace Velora {

LevelStartWait::~LevelStartWait() { Cancel(); }

void LevelStartWait::Arm(std::function<void()> onStart) {
    // Arming again replaces a pending wait, so two listeners are never registered together.
    Cancel();
    const Tessel::Level* level = Tessel::Level::Instance();
    if (level != nullptr && level->Started()) {
        if (onStart) onStart();
        return;
    }
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        _onStart = std::move(onStart);
        hub->AddEventListener<Tessel::LevelEvent>(this, &LevelStartWait::OnLevelEvent);
        _waiting = true;
    }
}

void LevelStartWait::Cancel() {
    if (!_waiting) return;
    _waiting = false;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LevelEvent>(this, &LevelStartWait::OnLevelEvent);
    }
}

void LevelStartWait::OnLevelEvent(const Tessel::LevelEvent& levelEvent) {
    if (levelEvent.EventSubtype() != Tessel::LevelEventType::LevelStarted) return;
    // The callback is moved out and the wait ended before the call, so it may call Arm itself
    // without losing the new wait.
    std::function<void()> onStart = std::move(_onStart);
    Cancel();
    if (onStart) onStart();
}

}  // namespace Velora
