// IOnLevelMouseHandler: anything on a level that can receive the level's pointer events (LevelMouseEvent).
#pragma once

#include <cstdint>

namespace Tessel {

// Implemented by engine behaviours (level objects, the background); the level routes the pointer to the
// handler of highest priority under it. Held by the level and by events only as Engine::Ref.
class IOnLevelMouseHandler {
public:
    virtual ~IOnLevelMouseHandler() = default;
    virtual std::int32_t GetMouseHandlerPriority() const = 0;
};

}  // namespace Tessel
