// Level interface: context menu, indicator, bonus-button and cursor events; tutorial steps and dialog lines.
#pragma once

#include "game/level_ui/advanced_highlight.h"
#include "game/level_ui/bonus_button_event.h"
#include "game/level_ui/bonus_button_trigger.h"
#include "game/level_ui/context_menu_event.h"
#include "game/level_ui/context_menu_trigger.h"
#include "game/level_ui/cursor_button_event.h"
#include "game/level_ui/dialog.h"
#include "game/level_ui/dialog_event.h"
#include "game/level_ui/dialog_trigger.h"
#include "game/level_ui/no_resource_event.h"
#include "game/level_ui/start_game_button_event.h"
#include "game/level_ui/start_game_button_trigger.h"
#include "game/level_ui/tutorial.h"
#include "game/level_ui/tutorial_event.h"
#include "game/level_ui/tutorial_trigger.h"
