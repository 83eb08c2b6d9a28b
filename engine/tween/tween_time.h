// TweenTime: which clock a tween runs on.
#pragma once

#include <cstdint>

namespace Engine {

// Real: the frame's real (unscaled) time, so the tween runs while the game is paused (time scale 0)
// and at the same pace whatever the game speed — the default, because most tweens are interface
// motion (windows open while the level is paused). Scaled: the frame's game time, for motion that
// belongs to the world and must stop with it.
enum class TweenTime : std::uint8_t { Real = 0, Scaled = 1 };

}  // namespace Engine
