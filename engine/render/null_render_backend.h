// NullRenderBackend: draws nothing and records what would have been drawn, for logic tests and headless runs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/draw_item.h"
#include "engine/render/render_backend.h"

namespace Engine {

// What one quad of a recorded pass was.
struct RecordedDraw {
    Ref<Renderer> renderer;
    std::string objectName;
    const Sprite* sprite = nullptr;
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    std::string shader;
    std::array<Vec2, 4> corners{};
    // The vertices' texture and own coordinates, corner by corner.
    std::array<Vec2, 4> uv{};
    std::array<Vec2, 4> local{};
    Color color{};
    int layerRank = 0;
    std::int32_t sortingOrder = 0;
    StencilMode stencil = StencilMode::None;
};

struct RecordedPass {
    std::string cameraName;
    bool toTexture = false;
    Rect viewport{};
    Rect worldView{};
    ClearMode clear = ClearMode::SolidColor;
    Color clearColor{};
    std::vector<RecordedDraw> draws;
    std::size_t drawCalls = 0;
};

// Counts draw calls always; records every quad while recording is on (the default). The screen has
// the size given (default: Screen's), and reading it gives a blank picture of that size.
class NullRenderBackend final : public RenderBackend {
public:
    NullRenderBackend();
    ~NullRenderBackend() override;

    [[nodiscard]] std::string_view Name() const override { return "null"; }
    [[nodiscard]] int ShaderLevel() const override { return _shaderLevel; }
    void SetShaderLevel(int level) { _shaderLevel = level; }
    bool ScreenSize(int& width, int& height) const override;
    // A fixed screen size (0 × 0: follow Screen).
    void SetScreenSize(int width, int height);

    void BeginFrame(int screenWidth, int screenHeight) override;
    void Draw(const RenderPass& pass) override;
    void EndFrame() override {}
    bool ReadScreen(Image& out) override;
    bool ReadTexture(const Texture& texture, Image& out) override;

    void SetRecording(bool on) { _recording = on; }
    // The passes of the last frame, in drawing order.
    [[nodiscard]] const std::vector<RecordedPass>& LastFrame() const { return _passes; }
    [[nodiscard]] std::size_t DrawCallsLastFrame() const { return _drawCalls; }
    [[nodiscard]] std::size_t FramesDrawn() const { return _frames; }

private:
    std::vector<RecordedPass> _passes;
    std::size_t _drawCalls = 0;
    std::size_t _frames = 0;
    int _width = 0;
    int _height = 0;
    int _shaderLevel = 45;
    bool _recording = true;
};

}  // namespace Engine
