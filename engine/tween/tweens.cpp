// Tweens: class-wide controls over the current runtime's tween system.
#include "engine/tween/tweens.h"

#include "engine/runtime/runtime.h"

namespace Engine {

namespace {

// Forwards each class-wide call to the tween system of the current runtime, looked up afresh every
// time. The lookup uses Find, not Of, so counting or killing doesn't create a system; with no
// runtime or no system the calls do nothing or return 0.
TweenSystem* CurrentSystem() {
    const Runtime* runtime = Runtime::TryCurrent();
    return runtime != nullptr ? TweenSystem::Find(*runtime) : nullptr;
}

}  // namespace

void Tweens::CompleteAll() {
    if (TweenSystem* system = CurrentSystem()) system->CompleteAll();
}

void Tweens::KillAll() {
    if (TweenSystem* system = CurrentSystem()) system->KillAll();
}

std::size_t Tweens::Kill(const Object& target, bool complete) {
    TweenSystem* system = CurrentSystem();
    return system != nullptr ? system->Kill(target, complete) : 0;
}

std::size_t Tweens::RunningCount() {
    const TweenSystem* system = CurrentSystem();
    return system != nullptr ? system->RunningCount() : 0;
}

}  // namespace Engine
