// AffectedLevelObject: the tag and state test against the example object's level object.
#include "framework/level/affected_level_object.h"

#include "framework/levelobject/level_object.h"

namespace Tessel {

bool AffectedLevelObject::IsLevelObjectAffected(const LevelObject& levelObject) const {
    if (!_targetLevelObject) {
        Engine::GameObject* example = _targetGameObject.Get();
        if (example == nullptr) return false;
        _targetLevelObject = example->GetComponent<LevelObject>();
        if (!_targetLevelObject) return false;
    }
    return levelObject.TagCollection().Equals(&_targetLevelObject->TagCollection()) &&
           _levelObjectStatesList.Contains(levelObject.CurrentStateName());
}

}  // namespace Tessel
