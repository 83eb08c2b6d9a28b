// FieldCodec<SceneField>: a scene reference is authored as its scene name, a JSON string ("" for none).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/field_codec.h"
#include "framework/core/scene_field.h"

namespace Engine {

template <>
struct FieldCodec<Tessel::SceneField> {
    static std::string TypeName() { return "scene"; }
    static void Load(const nlohmann::json& in, Tessel::SceneField& out, LoadContext& ctx) {
        if (in.is_string()) {
            out = Tessel::SceneField(in.get<std::string>());
        } else {
            ctx.Error("expected a scene name, found " + detail::JsonKindName(in));
        }
    }
    static void Copy(const Tessel::SceneField& from, Tessel::SceneField& to, const CloneContext&) { to = from; }
    static nlohmann::json Save(const Tessel::SceneField& value) { return value.SceneName(); }
};

}  // namespace Engine
