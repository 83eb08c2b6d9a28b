// RenderSystem: the frame system that draws every camera of the live scenes through a backend.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/render/frame_builder.h"
#include "engine/runtime/frame_system.h"

namespace Engine {

class Image;
class RenderBackend;
class Runtime;

// Added to a runtime, it takes part in two points of the frame:
//   Animate(scaled delta)  particle emitters advance;
//   Render()               the screen size is taken from the backend, sprite pictures are loaded or
//                          rasterised again for the cameras' pixel density, then every enabled camera
//                          is drawn, target-texture cameras first, each group by depth (enable order on
//                          ties): its renderers are collected, culled to its view, sorted, batched and
//                          handed to the backend as one pass. With no camera the screen is cleared
//                          to black.
// The window presents the frame afterwards. The newest render system alive is the current one.
class RenderSystem final : public FrameSystem {
public:
    struct FrameStats {
        std::size_t passes = 0;
        std::size_t drawCalls = 0;
        std::size_t quads = 0;
        std::size_t culled = 0;
    };

    RenderSystem(Runtime& runtime, RenderBackend& backend);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    ~RenderSystem() override;

    [[nodiscard]] static RenderSystem* Current();

    void Animate(float scaledDelta) override;
    void Render() override;

    [[nodiscard]] RenderBackend& Backend() const { return _backend; }
    [[nodiscard]] FrameBuilder& Builder() { return _builder; }
    [[nodiscard]] const FrameStats& LastFrame() const { return _stats; }

    // The screen as last drawn (top row first).
    bool Screenshot(Image& out);
    // Writes the last drawn screen to a PNG file; false (with `error`) on failure.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

private:
    void PrepareSprites();

    Runtime& _runtime;
    RenderBackend& _backend;
    FrameBuilder _builder;
    FrameStats _stats;
    bool _preparedSprites = false;
    RenderSystem* _previous = nullptr;
};

}  // namespace Engine
