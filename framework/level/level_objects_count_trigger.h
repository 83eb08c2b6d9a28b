// LevelObjectsCountTrigger: counts level-object events while the number of objects with given tags fits.
#pragma once

#include <utility>

#include "engine/object/ref.h"
#include "framework/core/tag_collection.h"
#include "framework/core/trigger.h"
#include "framework/core/value_comparer.h"
#include "framework/levelobject/level_object_event.h"

namespace Tessel {

class LevelObject;

// An event of the counted subtype fits when it is an Enabled or Disabled event, a level exists, and the
// number of enabled level objects carrying all of `_tagCollection` satisfies `_levelObjectCount`. The level
// updates its registry before this trigger looks (it listened first), so a Disabled event already sees the
// object gone.
class LevelObjectsCountTrigger : public Trigger<LevelObjectEvent, LevelObjectEventType, Engine::Ref<LevelObject>> {
    VELORA_CLASS(LevelObjectsCountTrigger, BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<LevelObjectsCountTrigger>& f) {
        DeclareTriggerFields(f);
        f.Add("_tagCollection", &LevelObjectsCountTrigger::_tagCollection)
            .Add("_levelObjectCount", &LevelObjectsCountTrigger::_levelObjectCount);
    }

    [[nodiscard]] bool EventFitsConditions(const LevelObjectEvent& triggerEvent,
                                           const Handler& triggerHandler) const override;
    // The same test without an event (the subtype test is then skipped).
    [[nodiscard]] bool CountFits() const;

    [[nodiscard]] const Tessel::TagCollection& TagCollection() const { return _tagCollection; }
    [[nodiscard]] const ValueComparer& LevelObjectCount() const { return _levelObjectCount; }

    // For triggers made in code (tools and tests).
    void SetTagCollection(Tessel::TagCollection tags) { _tagCollection = std::move(tags); }
    void SetLevelObjectCount(ValueComparer comparer) { _levelObjectCount = comparer; }

private:
    Tessel::TagCollection _tagCollection;
    ValueComparer _levelObjectCount;
};

}  // namespace Tessel
