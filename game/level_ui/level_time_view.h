// LevelTimeView: a label showing one of the level's times (elapsed, a star time, the developer's) as MM:SS.
#pragma once

#include <cstdint>
#include <string>

#include "engine/asset/enum_members.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"
#include "game/level/velora_level_config.h"

namespace Velora {

// Each time its object becomes active the label writes its time once, cut to whole seconds (towards zero):
// the level time (Current), a star time, the four-star time or the developer time of `levelConfig` (the
// running level's configuration when empty). `textLabel` is the Text on its own object when empty. Without a
// label or a configuration it logs "Smth is null in LevelTimeView" and writes nothing.
class LevelTimeView : public Engine::Behaviour {
    VELORA_CLASS(LevelTimeView, Engine::Behaviour)

public:
    // Values are authored data: never renumber them.
    enum class TimeType : std::int32_t {
        Current = 0,
        OneStar = 1,
        TwoStar = 2,
        ThreeStar = 3,
        FourStar = 4,
        DevTime = 5
    };

    // Defined where the member names of TimeType are known.
    static void DeclareFields(Engine::Fields<LevelTimeView>& f);

    // Minutes and seconds: "MM:SS" with at least two digits each (65 → "01:05", 3725 → "62:05"). A negative
    // time (a four-star time of a level with a three-star time under ten seconds) shows as "00:00".
    [[nodiscard]] static std::string IntToStringTime(std::int32_t seconds);

    void OnEnable() override;

    [[nodiscard]] TimeType GetTimeType() const { return timeType; }
    void SetTimeType(TimeType type) { timeType = type; }
    void SetTextLabel(Engine::Text* label) { textLabel = label; }
    void SetLevelConfig(VeloraLevelConfig* config) { levelConfig = config; }
    // The time last written, in whole seconds.
    [[nodiscard]] std::int32_t IntTime() const { return intTime; }

private:
    TimeType timeType = TimeType::Current;
    Engine::Ref<VeloraLevelConfig> levelConfig;
    Engine::Ref<Engine::Text> textLabel;
    std::int32_t intTime = 0;
};

VELORA_ENUM_MEMBERS(LevelTimeView::TimeType, Current, OneStar, TwoStar, ThreeStar, FourStar, DevTime)

}  // namespace Velora
