// AbstractAreaComponent: the lookup of a moved runner's objects, kept out of the header.
#include "framework/levelobject/abstract_area_component.h"

#include "framework/economy/runner_component.h"

namespace Tessel::detail {

MovedRunner MovedRunnerOf(const RunnerComponentEvent& runnerEvent) {
    const RunnerComponent* runner = runnerEvent.Target().Get();
    if (runner == nullptr) return {};
    return {&runner->GetGameObject(), runner->GetLevelObject()};
}

}  // namespace Tessel::detail
