// Graphics: what the drawing device can do, for game code that picks materials by it.
#pragma once

namespace Engine {

class Graphics {
public:
    Graphics() = delete;

    // The shader level of the current render system's backend (see RenderBackend::ShaderLevel); 45
    // without one (headless runs use the full materials). The environment variable
    // VELORA_SHADER_LEVEL, when set to a number, overrides it, to try fallback paths.
    [[nodiscard]] static int ShaderLevel();
};

}  // namespace Engine
