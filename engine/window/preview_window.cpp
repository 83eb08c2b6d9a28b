// PreviewWindow on SDL2's window and 2D renderer.
#include "engine/window/preview_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/debug/debug_shape.h"
#include "engine/object/find.h"
#include "engine/platform/application.h"
#include "engine/runtime/runtime.h"

namespace Engine {

struct PreviewWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Options options;
    Uint64 lastCounter = 0;
    bool lastFrameDrawn = false;
};

// Touches no SDL state; until Open succeeds there may be no window or renderer, which is why other
// methods test for null.
PreviewWindow::PreviewWindow(Runtime& runtime) : _runtime(runtime), _impl(std::make_unique<Impl>()) {}

PreviewWindow::~PreviewWindow() {
    // Leaves the runtime's frame first, so Render cannot be called on a destroyed renderer. The
    // renderer then goes before the window it draws to.
    _runtime.RemoveFrameSystem(*this);
    if (_impl->renderer != nullptr) SDL_DestroyRenderer(_impl->renderer);
    if (_impl->window != nullptr) SDL_DestroyWindow(_impl->window);
    // The pointer is only compared with null here. It is set exactly when Open left the video
    // subsystem running, so each successful start is matched by one stop.
    if (_impl->window != nullptr) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool PreviewWindow::Open(const Options& options, std::string& error) {
    _impl->options = options;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_impl->window == nullptr) {
        error = SDL_GetError();
        // The destructor stops the subsystem only when a window exists, so this failure has to
        // undo the start itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    _impl->renderer = SDL_CreateRenderer(_impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without hardware acceleration, drawing falls back to the software renderer.
    if (_impl->renderer == nullptr) _impl->renderer = SDL_CreateRenderer(_impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (_impl->renderer == nullptr) {
        error = SDL_GetError();
        // The window stays set, and the destructor releases it together with the subsystem.
        return false;
    }
    // Without blending, the alpha of a shape's colour would have no effect.
    SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_BLEND);
    // Starts the clock, so the first TakeFrameSeconds measures from here and not from counter
    // zero.
    _impl->lastCounter = SDL_GetPerformanceCounter();
    _runtime.AddFrameSystem(*this);
    return true;
}

bool PreviewWindow::PumpEvents() {
    SDL_Event event;
    bool open = true;
    // The queue is drained even after a quit or Escape, so focus changes queued behind it still
    // reach the runtime.
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _runtime.NotifyFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _runtime.NotifyFocus(false);
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) open = false;
    }
    return open && !Application::IsQuitRequested();
}

double PreviewWindow::TakeFrameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // Ticks since the previous call divided by ticks per second: 160,000 ticks at 10,000,000 per
    // second give 0.016. Each call restarts the interval, so it belongs once in a frame.
    const double seconds = static_cast<double>(now - _impl->lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _impl->lastCounter = now;
    return seconds;
}

bool PreviewWindow::SaveScreenshot(const std::string& path, std::string& error) {
    SDL_Renderer* r = _impl->renderer;
    if (r == nullptr) {
        error = "no window is open";
        return false;
    }
    int width = 0;
    int height = 0;
    // Asks for the size in pixels, which on a high-DPI display can exceed the window size given to
    // Open.
    SDL_GetRendererOutputSize(r, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    // Surface and read-back use the same pixel format, so the rows need no conversion. If the read
    // fails, no file is written.
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    // The message is fetched before further SDL calls can replace it.
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

void PreviewWindow::Render() {
    SDL_Renderer* r = _impl->renderer;
    if (r == nullptr) return;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(r, &width, &height);
    SDL_SetRenderDrawColor(r, 0x24, 0x2b, 0x22, 0xff);
    SDL_RenderClear(r);

    std::vector<DebugShape*> shapes = FindObjectsOfType<DebugShape>();
    // Lower orders are drawn first and so lie underneath; shapes of equal order keep the order in
    // which they were found.
    std::stable_sort(shapes.begin(), shapes.end(), [](const DebugShape* a, const DebugShape* b) { return a->_order < b->_order; });
    // Scales with the output height so the same world height stays visible: 100 pixels per unit at
    // an opening height of 720 becomes 200 when the output is 1440 pixels high. A wider window
    // shows more at the sides.
    const float ppu = _impl->options.pixelsPerUnit * static_cast<float>(height) / static_cast<float>(_impl->options.height);
    for (const DebugShape* shape : shapes) {
        if (!shape->Enabled()) continue;
        const Vec3 p = shape->GetTransform().Position();
        const Vec3 s = shape->GetTransform().LossyScale();
        const float w = shape->_size.x * s.x * ppu;
        const float h = shape->_size.y * s.y * ppu;
        // The world origin sits at the centre of the output, and y is subtracted because screen y
        // grows downwards. At 1280 by 720 with 100 pixels per unit, position (1, 2) lands at (740,
        // 160).
        const float cx = static_cast<float>(width) * 0.5f + p.x * ppu;
        const float cy = static_cast<float>(height) * 0.5f - p.y * ppu;
        const Color c = shape->_color;
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255),
                               static_cast<Uint8>(c.a * 255));
        if (shape->_shape == DebugShape::Shape::Box) {
            const SDL_FRect rect{cx - w * 0.5f, cy - h * 0.5f, w, h};
            SDL_RenderFillRectF(r, &rect);
        } else {
            const float rx = w * 0.5f;
            const float ry = h * 0.5f;
            // Fills the ellipse with one horizontal line per pixel row. With rx 20 and ry 10, the
            // row at dy 6 has t = 1 - 36/100 = 0.64 and half = 20 * 0.8 = 16, so the line is 32
            // wide.
            for (float dy = -ry; dy <= ry; dy += 1.0f) {
                const float t = 1.0f - (dy * dy) / (ry * ry);
                // Rounding can push t just below zero at the rim; the clamp keeps the square root
                // from yielding NaN.
                const float half = rx * std::sqrt(std::max(0.0f, t));
                SDL_RenderDrawLineF(r, cx - half, cy + dy, cx + half, cy + dy);
            }
        }
    }
    _impl->lastFrameDrawn = true;
}

// Render only draws into the back buffer; the frame appears on screen here. With the vsync
// renderer this call may wait for the display.
void PreviewWindow::Present() {
    if (_impl->renderer != nullptr) SDL_RenderPresent(_impl->renderer);
}

}  // namespace Engine
