// Shared pieces of the camera, cursor and highlight tests: a main camera, level objects and sprites made in code.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/screen.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/economy/task.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_state.h"

namespace CamTest {

// Assets made in code; a base of the fixtures so that they outlive the runtime, as loaded assets do.
struct AssetHolder {
    template <class T>
    T& MakeAsset(const std::string& name) {
        auto asset = std::make_unique<T>();
        asset->SetName(name);
        T& made = *asset;
        assets.push_back(std::move(asset));
        return made;
    }

    // A sprite of `width` × `height` world units (100 pixels per unit), without a picture.
    Engine::Sprite& MakeSprite(const std::string& name, float width, float height) {
        Engine::Sprite& sprite = MakeAsset<Engine::Sprite>(name);
        sprite._pixelSize = {width * 100.0f, height * 100.0f};
        return sprite;
    }

    std::vector<std::unique_ptr<Engine::Asset>> assets;
};

// An object tagged "MainCamera" at (x, y, −10) with an orthographic camera of half-height `size`.
inline Engine::Camera& MakeMainCamera(float size, Engine::Vec2 position = {}) {
    Engine::GameObject& object = Engine::GameObject::Create("Main Camera");
    object.SetTag(Engine::Camera::kMainCameraTag);
    object.GetTransform().SetPosition({position.x, position.y, -10.0f});
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(size);
    return camera;
}

// A state named `name` offering `tasks`.
inline Tessel::LevelObjectState StateWithTasks(const std::string& name, std::vector<Engine::Ref<Tessel::Task>> tasks) {
    Tessel::LevelObjectState state(name);
    state.SetTasks(std::move(tasks));
    return state;
}

// A level object on a new root object of the active scene, entering `initialState` at the end of the next frame.
// Components are added while the object is inactive, so that every one of them sees its field values when it is
// created; `build` adds them.
template <class Build>
Tessel::LevelObject& MakeLevelObject(const std::string& name, std::vector<Tessel::LevelObjectState> states,
                                     std::string initialState, Build build) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.SetActive(false);
    auto& levelObject = object.AddComponent<Tessel::LevelObject>();
    levelObject.SetStates(std::move(states));
    levelObject.SetInitialStateName(std::move(initialState));
    build(object);
    object.SetActive(true);
    return levelObject;
}

// A child of `parent` with a sprite renderer showing `sprite`, at local `position`.
inline Engine::SpriteRenderer& AddSpriteChild(Engine::GameObject& parent, const std::string& name,
                                              Engine::Sprite& sprite, Engine::Vec3 position = {}, bool active = true) {
    Engine::GameObject& child = Engine::GameObject::Create(name, *parent.GetScene(), &parent);
    child.GetTransform().SetLocalPosition(position);
    auto& renderer = child.AddComponent<Engine::SpriteRenderer>();
    renderer._sprite = &sprite;
    child.SetActive(active);
    return renderer;
}

}  // namespace CamTest
