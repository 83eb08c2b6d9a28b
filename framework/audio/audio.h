// Audio: the run-wide audio manager (music and sound pools at the player's volumes) and the scene's music.
#pragma once

#include "framework/audio/audio_manager.h"      // AudioManager: pools, volumes, music switches
#include "framework/audio/music_switch_type.h"  // MusicSwitchType: Immediate or Fade
#include "framework/audio/scene_music.h"        // SceneMusic: the track a scene asks for when it starts
