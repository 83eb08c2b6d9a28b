// Window on SDL2 with an OpenGL context.
#include "engine/window/window.h"

#include <algorithm>

#include <SDL.h>

#include "engine/input/screen.h"
#include "engine/input/sdl_input.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "engine/window/display.h"

namespace Engine {

// Makes an SDL2 window with an OpenGL context and ties it to the engine. Open builds things in
// order of dependence: video subsystem, window and context, GL backend, sizes, then the render
// system, which draws through the backend. After that the caller's loop runs PumpEvents, which
// passes events on and applies display changes, and Present, which swaps the finished frame in.
// The state shared by these steps lives in this struct, and a set backend is what marks the window
// as open.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderBackend> backend;
    std::unique_ptr<RenderSystem> renderSystem;
    EventListener listener;
    std::function<void()> beforeSwap;
    Uint64 lastCounter = 0;
    unsigned displayVersion = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

namespace {

// Asks for a context of one kind; true when the window and context were made.
bool TryContext(Window::Options const& options, bool es, SDL_Window*& window, SDL_GLContext& context) {
    // Attributes persist between calls, so a second attempt must not inherit what the first one
    // asked for.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // High-DPI windows can have more pixels than points, which is why UpdateSizes reads both
    // sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (Display::FullScreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Title and full-screen mode come from Display, not from the options; sizes below 1 are raised
    // to 1.
    window = SDL_CreateWindow(Display::Title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, options.width), std::max(1, options.height), flags);
    if (window == nullptr) return false;
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        // On failure both pointers end up null, so Open can try the other kind of context from a
        // clean start.
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

}  // namespace

Window::Window(Runtime& runtime) : _runtime(runtime), _impl(std::make_unique<Impl>()) {}

Window::~Window() {
    // Teardown runs against the order of Open: the render system holds a reference to the backend,
    // and the backend's GL objects need the context to still exist.
    _impl->renderSystem.reset();
    _impl->backend.reset();
    if (_impl->context != nullptr) SDL_GL_DeleteContext(_impl->context);
    if (_impl->window != nullptr) SDL_DestroyWindow(_impl->window);
    // The video subsystem and the GL driver stay for the rest of the run (see Open).
}

bool Window::Open(const Options& options, std::string& error) {
    if (IsOpen()) return true;
    // SDL picks its video driver when the subsystem starts, so the hint has to be set before that.
    if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The video subsystem and the GL driver stay loaded for the rest of the run once loaded: SDL would
    // unload the driver with the last GL window, and Mesa's driver leaves thread data behind when it is
    // unloaded (which leak checkers then report). A run has one window, so nothing is lost by keeping them.
    static const bool glLibraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLibraryLoaded;
    // Must come before TryContext, which names the window from Display::Title. An empty title
    // keeps the one Display already has.
    if (!options.title.empty() && Display::Title() != options.title) Display::SetTitle(options.title);
    // Desktop GL is tried first unless ES was asked for; ES is then the fallback or the only
    // attempt.
    if (!(!options.openGlEs && TryContext(options, false, _impl->window, _impl->context)) &&
        !TryContext(options, true, _impl->window, _impl->context)) {
        error = std::string("no OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
        // Let a later attempt start the video subsystem again, perhaps with another driver.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(_impl->window, _impl->context);
    // The swap interval applies to the current context, so the context is made current first.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    _impl->backend = GlRenderBackend::Create(error);
    if (!_impl->backend) return false;
    Log::Info("Drawing with " + _impl->backend->DeviceDescription() + " (video driver " +
              std::string(SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "?") + ")");
    // The new window already has Display's title and mode, so this version counts as applied and
    // ApplyDisplay waits for the next change.
    _impl->displayVersion = Display::Version();
    // Needs the backend, because the sizes are passed on to it.
    UpdateSizes();
    _impl->renderSystem = std::make_unique<RenderSystem>(_runtime, *_impl->backend);
    // Starts the clock here so that the first TakeFrameSeconds measures from the opening, not from
    // counter zero.
    _impl->lastCounter = SDL_GetPerformanceCounter();
    return true;
}

// The backend is made after the window and context, so when it is set those exist too.
bool Window::IsOpen() const { return _impl->backend != nullptr; }

void Window::UpdateSizes() {
    int pw = 0;
    int ph = 0;
    int ww = 0;
    int wh = 0;
    SDL_GL_GetDrawableSize(_impl->window, &pw, &ph);
    SDL_GetWindowSize(_impl->window, &ww, &wh);
    if (pw < 1 || ph < 1) return;  // minimised: keep the last size
    _impl->pixelWidth = pw;
    _impl->pixelHeight = ph;
    _impl->backend->SetScreenSize(pw, ph);
    Screen::SetSize(pw, ph);
    // For example, a drawable 2560 pixels wide in a window 1280 points wide gives 2 pixels per
    // point.
    if (ww > 0) Screen::SetPixelsPerPoint(static_cast<float>(pw) / static_cast<float>(ww));
}

void Window::ApplyDisplay() {
    // Runs on every PumpEvents, so an unchanged version ends it before any SDL call.
    if (_impl->displayVersion == Display::Version()) return;
    _impl->displayVersion = Display::Version();
    SDL_SetWindowTitle(_impl->window, Display::Title().c_str());
    const bool wantFull = Display::FullScreen();
    const bool isFull = (SDL_GetWindowFlags(_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (wantFull != isFull &&
        SDL_SetWindowFullscreen(_impl->window, wantFull ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("The display mode cannot be changed: ") + SDL_GetError());
        // Tells Display the mode the window really has, since the wanted one was refused.
        Display::ReportFullScreen(isFull);
    }
    // A mode change can alter the drawable size, so it is read again without waiting for a resize
    // event.
    UpdateSizes();
}

bool Window::PumpEvents() {
    if (!IsOpen()) return false;
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event) != 0) {
        // Every event feeds the input (pointer, keys, touches, text), unless a listener replaces that.
        if (_impl->listener) {
            _impl->listener(event);
        } else {
            ProcessSdlEvent(event);
        }
        // The loop goes on after a quit, so events queued behind it are still delivered.
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _runtime.NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    _runtime.NotifyFocus(false);
                    break;
                // SDL may send both events for one resize; the second UpdateSizes then just stores
                // the same values again.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateSizes();
                    break;
                default:
                    break;
            }
        }
    }
    ApplyDisplay();
    return open && !Application::IsQuitRequested();
}

void Window::Present() {
    if (!IsOpen()) return;
    // These are the sizes from the last UpdateSizes that found a drawable of at least 1 by 1.
    _impl->backend->PresentToWindow(_impl->pixelWidth, _impl->pixelHeight);
    if (_impl->beforeSwap) _impl->beforeSwap();
    SDL_GL_SwapWindow(_impl->window);
}

bool Window::SaveScreenshot(const std::string& path, std::string& error) {
    if (!IsOpen()) {
        error = "no window is open";
        return false;
    }
    return _impl->renderSystem->SaveScreenshot(path, error);
}

double Window::TakeFrameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // Ticks divided by ticks per second: 160,000 ticks at 10,000,000 per second are 0.016 s.
    const double seconds =
        static_cast<double>(now - _impl->lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _impl->lastCounter = now;
    return seconds;
}

void Window::SetEventListener(EventListener listener) { _impl->listener = std::move(listener); }

void Window::SetBeforeSwap(std::function<void()> beforeSwap) { _impl->beforeSwap = std::move(beforeSwap); }

// Renderer and Backend dereference pointers that Open fills, so they may be called only after Open
// has returned true.
RenderSystem& Window::Renderer() const { return *_impl->renderSystem; }
GlRenderBackend& Window::Backend() const { return *_impl->backend; }
int Window::PixelWidth() const { return _impl->pixelWidth; }
int Window::PixelHeight() const { return _impl->pixelHeight; }

}  // namespace Engine
