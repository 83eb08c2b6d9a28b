// TriggerWithLevelObject<…>: a trigger whose events count only for the level objects it selects.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/i_trigger_with_level_object.h"
#include "framework/core/not_implemented_error.h"
#include "framework/core/tag_collection.h"
#include "framework/core/trigger.h"
#include "framework/core/trigger_with_level_object_handler.h"
#include "framework/levelobject/level_object.h"

namespace Tessel {

// Authored fields after the trigger's own, in order: `_targetType`, `_targetTags` (for LevelObjectWithTags),
// and the object picker's `_targetPrefabId` and `_targetInstanceId` (authoring data, never read at run time).
//
// Concrete classes say which level object an event concerns (GetEventLevelObject) and may add a test of their
// own, combined with the selection by "and" (their own test first):
//
//     return OwnTest(e) && TriggerWithLevelObject::EventFitsConditions(e, handler);
template <class TEvent, class TEventType, class TEventTarget>
class TriggerWithLevelObject : public Trigger<TEvent, TEventType, TEventTarget>, public ITriggerWithLevelObject {
public:
    using Base = Trigger<TEvent, TEventType, TEventTarget>;
    using typename Base::Handler;
    using OwnerHandler = TriggerWithLevelObjectHandler<TEvent, TEventType, TEventTarget>;

    static constexpr const char* kOwnerHandlerMessage =
        "For trigger type 'TriggerOwner' you need to call GetHandler(LevelObject levelObject) instead";

    [[nodiscard]] TriggerWithLevelObjectType TargetType() const override { return _targetType; }
    void SetTargetType(TriggerWithLevelObjectType targetType) { _targetType = targetType; }
    [[nodiscard]] const TagCollection& TargetTags() const { return _targetTags; }
    void SetTargetTags(TagCollection tags) { _targetTags = std::move(tags); }

    // The general handler; an owner-bound trigger has no meaning without its owner and fails loudly.
    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler() const override {
        if (_targetType == TriggerWithLevelObjectType::TriggerOwner) throw NotImplementedError(kOwnerHandlerMessage);
        return Base::GetHandler();
    }

    [[nodiscard]] std::unique_ptr<ITriggerHandler> GetHandler(LevelObject& levelObject) const override {
        return std::make_unique<OwnerHandler>(this->_neededCount, this->_eventType, this, &levelObject);
    }

    // The target selection.
    [[nodiscard]] bool EventFitsConditions(const TEvent& triggerEvent, const Handler& triggerHandler) const override {
        switch (_targetType) {
            case TriggerWithLevelObjectType::Any:
                return true;
            case TriggerWithLevelObjectType::TriggerOwner: {
                // A handler made by GetHandler() has no owner, so nothing fits it.
                const auto* ownerHandler = dynamic_cast<const OwnerHandler*>(&triggerHandler);
                if (ownerHandler == nullptr) return false;
                const LevelObject* target = ownerHandler->TargetLevelObject();
                return target != nullptr && GetEventLevelObject(triggerEvent) == target;
            }
            case TriggerWithLevelObjectType::LevelObjectWithTags: {
                const LevelObject* levelObject = GetEventLevelObject(triggerEvent);
                return levelObject != nullptr && levelObject->TagCollection().HasIntersection(_targetTags.Tags());
            }
        }
        return false;
    }

    // The level object that `triggerEvent` concerns, or null (no object, or one that is gone).
    [[nodiscard]] virtual LevelObject* GetEventLevelObject(const TEvent& triggerEvent) const = 0;

protected:
    template <class Derived>
    static void DeclareTriggerFields(Engine::Fields<Derived>& f) {
        Base::DeclareTriggerFields(f);
        AddInheritedField(f, "_targetType", &TriggerWithLevelObject::_targetType);
        AddInheritedField(f, "_targetTags", &TriggerWithLevelObject::_targetTags);
        AddInheritedField(f, "_targetPrefabId", &TriggerWithLevelObject::_targetPrefabId);
        AddInheritedField(f, "_targetInstanceId", &TriggerWithLevelObject::_targetInstanceId);
    }

    TriggerWithLevelObjectType _targetType = TriggerWithLevelObjectType::Any;
    TagCollection _targetTags;
    std::int32_t _targetPrefabId = 0;
    std::int32_t _targetInstanceId = 0;
};

}  // namespace Tessel
