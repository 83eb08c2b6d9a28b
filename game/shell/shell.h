// Application shell: start-up, the splash scene, the overlay of scene changes and the render scene's loader.
#pragma once

#include "game/shell/animated_logo.h"       // AnimatedLogo: replays a clip when the preloader closes
#include "game/shell/class_callbacks.h"     // ClassCallbacks: class-wide no-argument callback lists
#include "game/shell/preloader.h"           // Preloader: the progress overlay, PreloaderCloseHandler
#include "game/shell/scene_loader.h"        // SceneLoader: "RenderScene" loaded additively, LoadCompleteHandler
#include "game/shell/screensize_manager.h"  // ScreensizeManager: display mode, window title, on to "Splash"
#include "game/shell/splash_config.h"       // SplashConfig: the "config.csv" reader
#include "game/shell/splash_image.h"        // SplashImage: one splash picture
#include "game/shell/splash_manager.h"      // SplashManager: the splash scene, the debug marker
