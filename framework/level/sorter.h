// Sorter: gives the renderers of every sortable level object draw orders by height, ten times a second.
#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "framework/core/scene_singleton.h"
#include "framework/level/sortable_part.h"

namespace Tessel {

// Seen from above at an angle, what stands higher on the screen is farther away and is drawn first. A refresh
// numbers the renderers of the parts from the farthest part (greatest world y) to the nearest: the farthest
// gets 0, 1, … in its renderer order, the next continues the count. Among equal heights the part registered
// later comes first. Parts that are not active and enabled are skipped and keep the orders they had.
//
// The refresh runs at once when the sorter is made (in a running application) and then every 0.1 s of scaled
// game time, so it rests while the game is paused. The selection scans the list repeatedly — quadratic, fine
// for the tens or low hundreds of objects of a level.
class Sorter : public SceneSingleton<Sorter> {
    VELORA_CLASS(Sorter, SceneSingleton<Sorter>)

public:
    // Seconds of scaled game time between refreshes.
    static constexpr float kRefreshInterval = 0.1f;

    void Init() override;
    void OnDestroy() override;

    // Appends the part unless it is listed.
    void AddSortablePart(SortablePart* part);
    // Removes the part if it is listed.
    void RemoveSortablePart(SortablePart* part);
    [[nodiscard]] const std::vector<Engine::Ref<SortablePart>>& SortableParts() const { return _sortableParts; }

    // Numbers the renderers now.
    void Refresh();

private:
    Engine::Routine UpdateRoutine();

    std::vector<Engine::Ref<SortablePart>> _sortableParts;
    struct Entry {
        SortablePart* part = nullptr;
        float height = 0.0f;
    };
    std::vector<Entry> _scratch;
    Engine::RoutineHandle _updateCoroutine;
};

}  // namespace Tessel
