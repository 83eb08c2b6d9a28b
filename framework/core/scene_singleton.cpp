// Singleton support: per-run state, the edit-mode check and the wait for the next scene.
#include "framework/core/scene_singleton.h"

#include <cstdlib>
#include <stdexcept>

#include <cxxabi.h>

#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"
#include "framework/core/scene_switcher_event.h"

namespace Tessel::detail {

namespace {

// Ends one singleton class's wait at the first scene-switch event of any subtype.
class NextSceneWatcher final : public ListenerOwner {
public:
    explicit NextSceneWatcher(SingletonState& state) : _state(&state), _runtimeId(state.runtimeId) {}

    // Unsubscribes before anything else, so one event at most ends the wait.
    void OnSceneSwitch(const SceneSwitcherEvent& /*event*/) {
        if (EventManager* hub = EventManager::InstalledInstance()) {
            hub->RemoveEventListener<SceneSwitcherEvent>(this, &NextSceneWatcher::OnSceneSwitch);
        }
        SingletonState* state = _state;
        // The slot is reused from one runtime to the next, so a watcher made under id 3 must leave
        // the state alone once the slot is stamped 4.
        if (state->runtimeId != _runtimeId) return;
        state->waitForNextScene = false;
        // Last statement: releasing the watcher ends this object.
        state->watcher.reset();
    }

private:
    SingletonState* _state;
    std::uint64_t _runtimeId;
};

}  // namespace

// Compares the id stamped on the slot with the current runtime's on every access, so stale state
// is dropped lazily, without a shutdown hook. With no runtime the id is 0, which is also the stamp
// of a fresh slot.
SingletonState& StateFor(SingletonState& slot) {
    const Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    const std::uint64_t id = runtime != nullptr ? runtime->Id() : 0;
    if (slot.runtimeId != id) {
        slot.instance.Reset();
        slot.waitForNextScene = false;
        slot.watcher.reset();
        slot.runtimeId = id;
    }
    return slot;
}

// Instance() calls this first, so a refused request neither searches for nor creates an object.
void CheckRunning() {
    if (!Engine::PlatformInfo::IsRunning()) throw std::logic_error("Trying to instantinate singleton in edit mode!");
}

void WaitForNextScene(SingletonState& state) {
    EventManager* hub = EventManager::InstalledInstance();
    if (hub == nullptr) return;
    auto watcher = std::make_shared<NextSceneWatcher>(state);
    hub->AddEventListener<SceneSwitcherEvent>(watcher.get(), &NextSceneWatcher::OnSceneSwitch);
    // The hub was given a raw pointer, so this reference is what keeps the watcher alive after the
    // function returns. The shared_ptr<void> still destroys it as a NextSceneWatcher.
    state.watcher = watcher;
}

std::string FullClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Copies the text, so the demangler's buffer can be freed right after; if demangling fails,
    // the raw type name is used.
    const std::string raw = (status == 0 && demangled != nullptr) ? demangled : type.name();
    std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): the demangler allocates with malloc
    std::string name;
    name.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Only a double colon becomes a dot, and the extra step skips its second half; a lone
        // colon is copied unchanged.
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name.push_back('.');
            ++i;
        } else {
            name.push_back(raw[i]);
        }
    }
    return name;
}

}  // namespace Tessel::detail
