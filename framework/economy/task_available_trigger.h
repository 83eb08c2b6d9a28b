// TaskAvailableTrigger: completes once some tagged level object offers a task that can be ordered and reached.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "framework/core/base_trigger.h"
#include "framework/core/tag_collection.h"
#include "framework/economy/task.h"

namespace Tessel {

class LevelObject;

// Authored fields, in order: `_targetLevelObjectTags` (the objects looked at), `_task`, `_baseTag` (engine tag
// of the scene object holding the units' base point). Handlers are TaskAvailableTriggerHandlers.
class TaskAvailableTrigger final : public BaseTrigger {
    VELORA_CLASS(TaskAvailableTrigger, BaseTrigger)

public:
    static void DeclareFields(Engine::Fields<TaskAvailableTrigger>& f) {
        f.Add("_targetLevelObjectTags", &TaskAvailableTrigger::_targetLevelObjectTags)
            .Add("_task", &TaskAvailableTrigger::_task)
            .Add("_baseTag", &TaskAvailableTrigger::_baseTag);
    }

    [[nodiscard]] const TagCollection& TargetLevelObjectTags() const { return _targetLevelObjectTags; }
    void SetTargetLevelObjectTags(TagCollection tags) { _targetLevelObjectTags = std::move(tags); }
    [[nodiscard]] const Tessel::Task* Task() const { return _task.Get(); }
    void SetTask(Tessel::Task* task) { _task = task; }
    [[nodiscard]] const std::string& BaseTag() const { return _baseTag; }
    void SetBaseTag(std::string tag) { _baseTag = std::move(tag); }

    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler() const override;

    // Fills `levelObjects` with the level's objects carrying the tags; true when one of them, in order, offers
    // the task in its current state, has a free workpoint reachable from the base point with blockers
    // respected, and can pay the task. False without a level, a base object or a base point.
    bool CheckTaskAvailability(std::vector<LevelObject*>& levelObjects) const;

private:
    TagCollection _targetLevelObjectTags;
    Engine::Ref<Tessel::Task> _task;
    std::string _baseTag;
};

}  // namespace Tessel
