// Campaign and meta game: the events of the campaign map.
#pragma once

#include "game/meta/level_unlock_event.h"
