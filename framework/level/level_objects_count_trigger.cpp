// LevelObjectsCountTrigger: the object-count test.
#include "framework/level/level_objects_count_trigger.h"

#include "framework/level/level.h"

namespace Tessel {

// Lets an Enabled or Disabled event count while the number of tagged level objects passes the
// trigger's comparer.
VELORA_REGISTER_CLASS(LevelObjectsCountTrigger)

bool LevelObjectsCountTrigger::EventFitsConditions(const LevelObjectEvent& triggerEvent,
                                                   const Handler& /*triggerHandler*/) const {
    const LevelObjectEventType subtype = triggerEvent.EventSubtype();
    if (subtype != LevelObjectEventType::Enabled && subtype != LevelObjectEventType::Disabled) return false;
    return CountFits();
}

bool LevelObjectsCountTrigger::CountFits() const {
    const Level* level = Level::Instance();
    // Without a level the test fails, even when the comparer would accept a count of 0.
    if (level == nullptr) return false;
    return _levelObjectCount.IsValidValue(level->GetLevelObjectsCountByTags(_tagCollection));
}

}  // namespace Tessel
