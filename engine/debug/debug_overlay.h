// DebugOverlay: the frame system that runs the debug GUI pass after the scene and UI are drawn.
#pragma once

#include <memory>
#include <optional>

#include "engine/debug/debug_gui.h"
#include "engine/debug/inspector.h"
#include "engine/runtime/frame_system.h"

namespace Engine {

class Runtime;

// Made after the window (its render system) and the UI systems, it takes part in the frame's Render
// point after them: while shown, it starts a device frame, calls OnDebugGui on every enabled
// DebugGuiDrawer behaviour of an active object in search order (each call guarded: a failure is logged
// and the pass goes on), draws the inspector when open, and ends the frame. With Dear ImGui the
// window draws the result after the scene's blit, before the swap (see ImGuiDebugDevice).
//
// Shown in development builds, or while the debug switch is on (SetEnabled; the game's cheat flag
// drives it). The switch is process-wide, like the build kind.
class DebugOverlay final : public FrameSystem {
public:
    // Adds itself to `runtime`; with no device it records headless (DebugGuiRecorder).
    explicit DebugOverlay(Runtime& runtime, std::unique_ptr<DebugGuiDevice> device = nullptr);
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;
    ~DebugOverlay() override;

    static void SetEnabled(bool enabled);
    [[nodiscard]] static bool IsEnabled();
    // Development build or the switch on.
    [[nodiscard]] static bool IsShown();
    // Replaces the build kind IsShown looks at (tests check release behaviour); nullopt restores it.
    static void OverrideDevelopmentBuild(std::optional<bool> developmentBuild);

    void Render() override;

    [[nodiscard]] DebugGuiDevice& Device() const { return *_device; }
    [[nodiscard]] Inspector& GetInspector() { return _inspector; }

private:
    Runtime& _runtime;
    std::unique_ptr<DebugGuiDevice> _device;
    Inspector _inspector;
};

}  // namespace Engine
