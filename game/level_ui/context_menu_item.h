// ContextMenuItem: one task button of the context menu's ring — its sprites, its tooltip and its choice.
#pragma once

#include <cstdint>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"

namespace Tessel {
class LevelObject;
class ResourceValueEvent;
class Task;
}  // namespace Tessel

namespace Velora {

// Lives on the root of the item template (with a CachablePrefab); `_button` and `_text` are in the template's
// tree. Pointer over the item: the level stops hovering objects behind the menu and the tooltip shows the task;
// leaving undoes both. A click on the button orders the task through LevelOrders (the tooltip hides and the menu
// closes) or reports the refusal with the menu still open. While active the item binds itself again on every
// change of the stock (ResourceValueEvent).
class ContextMenuItem : public Engine::Behaviour,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler {
    VELORA_CLASS(ContextMenuItem, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<ContextMenuItem>& f) {
        f.Add("_text", &ContextMenuItem::_text).Add("_button", &ContextMenuItem::_button);
    }

    // Binds the item: the object and task are kept, the label is emptied, and the button swaps the sprites of
    // the task's contextMenuButtons entry (highlighted = hover, pressed = normal, selected = pressed, its
    // disabled sprite kept; the image shows normal). A task without an entry shows the button as the template
    // made it (a pooled copy bound before to another task goes back to its own sprites and transition).
    void Show(Tessel::LevelObject* levelObject, const Tessel::Task* task);

    [[nodiscard]] const Tessel::Task* Task() const { return _task.Get(); }
    [[nodiscard]] Tessel::LevelObject* LevelObject() const { return _levelObject.Get(); }
    [[nodiscard]] Engine::Button* GetButton() const { return _button.Get(); }

    // A click on the item's button (also reachable without a pointer, for tests and tools).
    void Choose();

    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::Button> _button;

private:
    void OnResourceValueEvent(const Tessel::ResourceValueEvent& resourceValueEvent);
    [[nodiscard]] Engine::Transform* ButtonTransform() const;

    Engine::Ref<Tessel::LevelObject> _levelObject;
    Engine::Ref<const Tessel::Task> _task;
    // The button as the template made it.
    Engine::Selectable::Transition _ownTransition = Engine::Selectable::Transition::ColorTint;
    Engine::SpriteState _ownSpriteState;
    Engine::Ref<Engine::Sprite> _ownSprite;
    bool _ownLookKept = false;
    std::int32_t _clickListener = -1;
    Engine::Ref<Engine::Button> _listenedButton;
};

}  // namespace Velora
