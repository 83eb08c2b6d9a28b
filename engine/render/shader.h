// Shader: the catalogue of built-in sprite shaders, their named parameters and defaults.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/rect.h"

namespace Engine {

enum class ShaderParameterType : std::uint8_t { Float, Vector, Color, Texture };

struct ShaderParameter {
    std::string name;
    ShaderParameterType type = ShaderParameterType::Float;
    // The value when a material sets none (colours and vectors use all four, floats x).
    Vector4 defaultValue{};
    // Shader::PropertyToID(name).
    int id = 0;
};

// A built-in shader: its name (what a material's "_shader" names) and the parameters it reads. Every
// backend implements every shader of the catalogue; the null backend only records which was used.
struct ShaderInfo {
    std::string name;
    std::vector<ShaderParameter> parameters;
    // Position in the catalogue (backends index their programs by it).
    std::size_t index = 0;

    [[nodiscard]] const ShaderParameter* FindParameter(std::string_view parameter) const;
};

class Shader {
public:
    Shader() = delete;

    // Names of the built-in shaders.
    static constexpr std::string_view kDefault = "Sprites/Default";
    static constexpr std::string_view kBrightness = "Sprites/Brightness";
    static constexpr std::string_view kGradientGlint = "Sprites/GradientGlint";
    static constexpr std::string_view kRenderTexture = "Sprites/RenderTexture";
    static constexpr std::string_view kRiverFlow = "Sprites/RiverFlow";
    static constexpr std::string_view kTreeTint = "Sprites/TreeTint";
    static constexpr std::string_view kOutline = "Sprites/Outline";
    // Writes sprite masks into the stencil buffer (no colour); used by SpriteMask.
    static constexpr std::string_view kSpriteMask = "Hidden/SpriteMask";

    // The number of "_FlowN" parameters the river shader reads ("_Flow1" … "_Flow4").
    static constexpr int kRiverFlowLayers = 4;

    [[nodiscard]] static const std::vector<ShaderInfo>& All();
    // The shader of that name, or null.
    [[nodiscard]] static const ShaderInfo* Find(std::string_view name);
    [[nodiscard]] static const ShaderInfo& Default();

    // A process-wide number for a parameter name, the same for every call with that name (ids start at 1),
    // so that code setting a parameter every frame can look its name up once.
    [[nodiscard]] static int PropertyToID(std::string_view name);
    // The name of an id from PropertyToID (empty for unknown ids).
    [[nodiscard]] static const std::string& PropertyName(int id);
};

}  // namespace Engine
