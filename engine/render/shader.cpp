// The built-in shader catalogue.
#include "engine/render/shader.h"

#include <deque>
#include <map>
#include <mutex>

namespace Engine {

// Builds the fixed list of built-in shaders once and answers lookups in it, and hands out numeric
// ids for parameter names. The first call to All runs MakeCatalogue, which fills in names and
// defaults, then numbers the shaders and asks PropertyToID for an id for each parameter. Find and
// FindParameter scan linearly and return pointers into that constant static list, so the pointers
// stay valid while it exists. The id table is separate shared state behind a mutex and also
// accepts names that no shader declares.
const ShaderParameter* ShaderInfo::FindParameter(std::string_view parameter) const {
    for (const auto& p : parameters) {
        if (p.name == parameter) return &p;
    }
    return nullptr;
}

namespace {

ShaderParameter Float(std::string name, float value) {
    return {std::move(name), ShaderParameterType::Float, {value, 0, 0, 0}};
}
ShaderParameter Vector(std::string name, Vector4 value) {
    return {std::move(name), ShaderParameterType::Vector, value};
}
ShaderParameter ColorParam(std::string name, Vector4 value) {
    return {std::move(name), ShaderParameterType::Color, value};
}
ShaderParameter TextureParam(std::string name) { return {std::move(name), ShaderParameterType::Texture, {}}; }

// Entry order matters: each shader's index is its position here, so inserting or moving an entry
// renumbers the ones after it.
std::vector<ShaderInfo> MakeCatalogue() {
    std::vector<ShaderInfo> all;
    // Must stay the first entry, because Default returns the front of the list.
    all.push_back({std::string(Shader::kDefault), {}});
    // "_Highlight" multiplies the colour (1 = unchanged); "_hl_value" adds light (0 = none).
    all.push_back({std::string(Shader::kBrightness), {Float("_Highlight", 1.0f), Float("_hl_value", 0.0f)}});
    // A band of light across the sprite; "_Gradien_offset".y moves it (−10 … 10 sweeps the whole sprite).
    all.push_back({std::string(Shader::kGradientGlint),
                   {Vector("_Offset", {}), Float("_Opacity", 1.0f), Vector("_Gradient_tiling", {1, 1, 0, 0}),
                    Vector("_Gradien_offset", {}), Float("_Rotation", 0.0f), Vector("_Tiling", {1, 1, 0, 0})}});
    // "RenTexture2D" (a camera's target) shown through the sprite's shape.
    all.push_back({std::string(Shader::kRenderTexture), {TextureParam("RenTexture2D")}});
    std::vector<ShaderParameter> flows;
    for (int i = 1; i <= Shader::kRiverFlowLayers; ++i) flows.push_back(Float("_Flow" + std::to_string(i), 0.0f));
    all.push_back({std::string(Shader::kRiverFlow), flows});
    all.push_back({std::string(Shader::kTreeTint),
                   {ColorParam("_multiplyColor", {1, 1, 1, 1}), ColorParam("_overlayColor", {0.5f, 0.5f, 0.5f, 1}),
                    ColorParam("_screenColor", {0, 0, 0, 1}), ColorParam("_overwriteColor", {1, 1, 1, 1}),
                    Float("_multiplyOpacity", 0), Float("_overlayOpacity", 0), Float("_screenOpacity", 0),
                    Float("_overwriteOpacity", 0)}});
    // "_OutlineThinkness" is in pixels of the sprite's picture at its authored size.
    all.push_back({std::string(Shader::kOutline),
                   {Float("_OutlineThinkness", 2.0f), ColorParam("_OutlineColor", {1, 1, 1, 1}),
                    Float("_OutlineEnabled", 1.0f)}});
    all.push_back({std::string(Shader::kSpriteMask), {Float("_Cutoff", 0.2f)}});
    // Runs after the last push_back, so that index matches the final position and no parameter
    // keeps the id 0 it was created with.
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i].index = i;
        for (auto& p : all[i].parameters) p.id = Shader::PropertyToID(p.name);
    }
    return all;
}

}  // namespace

const std::vector<ShaderInfo>& Shader::All() {
    // A function-local static is built on first use and only once, even when several threads
    // arrive together.
    static const std::vector<ShaderInfo> catalogue = MakeCatalogue();
    return catalogue;
}

const ShaderInfo* Shader::Find(std::string_view name) {
    for (const auto& s : All()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const ShaderInfo& Shader::Default() { return All().front(); }

namespace {
struct PropertyNames {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::deque<std::string> names{std::string()};  // a deque: references to names stay valid
};
// Built on first use, so ids can be requested while other static objects are still being
// initialised.
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& table = Names();
    // One lock covers both the search and the insertion; otherwise two threads asking for the same
    // new name could each give it an id.
    std::lock_guard lock(table.mutex);
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    // The id is the position the name is about to take in the deque. The deque starts with one
    // empty string, so the first name gets 1, the next 2, and PropertyName can index directly.
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    PropertyNames& table = Names();
    std::lock_guard lock(table.mutex);
    // Zero, negative and too large ids all fall back to the empty string at position 0.
    if (id <= 0 || static_cast<std::size_t>(id) >= table.names.size()) return table.names.front();
    return table.names[static_cast<std::size_t>(id)];
}

}  // namespace Engine
