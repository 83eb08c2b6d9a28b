// Main menu: the greeting, the profile list and its windows, the options window and small interface components.
#pragma once

#include "game/menu/custom_scroll_rect.h"
#include "game/menu/escape_button.h"
#include "game/menu/fix_camera.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_profile.h"
#include "game/menu/new_player_window.h"
#include "game/menu/options.h"
#include "game/menu/our_games_button.h"
#include "game/menu/player_name.h"
#include "game/menu/profile_error_window.h"
#include "game/menu/profiles.h"
