// Profiles: saved player profiles, the profile list and the manager that reads and writes them.
#pragma once

#include "framework/profile/peristent_resource.h"  // PeristentResource: one key-to-number store entry
#include "framework/profile/player_profile.h"      // PlayerProfile: name, settings, store; base of profiles
#include "framework/profile/profile_collection.h"  // ProfileCollection: the names and the active name
#include "framework/profile/profile_file_name.h"   // IsSafePlayerName, ProfileFilePath: names to paths
#include "framework/profile/profile_format.h"      // ProfileFormat: read, write and dump profile files
#include "framework/profile/profile_manager.h"     // ProfileManager: active profile, save points, files
#include "framework/profile/saturating.h"          // SaturatingInt32, ClampedVolume: values from files
