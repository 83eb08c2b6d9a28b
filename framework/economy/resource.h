// Resource: an authored resource kind (material, food, gold, money, a worker kind).
#pragma once

#include <vector>

#include "engine/asset/asset.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"

namespace Tessel {

// Two references denote the same kind only when they are the same asset. A persistent kind outlives
// levels: its count lives in the active player profile under the asset's name (so renaming the asset
// loses stored counts) and the level's stock never holds it.
class Resource : public Engine::Asset {
    VELORA_CLASS(Resource, Engine::Asset)

public:
    static void DeclareFields(Engine::Fields<Resource>& f) {
        f.Add("_persistent", &Resource::_persistent).Add("_sprite", &Resource::_sprite);
    }

    [[nodiscard]] bool Persistent() const { return _persistent; }
    [[nodiscard]] const std::vector<Engine::Ref<Engine::Sprite>>& Sprite() const { return _sprite; }

    // For kinds made in code (tools and tests); authored kinds take the value from their file.
    void SetPersistent(bool persistent) { _persistent = persistent; }

private:
    bool _persistent = false;
    std::vector<Engine::Ref<Engine::Sprite>> _sprite;
};

}  // namespace Tessel
