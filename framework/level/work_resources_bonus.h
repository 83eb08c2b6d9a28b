// WorkResourcesBonus: more (or fewer) resources for the workers when work on some level objects completes.
#pragma once

#include "framework/level/level_object_bonus.h"

namespace Tessel {

// Authored field after the level-object bonus's: `_resourceCountModifier`, multiplied into the rewards of
// work on the affected objects.
class WorkResourcesBonus : public LevelObjectBonus {
    VELORA_CLASS(WorkResourcesBonus, LevelObjectBonus)

public:
    static void DeclareFields(Engine::Fields<WorkResourcesBonus>& f) {
        f.Add("_resourceCountModifier", &WorkResourcesBonus::_resourceCountModifier);
    }

    [[nodiscard]] float ResourceCountModifier() const { return _resourceCountModifier; }
    void SetResourceCountModifier(float modifier) { _resourceCountModifier = modifier; }

private:
    float _resourceCountModifier = 1.0f;
};

}  // namespace Tessel
