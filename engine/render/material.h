// Material: a shader with named parameter values, shared by renderers or instanced per renderer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"
#include "engine/render/rect.h"
#include "engine/render/shader.h"

namespace Engine {

class Texture;

// Authored as an asset: "_shader" names a built-in shader (Shader::All), and the maps give parameter
// values by name ("_floats": {"_hl_value": 0.1}, "_colors": {"_OutlineColor": "#ffcc00"},
// "_vectors": {"_Tiling": [2, 1]}, "_textures": {"RenTexture2D": {"asset": "render/unit1"}} — a
// RenderTexture or a Sprite asset). At run time parameters are set and read by name or by the id of
// Shader::PropertyToID. A parameter the shader does not read may still be set and read back; reading
// one that was never set gives the shader's default (0 for names the shader does not know). An
// unknown shader name is reported once and draws as the default sprite shader.
class Material : public Asset {
    VELORA_CLASS(Material, Asset)

public:
    std::string _shader{Shader::kDefault};
    std::map<std::string, float> _floats;
    std::map<std::string, Vector4> _vectors;
    std::map<std::string, Color> _colors;
    std::map<std::string, Ref<Asset>> _textures;

    static void DeclareFields(Fields<Material>& f) {
        f.Add("_shader", &Material::_shader)
            .Add("_floats", &Material::_floats)
            .Add("_vectors", &Material::_vectors)
            .Add("_colors", &Material::_colors)
            .Add("_textures", &Material::_textures);
    }

    Material();
    ~Material() override;

    // A run-time material of a shader (not part of any content).
    [[nodiscard]] static std::unique_ptr<Material> Create(std::string_view shaderName, std::string name = {});
    // A copy with every current value, named "<name> (Instance)": what a renderer draws with after it
    // asked for its own material.
    [[nodiscard]] std::unique_ptr<Material> Clone() const;
    // The material of renderers that name none (the default sprite shader).
    [[nodiscard]] static Material& Default();

    [[nodiscard]] const ShaderInfo& GetShader() const;
    void SetShader(std::string_view shaderName);

    [[nodiscard]] static int PropertyToID(std::string_view name) { return Shader::PropertyToID(name); }

    // Whether the parameter was set on this material or its shader reads it.
    [[nodiscard]] bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    [[nodiscard]] bool HasProperty(int id) const;

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    [[nodiscard]] float GetFloat(int id) const;

    void SetVector(std::string_view name, Vector4 value) { SetVector(PropertyToID(name), value); }
    void SetVector(int id, Vector4 value);
    [[nodiscard]] Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    [[nodiscard]] Vector4 GetVector(int id) const;

    void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
    void SetColor(int id, Color value);
    [[nodiscard]] Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    [[nodiscard]] Color GetColor(int id) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(PropertyToID(name), std::move(texture));
    }
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(PropertyToID(name));
    }
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(int id) const;

    // The value a backend gives a shader parameter (set, or the default).
    [[nodiscard]] Vector4 ValueOf(const ShaderParameter& parameter) const;

private:
    struct Property {
        int id = 0;
        ShaderParameterType type = ShaderParameterType::Float;
        Vector4 value{};
        std::shared_ptr<Texture> texture;
        // An authored texture reference, resolved to `texture` when first read.
        Ref<Asset> source;
    };

    void ApplyAuthoredValues() const;
    Property* Find(int id) const;
    Property& Slot(int id, ShaderParameterType type);
    [[nodiscard]] Vector4 DefaultOf(int id) const;

    mutable std::vector<Property> _properties;
    mutable bool _authoredApplied = false;
    mutable const ShaderInfo* _shaderInfo = nullptr;
    mutable std::string _resolvedShaderName;
};

}  // namespace Engine
