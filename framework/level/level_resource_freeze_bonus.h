// LevelResourceFreezeBonus: refuses increases, decreases or every change of some resource kinds while active.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/asset/enum_members.h"
#include "engine/object/ref.h"
#include "framework/economy/resource.h"
#include "framework/level/bonus.h"

namespace Tessel {

// Values are stored in authored data: never renumber them.
enum class LevelResourceFreezeBonusType : std::int32_t {
    FreezeIncrease = 0,
    FreezeDecrease = 1,
    FreezeAll = 2,
};
static_assert(static_cast<std::int32_t>(LevelResourceFreezeBonusType::FreezeIncrease) == 0);
static_assert(static_cast<std::int32_t>(LevelResourceFreezeBonusType::FreezeDecrease) == 1);
static_assert(static_cast<std::int32_t>(LevelResourceFreezeBonusType::FreezeAll) == 2);
VELORA_ENUM_MEMBERS(LevelResourceFreezeBonusType, FreezeIncrease, FreezeDecrease, FreezeAll)

// Authored fields after the bonus's own: `_freezeBonusType` and `_affectedResources`. While active,
// Level::ModifyResourceCount refuses (does nothing, announces nothing) the frozen changes of the listed kinds.
class LevelResourceFreezeBonus : public Bonus {
    VELORA_CLASS(LevelResourceFreezeBonus, Bonus)

public:
    static void DeclareFields(Engine::Fields<LevelResourceFreezeBonus>& f) {
        f.Add("_freezeBonusType", &LevelResourceFreezeBonus::_freezeBonusType)
            .Add("_affectedResources", &LevelResourceFreezeBonus::_affectedResources);
    }

    [[nodiscard]] LevelResourceFreezeBonusType FreezeBonusType() const { return _freezeBonusType; }
    void SetFreezeBonusType(LevelResourceFreezeBonusType type) { _freezeBonusType = type; }
    [[nodiscard]] const std::vector<Engine::Ref<Resource>>& AffectedResources() const { return _affectedResources; }
    void SetAffectedResources(std::vector<Engine::Ref<Resource>> resources) {
        _affectedResources = std::move(resources);
    }

    // List membership.
    [[nodiscard]] bool IsResourceAffected(const Resource* resource) const {
        return resource != nullptr &&
               std::any_of(_affectedResources.begin(), _affectedResources.end(),
                           [resource](const Engine::Ref<Resource>& entry) { return entry == resource; });
    }
    // Whether this bonus refuses a change of `resource` by `count`: an increase (count > 0) under
    // FreezeIncrease or FreezeAll, a decrease (count < 0) under FreezeDecrease or FreezeAll. A change of 0 is
    // neither and is never refused.
    [[nodiscard]] bool IsChangeFrozen(const Resource* resource, float count) const {
        if (!IsResourceAffected(resource)) return false;
        switch (_freezeBonusType) {
            case LevelResourceFreezeBonusType::FreezeIncrease:
                return count > 0.0f;
            case LevelResourceFreezeBonusType::FreezeDecrease:
                return count < 0.0f;
            case LevelResourceFreezeBonusType::FreezeAll:
                return count != 0.0f;
        }
        return false;
    }

private:
    LevelResourceFreezeBonusType _freezeBonusType = LevelResourceFreezeBonusType::FreezeIncrease;
    std::vector<Engine::Ref<Resource>> _affectedResources;
};

}  // namespace Tessel
