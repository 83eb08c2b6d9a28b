// SceneField: an authored reference to a scene, used at run time by its scene name.
#pragma once

#include <string>
#include <utility>

namespace Tessel {

class SceneField {
public:
    SceneField() = default;
    explicit SceneField(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    SceneField(std::string sceneAsset, std::string sceneName)
        : _sceneAsset(std::move(sceneAsset)), _sceneName(std::move(sceneName)) {}

    // The scene's name; empty by default.
    [[nodiscard]] const std::string& SceneName() const noexcept { return _sceneName; }
    // The scene asset as picked in the authoring tool; nothing at run time reads it.
    [[nodiscard]] const std::string& SceneAsset() const noexcept { return _sceneAsset; }

    // A scene field stands for its scene name wherever one is expected.
    operator const std::string&() const noexcept { return _sceneName; }  // NOLINT(google-explicit-constructor)

private:
    std::string _sceneAsset;
    std::string _sceneName;
};

// The scene name of a reference that may be empty: empty for no field.
[[nodiscard]] inline std::string SceneNameOf(const SceneField* field) {
    return field != nullptr ? field->SceneName() : std::string();
}

}  // namespace Tessel
