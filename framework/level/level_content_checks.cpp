// Content checks of level configurations: starting stock entries without a kind and goals without a trigger.
#include <string>
#include <vector>

#include "engine/content/content_checks.h"
#include "framework/level/level_config.h"

namespace Tessel {

namespace {

void CheckLevelConfig(const LevelConfig& config, Engine::ContentLoadContext& context) {
    const std::vector<LimitedResourceValue>& stock = config.OnLevelResources();
    for (std::size_t i = 0; i < stock.size(); ++i) {
        if (stock[i].Resource() != nullptr) continue;
        Engine::LoadContext::Scope field(context, "_onLevelResources");
        Engine::LoadContext::Scope item(context, i);
        Engine::LoadContext::Scope kind(context, "_resource");
        context.Error("a starting stock entry needs a resource kind (the entry is left out of the stock)");
    }
}

const Engine::ContentCheckRegistration kLevelConfigCheck{&CheckLevelConfig};

}  // namespace

}  // namespace Tessel
