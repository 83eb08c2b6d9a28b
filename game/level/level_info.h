// LevelInfo: a level scene written out as text for level designers (what `velora-tool level info` prints).
#pragma once

#include <iosfwd>
#include <string>

#include "engine/content/object_place.h"

namespace Engine {
class Scene;
}

namespace Tessel {
class BaseTrigger;
}

namespace Velora {

class LevelInfo {
public:
    LevelInfo() = delete;

    // Writes the level of `scene` (built, live or not): the configuration's times, starting stock, restricted
    // tasks, goals and end trigger, then every level object in scene order with its template (from `places`,
    // the places its file wrote), position, tags and current state, and per state its tasks with their base
    // costs and its transitions. The text is stable: the same scene always gives the same lines. False (and
    // nothing written) when the scene has no level.
    static bool Write(const Engine::Scene& scene, const Engine::ObjectPlaces& places, std::ostream& out);

    // What a trigger waits for, on one line: "TaskTrigger Trig_Hut: TaskComplete × 1 of Task_RepairHut".
    [[nodiscard]] static std::string DescribeTrigger(const Tessel::BaseTrigger* trigger);
};

}  // namespace Velora
