// SplashImage: one picture of the splash sequence — its file, how long it shows, whether it fills the screen.
#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace Velora {

struct SplashImage {
    // A bare file name inside the splash folder.
    std::string ImageName;
    // Seconds of real time the picture shows before it fades.
    float Duration = 0.0f;
    // The decoded picture (pivot at the lower-left corner); null until it has been read.
    std::shared_ptr<Engine::Sprite> Image;
    // Whether the picture takes the size of the splash screen's rectangle instead of its own size.
    bool Stretch = false;
};

}  // namespace Velora
