// ApplicationSingleton<T>: a singleton manager whose instance survives every scene change.
#pragma once

#include "engine/scene/scene_manager.h"
#include "framework/core/scene_singleton.h"

namespace Tessel {

template <class T>
class ApplicationSingleton : public SceneSingleton<T> {
public:
    void Awake() override {
        SceneSingleton<T>::Awake();
        if (SceneSingleton<T>::InstalledInstance() == this) {
            Engine::SceneManager::DontDestroyOnLoad(this->GetGameObject());
        }
    }
};

}  // namespace Tessel
