// Screen: the per-run screen size, reset to the headless default for every new runtime.
#include "engine/input/screen.h"

#include <cmath>
#include <cstdint>

#include "engine/log/log.h"
#include "engine/runtime/runtime.h"

namespace Engine {

namespace {

struct ScreenState {
    std::uint64_t runtimeId = 0;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float pixelsPerPoint = 1.0f;
};

// The state of the current runtime (runtime ids are never reused; 0 stands for "no runtime").
ScreenState& State() {
    static ScreenState state;
    const Runtime* runtime = Runtime::TryCurrent();
    const std::uint64_t id = runtime != nullptr ? runtime->Id() : 0;
    if (state.runtimeId != id) state = ScreenState{id};
    return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning(Log::Format("Screen size {}×{} ignored: a screen is at least one pixel each way", width, height));
        return;
    }
    ScreenState& state = State();
    state.width = width;
    state.height = height;
}

float Screen::PixelsPerPoint() { return State().pixelsPerPoint; }

void Screen::SetPixelsPerPoint(float pixelsPerPoint) {
    if (!std::isfinite(pixelsPerPoint) || pixelsPerPoint <= 0.0f) {
        Log::Warning(Log::Format("Pixels per point {} ignored: it must be positive", pixelsPerPoint));
        return;
    }
    State().pixelsPerPoint = pixelsPerPoint;
}

}  // namespace Engine
