// PreviewWindow: a desktop window that shows the running scenes' debug shapes.
#pragma once

#include <memory>
#include <string>

#include "engine/runtime/frame_system.h"

namespace Engine {

class Runtime;

// A plain window with a 2D preview of every DebugShape (world units to pixels at a fixed zoom,
// origin in the centre, y up). It forwards quit and focus changes to the runtime.
class PreviewWindow final : public FrameSystem {
public:
    struct Options {
        std::string title = "Velora";
        int width = 1280;
        int height = 720;
        float pixelsPerUnit = 60.0f;
    };

    explicit PreviewWindow(Runtime& runtime);
    PreviewWindow(const PreviewWindow&) = delete;
    PreviewWindow& operator=(const PreviewWindow&) = delete;
    ~PreviewWindow() override;

    // Opens the window; false (with `error` set) when there is no usable display.
    bool Open(const Options& options, std::string& error);
    // Handles pending window events; false once the user closed the window.
    bool PumpEvents();
    void Render() override;
    // Shows the frame drawn by Render (after an optional screenshot of it).
    void Present();
    // Writes what was last drawn to a PNG file; false (with `error`) on failure.
    bool SaveScreenshot(const std::string& path, std::string& error);
    // Seconds since the previous call, from the high-resolution clock.
    double TakeFrameSeconds();

private:
    struct Impl;
    Runtime& _runtime;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
