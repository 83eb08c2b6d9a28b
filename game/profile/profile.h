// Game profiles: the game's player profile, its level results and equipment slots, and the save hook.
#pragma once

#include "game/profile/equip_part.h"             // EquipPart: equipment slots
#include "game/profile/level_result.h"           // LevelResult: won flag and best stars of one level
#include "game/profile/profile_saver.h"          // ProfileSaver: save point on request (authored calls)
#include "game/profile/velora_player_profile.h"  // VeloraPlayerProfile: the saved profile; Initialize
