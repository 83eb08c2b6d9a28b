// AffectedLevelObject: which level objects (by an example object's tags) in which states a bonus acts on.
#pragma once

#include <utility>

#include "engine/asset/field.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "framework/levelobject/level_object_states_list.h"

namespace Tessel {

class LevelObject;

// Authored fields, in order: `_targetGameObject` (an example object, usually a template, whose level object's
// tags define the objects meant) and `_levelObjectStatesList` (the states in which they are affected).
class AffectedLevelObject {
public:
    AffectedLevelObject() = default;
    AffectedLevelObject(Engine::GameObject* targetGameObject, LevelObjectStatesList states)
        : _targetGameObject(targetGameObject), _levelObjectStatesList(std::move(states)) {}

    static void DeclareFields(Engine::Fields<AffectedLevelObject>& f) {
        f.Add("_targetGameObject", &AffectedLevelObject::_targetGameObject)
            .Add("_levelObjectStatesList", &AffectedLevelObject::_levelObjectStatesList);
    }

    [[nodiscard]] Engine::GameObject* TargetGameObject() const { return _targetGameObject.Get(); }
    [[nodiscard]] const LevelObjectStatesList& StatesList() const { return _levelObjectStatesList; }

    // True when `levelObject`'s tags equal the example's (TagCollection::Equals: the same number of tags, all
    // of the example's present) and its current state name is listed. The example's level object is looked up
    // on first use and kept; an example without a level object affects nothing.
    [[nodiscard]] bool IsLevelObjectAffected(const LevelObject& levelObject) const;

private:
    Engine::Ref<Engine::GameObject> _targetGameObject;
    LevelObjectStatesList _levelObjectStatesList;
    mutable Engine::Ref<LevelObject> _targetLevelObject;
};

}  // namespace Tessel
