// GlShaderSources: the GLSL of every built-in shader, written once for desktop GL 3.3 and GLES 3.0.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The shader bodies use only what GLSL 3.30 core and GLSL ES 3.00 share (in/out, texture(), layout
// locations, no derivative or integer tricks); Compose puts the right #version line (and the default
// float precision ES needs) in front.
class GlShaderSources {
public:
    enum class Dialect { Desktop330, Es300 };
    enum class Stage { Vertex, Fragment };

    GlShaderSources() = delete;

    // The vertex shader every sprite shader shares.
    [[nodiscard]] static std::string_view VertexBody();
    // The fragment shader of a catalogue shader (Shader::All), by name; empty for unknown names.
    [[nodiscard]] static std::string_view FragmentBody(std::string_view shaderName);
    [[nodiscard]] static std::string Compose(std::string_view body, Stage stage, Dialect dialect);
};

}  // namespace Engine
