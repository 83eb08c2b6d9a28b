// Content checks of runners, workers and work components: speeds, run kinds, start rules and worker kinds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/content_checks.h"
#include "framework/economy/runner_component.h"
#include "framework/economy/work_component.h"
#include "framework/economy/worker_component.h"
#include "framework/economy/worker_resource.h"

namespace Tessel {

namespace {

void CheckRunnerComponent(const RunnerComponent& runner, Engine::ContentLoadContext& context) {
    if (runner.SpeedParameters().empty()) {
        // The scope is a named local so that it is still alive when the error is reported; a
        // temporary would be destroyed before that call.
        Engine::LoadContext::Scope scope(context, "_speedParameters");
        context.Error("a runner needs at least one speed parameter (the first one is its speed)");
    }
    const auto& states = runner.ComponentStates();
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Compared as a plain number, since authored data can hold a value that matches no
        // enumerator.
        const auto type = static_cast<std::int32_t>(states[i].StateType());
        // Random is a declared kind but is refused by name, with its own message below. Idle
        // serves as the upper bound, so a kind numbered above it is reported until this test is
        // changed.
        if (type == static_cast<std::int32_t>(RunnerStateType::Random) || type < 0 ||
            type > static_cast<std::int32_t>(RunnerStateType::Idle)) {
            Engine::LoadContext::Scope records(context, "_componentStates");
            Engine::LoadContext::Scope record(context, i);
            Engine::LoadContext::Scope field(context, "_stateType");
            context.Error(type == static_cast<std::int32_t>(RunnerStateType::Random)
                              ? std::string("runner states of type Random have no behaviour")
                              : "runner state type " + std::to_string(type) + " is none of the run kinds");
        }
    }
}

// CheckWorkCanBeStarted fails on a rule outside the enumeration, so such records are reported
// here, at content checking. Every record is visited, and each bad one gets its own error.
void CheckWorkComponent(const WorkComponent& work, Engine::ContentLoadContext& context) {
    const auto& states = work.ComponentStates();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto rule = static_cast<std::int32_t>(states[i].StateType());
        // The bounds are the first and last enumerators: rule 3 passes, while 4 and -1 are
        // reported. A new start rule needs this bound and the word "four" in the message updated.
        if (rule >= 0 && rule <= static_cast<std::int32_t>(WorkStateType::WorkStartsWithSpecificWorkersCount)) {
            continue;
        }
        Engine::LoadContext::Scope records(context, "_componentStates");
        Engine::LoadContext::Scope record(context, i);
        Engine::LoadContext::Scope field(context, "_stateType");
        context.Error("work start rule " + std::to_string(rule) + " is none of the four start rules");
    }
}

void CheckWorkerComponent(const WorkerComponent& worker, Engine::ContentLoadContext& context) {
    const auto& states = worker.ComponentStates();
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The cast gives null both for an absent resource and for one of another type, so the
        // single test covers both cases.
        if (dynamic_cast<const WorkerResource*>(states[i].Resource()) != nullptr) continue;
        Engine::LoadContext::Scope records(context, "_componentStates");
        Engine::LoadContext::Scope record(context, i);
        Engine::LoadContext::Scope field(context, "_resource");
        context.Error("a worker state needs a worker kind (a WorkerResource)");
    }
}

// Nothing here calls the check functions directly; these constants hand them over through their
// constructors. They look unused, but removing one drops its check.
const Engine::ContentCheckRegistration kRunnerComponentCheck{&CheckRunnerComponent};
const Engine::ContentCheckRegistration kWorkComponentCheck{&CheckWorkComponent};
const Engine::ContentCheckRegistration kWorkerComponentCheck{&CheckWorkerComponent};

}  // namespace

}  // namespace Tessel
