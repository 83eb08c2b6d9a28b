// FindLevelCamera: the main camera for level set-up, also while the scene's enable hooks are still running.
#pragma once

#include "engine/render/camera.h"

namespace Tessel {

// The engine's main camera; while a scene is being brought up (before the camera's own enable hook has
// run), the first enabled Camera component on an active object tagged "MainCamera" in search order.
// Null when there is none.
Engine::Camera* FindLevelCamera();

}  // namespace Tessel
