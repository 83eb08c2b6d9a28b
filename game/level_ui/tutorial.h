// Tutorial: one tutorial step of a level — a condition with the text, where it shows and what it allows.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/core/tag_collection.h"
#include "framework/economy/task.h"
#include "framework/level/level_condition.h"
#include "framework/localization/localization_key.h"

namespace Velora {

// A record of the level configuration's tutorial list (written inline). The step is shown when its
// condition reports; while it is shown only `_restrictedTasks` may be ordered (none listed: no restriction),
// the arrows point at the objects carrying `_tagCollection`, and `_closeTrigger`, when set, ends it.
class Tutorial : public Tessel::LevelCondition {
    VELORA_CLASS(Tutorial, Tessel::LevelCondition)

public:
    // Which text box shows the step.
    enum class Position : std::int32_t { Left = 0, Right = 1 };

    // Defined where the member names of Position are known.
    static void DeclareFields(Engine::Fields<Tutorial>& f);

    [[nodiscard]] const std::string& Text() const { return _text.Key(); }
    [[nodiscard]] Position GetPosition() const { return _position; }
    void SetPosition(Position position) { _position = position; }
    [[nodiscard]] const Tessel::TagCollection& TagCollection() const { return _tagCollection; }
    [[nodiscard]] const std::vector<Engine::Ref<Tessel::Task>>& RestrictedTasks() const { return _restrictedTasks; }
    [[nodiscard]] Tessel::BaseTrigger* CloseTrigger() const { return _closeTrigger.Get(); }

private:
    Tessel::LocalizationKey _text;
    Position _position = Position::Left;
    Tessel::TagCollection _tagCollection;
    std::vector<Engine::Ref<Tessel::Task>> _restrictedTasks;
    Engine::Ref<Tessel::BaseTrigger> _closeTrigger;
};

VELORA_ENUM_MEMBERS(Tutorial::Position, Left, Right)

}  // namespace Velora
