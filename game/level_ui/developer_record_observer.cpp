// DeveloperRecordObserver: the comparison with the developer time.
#include "game/level_ui/developer_record_observer.h"

#include "game/level/velora_level_config.h"
#include "game/level_ui/level_end_flow.h"

namespace Velora {

// Compares the level clock with the configured developer time on each call, keeping no result.
VELORA_REGISTER_CLASS(DeveloperRecordObserver)

bool DeveloperRecordObserver::BrokeRecord() const {
    const VeloraLevelConfig* config = LevelEndFlow::RunningLevelConfig();
    // Strictly below: a time equal to the developer's is not a record.
    return config != nullptr && LevelEndFlow::CurrentLevelTime() < config->DeveloperTime();
}

}  // namespace Velora
