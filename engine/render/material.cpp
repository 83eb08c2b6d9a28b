// Material parameter storage, authored values and the default material.
#include "engine/render/material.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Engine {

// Keeps a material's parameters in one list of slots keyed by integer id. The authored maps are
// copied into the slots once, before the first read or set of a parameter, so run-time values land
// on top of authored ones. Getters that find no slot fall back to the shader's default, and the
// shader itself is looked up by name only when needed. Because this lazy work fills mutable
// members, even const calls can change the object, and nothing here locks.
VELORA_REGISTER_CLASS(Material)

namespace {
Vector4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

Material::Material() = default;
Material::~Material() = default;

std::unique_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    auto material = std::make_unique<Material>();
    material->_shader = std::string(shaderName);
    material->SetName(name.empty() ? std::string(shaderName) : std::move(name));
    return material;
}

// The authored values are applied first so that the copied slots are complete, and the copy is
// marked as applied. Without that mark its first read would run the authored maps again: a float
// authored as 0.1 and set to 0.5 at run time would fall back to 0.1 in the copy.
std::unique_ptr<Material> Material::Clone() const {
    ApplyAuthoredValues();
    auto copy = std::make_unique<Material>();
    copy->SetName(Name() + " (Instance)");
    copy->_shader = _shader;
    copy->_floats = _floats;
    copy->_vectors = _vectors;
    copy->_colors = _colors;
    copy->_textures = _textures;
    copy->_properties = _properties;
    copy->_authoredApplied = true;
    return copy;
}

// One shared object, built on first use; a parameter set on it changes every renderer that draws
// with it.
Material& Material::Default() {
    static const std::unique_ptr<Material> material = Create(Shader::kDefault, "Default Sprite Material");
    return *material;
}

const ShaderInfo& Material::GetShader() const {
    if (_shaderInfo == nullptr || _resolvedShaderName != _shader) {
        // The name is remembered before the lookup, so an unknown name is logged once and its
        // fallback cached until the name changes.
        _resolvedShaderName = _shader;
        _shaderInfo = Shader::Find(_shader);
        if (_shaderInfo == nullptr) {
            Log::Error("Material '" + Name() + "' names the unknown shader '" + _shader + "'; it draws with " +
                       std::string(Shader::kDefault));
            _shaderInfo = &Shader::Default();
        }
    }
    return *_shaderInfo;
}

// Only the name changes; the next GetShader notices the difference. Existing slots keep their
// values, while unset parameters take the new shader's defaults.
void Material::SetShader(std::string_view shaderName) { _shader = std::string(shaderName); }

void Material::ApplyAuthoredValues() const {
    if (_authoredApplied) return;
    // Set before the loops, so later calls return at once. If one name stands in several maps they
    // share a slot, and the later loop decides its type.
    _authoredApplied = true;
    auto* self = const_cast<Material*>(this);
    for (const auto& [name, value] : _floats)
        self->Slot(PropertyToID(name), ShaderParameterType::Float).value = {value, 0, 0, 0};
    for (const auto& [name, value] : _vectors)
        self->Slot(PropertyToID(name), ShaderParameterType::Vector).value = value;
    for (const auto& [name, value] : _colors) {
        self->Slot(PropertyToID(name), ShaderParameterType::Color).value = FromColor(value);
    }
    for (const auto& [name, value] : _textures)
        self->Slot(PropertyToID(name), ShaderParameterType::Texture).source = value;
}

// The pointer goes into the vector and is valid only until Slot adds another entry.
Material::Property* Material::Find(int id) const {
    ApplyAuthoredValues();
    for (auto& p : _properties) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Does not apply the authored values itself, so setters must do that first; otherwise the authored
// value would later overwrite theirs. A reused slot changes type but keeps its other contents.
Material::Property& Material::Slot(int id, ShaderParameterType type) {
    for (auto& p : _properties) {
        if (p.id == id) {
            p.type = type;
            return p;
        }
    }
    Property& p = _properties.emplace_back();
    p.id = id;
    p.type = type;
    p.value = DefaultOf(id);
    return p;
}

Vector4 Material::DefaultOf(int id) const {
    for (const auto& p : GetShader().parameters) {
        if (p.id == id) return p.defaultValue;
    }
    return {};
}

bool Material::HasProperty(int id) const {
    if (Find(id) != nullptr) return true;
    return std::any_of(GetShader().parameters.begin(), GetShader().parameters.end(),
                       [id](const ShaderParameter& p) { return p.id == id; });
}

void Material::SetFloat(int id, float value) {
    ApplyAuthoredValues();
    Slot(id, ShaderParameterType::Float).value = {value, 0, 0, 0};
}

float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p != nullptr ? p->value.x : DefaultOf(id).x;
}

void Material::SetVector(int id, Vector4 value) {
    ApplyAuthoredValues();
    Slot(id, ShaderParameterType::Vector).value = value;
}

Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    return p != nullptr ? p->value : DefaultOf(id);
}

void Material::SetColor(int id, Color value) {
    ApplyAuthoredValues();
    Slot(id, ShaderParameterType::Color).value = FromColor(value);
}

Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    return ToColor(p != nullptr ? p->value : DefaultOf(id));
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    ApplyAuthoredValues();
    Property& p = Slot(id, ShaderParameterType::Texture);
    p.texture = std::move(texture);
    // GetTexture prefers the authored reference, so it has to be dropped for the new texture to be
    // seen.
    p.source.Reset();
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    Property* p = Find(id);
    if (p == nullptr) return nullptr;
    // Authored references are followed on every read: a sprite's atlas page may be rebuilt at another size.
    if (p->source) {
        if (auto* renderTexture = dynamic_cast<RenderTexture*>(p->source.Get())) return renderTexture->GetTexture();
        if (auto* sprite = dynamic_cast<Sprite*>(p->source.Get())) return sprite->SharedTexture();
        return nullptr;
    }
    return p->texture;
}

// Takes the default from the parameter passed in, which spares the search through the shader's
// list.
Vector4 Material::ValueOf(const ShaderParameter& parameter) const {
    const Property* p = Find(parameter.id);
    return p != nullptr ? p->value : parameter.defaultValue;
}

}  // namespace Engine
