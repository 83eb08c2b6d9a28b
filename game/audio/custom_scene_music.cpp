// CustomSceneMusic: the delayed start and the comic-strip check.
#include "game/audio/custom_scene_music.h"

#include <vector>

#include "engine/asset/class_registry.h"
#include "engine/object/component.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"

namespace Velora {

// Starting the component launches a routine that waits, then scans the loaded scenes once for a
// comic-strip component and plays the track only if none is found.
VELORA_REGISTER_CLASS(CustomSceneMusic)

void CustomSceneMusic::Start() { StartRoutine(PlayAfterDelay()); }

Engine::Routine CustomSceneMusic::PlayAfterDelay() {
    co_await Engine::WaitForSecondsRealtime(kStartDelaySeconds);
    // The scan comes after the wait, so a comic strip that appears during the first half second
    // still counts.
    if (!SceneHoldsComics()) PlayMusic();
}

bool CustomSceneMusic::SceneHoldsComics() {
    std::vector<const Engine::ClassInfo*> comics;
    for (const char* name : kComicsClassNames) {
        if (const Engine::ClassInfo* info = Engine::ClassRegistry::Instance().Find(name)) comics.push_back(info);
    }
    // With neither name registered, no component can be of those classes, so the walk is spared.
    if (comics.empty()) return false;
    bool found = false;
    Engine::ForEachGameObject(
        [&](Engine::GameObject& object) {
            for (const Engine::Component* component : object.GetComponents<Engine::Component>()) {
                const Engine::ClassInfo* info = component->GetClass();
                for (const Engine::ClassInfo* comic : comics) {
                    if (info != nullptr && info->IsA(*comic)) found = true;
                }
            }
            return !found;
        },
        true);
    return found;
}

}  // namespace Velora
