// Game audio: the map's delayed music, music pause and resume, button clicks and the listener volume.
#pragma once

#include "game/audio/button_click_sound.h"  // ButtonClickSound: a click in the audio manager's pool
#include "game/audio/continue_music.h"      // ContinueMusic: the scene's music plays again
#include "game/audio/custom_scene_music.h"  // CustomSceneMusic: music after 0.5 s, not over a comic strip
#include "game/audio/pause_music.h"         // PauseMusic: holds the music
#include "game/audio/sound_enable.h"        // SoundEnable: listener volume 1 when enabled
