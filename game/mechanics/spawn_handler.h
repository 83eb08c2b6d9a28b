// SpawnHandler: the class-wide callback list that hears every upgradable building that has just started.
#pragma once

#include "engine/object/game_object.h"
#include "framework/core/owned_callback_list.h"

namespace Velora {

// A subscriber may destroy the building or itself; the others then hear nothing more of it.
using SpawnHandler = Tessel::OwnedCallbackList<Engine::GameObject>;

}  // namespace Velora
