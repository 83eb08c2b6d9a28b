// ContextMenuItem: binding the item's sprites, its hover tooltip, and ordering its task when it is chosen.
#include "game/level_ui/context_menu_item.h"

#include <algorithm>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/task.h"
#include "framework/economy/task_cost.h"
#include "framework/level/level.h"
#include "framework/levelobject/level_object.h"
#include "framework/localization/localization_key.h"
#include "game/level/level_orders.h"
#include "game/level_ui/context_menu.h"
#include "game/level_ui/tooltip.h"

namespace Velora {

// Binds one pooled menu button to a level object and a task, then turns pointer and click
// callbacks into a tooltip, an order or a refusal. Awake keeps the template's look, which Show
// needs to undo the sprites of an earlier task. Show stores the pair that Choose and
// OnPointerEnter read later, and a change of the stock runs Show again with that same pair. Both
// readers resolve the stored references anew and neither order nor show a tooltip when the object
// or the task is gone.
VELORA_REGISTER_CLASS(ContextMenuItem)

void ContextMenuItem::Show(Tessel::LevelObject* levelObject, const Tessel::Task* task) {
    // The pair is stored before the early return below, so an item without a button or a menu is
    // still bound.
    _levelObject = levelObject;
    _task = task;
    if (Engine::Text* text = _text.Get()) text->SetText("");
    Engine::Button* button = _button.Get();
    const ContextMenu* menu = ContextMenu::Instance();
    if (button == nullptr || menu == nullptr) return;
    const std::vector<Engine::Sprite*> sprites = menu->GetSpriteForTask(task);
    // Three sprites mean the task has an entry, in the order hover, normal, pressed; any other
    // size means the template's look applies.
    if (sprites.size() != 3) {
        // Without this flag, an item whose Awake found no button would overwrite the look with the
        // fields' default values.
        if (_ownLookKept) {
            button->SetTransition(_ownTransition);
            button->SetSpriteState(_ownSpriteState);
            if (Engine::UiImage* image = button->GetImage()) image->SetSprite(_ownSprite.Get());
        }
        return;
    }
    button->SetTransition(Engine::Selectable::Transition::SpriteSwap);
    // Editing a copy of the current state keeps the sprites that are not assigned here, such as
    // the disabled one.
    Engine::SpriteState state = button->GetSpriteState();
    state._highlightedSprite = sprites[0];
    state._pressedSprite = sprites[1];
    state._selectedSprite = sprites[2];
    button->SetSpriteState(state);
    if (Engine::UiImage* image = button->GetImage()) image->SetSprite(sprites[1]);
}

void ContextMenuItem::Awake() {
    // This has to happen before Show first swaps sprites, or the kept look would be that of a
    // task.
    if (const Engine::Button* button = _button.Get()) {
        _ownTransition = button->GetTransition();
        _ownSpriteState = button->GetSpriteState();
        const Engine::UiImage* image = button->GetImage();
        _ownSprite = image != nullptr ? image->GetSprite() : nullptr;
        _ownLookKept = true;
    }
}

Engine::Transform* ContextMenuItem::ButtonTransform() const {
    // The fallback to the item's own transform gives the tooltip and the refusal an anchor even
    // without a button.
    return _button ? &_button->GetTransform() : &GetTransform();
}

void ContextMenuItem::Choose() {
    Tessel::LevelObject* levelObject = _levelObject.Get();
    const Tessel::Task* task = _task.Get();
    LevelOrders* orders = LevelOrders::Instance();
    ContextMenu* menu = ContextMenu::Instance();
    if (levelObject == nullptr || task == nullptr || orders == nullptr || menu == nullptr) return;
    // A tutorial step's list of allowed tasks holds the ring whether or not the step is on.
    const std::vector<Engine::Ref<Tessel::Task>>& allowed = orders->GetTutorialGate().allowedTasks;
    // An empty list restricts nothing. With A and B listed, choosing C ends here silently, with no
    // sound, event or message.
    if (!allowed.empty() &&
        std::none_of(allowed.begin(), allowed.end(),
                     [task](const Engine::Ref<Tessel::Task>& entry) { return entry.Get() == task; })) {
        return;
    }
    // Closing the menu or dispatching an event can run code that destroys the object, so this
    // reference is tested again before the raw pointer is used after either call.
    const Engine::Ref<Tessel::LevelObject> target(levelObject);
    if (task->IsTaskAvailable(levelObject)) {
        if (Tooltip* tooltip = Tooltip::Instance()) tooltip->Hide();
        // Closing the menu hands this item back to the pool (it is deactivated, not destroyed).
        menu->Clear();
        if (!target) return;
        const OrderResult result = orders->Order(*levelObject, *task);
        if (result.refusal == OrderRefusal::NoPath) {
            // The menu is already closed here, so neither refusal is anchored to this button; the
            // other refusal values show nothing from here.
            menu->RefuseNoPath(*levelObject);
        } else if (result.refusal == OrderRefusal::ObjectInDark) {
            menu->ShowRefusal(Tessel::TextKey("ObjectInDark"), levelObject, nullptr);
        }
        return;
    }
    menu->PlayTaskUnavailableSound();
    std::vector<Tessel::Resource*> missing;
    if (Tessel::Level* level = Tessel::Level::Instance()) {
        for (const Tessel::TaskCost& cost : task->GetCurrentCosts(levelObject)) {
            // Each cost is compared on its own, and a stock equal to the cost is enough: 3 held
            // against 3 adds nothing, 2 against 3 lists the resource.
            if (level->GetResourceCount(cost.Resource()) < static_cast<float>(cost.ResourceCount())) {
                missing.push_back(cost.Resource());
            }
        }
    }
    ContextMenu::DispatchNoResource(missing);
    if (!target) return;
    // The menu is still open on this path, so the message can be anchored to the button.
    menu->ShowRefusal(Tessel::TextKey("no_resources"), levelObject, ButtonTransform());
}

void ContextMenuItem::OnPointerEnter(Engine::PointerEventData& /*data*/) {
    // Set before the null checks, so an unbound item also keeps the level from reacting behind it.
    if (Tessel::Level* level = Tessel::Level::Instance()) level->SetIgnoreMouse(true);
    Tessel::LevelObject* levelObject = _levelObject.Get();
    const Tessel::Task* task = _task.Get();
    if (levelObject == nullptr || task == nullptr) return;
    if (Tooltip* tooltip = Tooltip::Instance()) tooltip->Show(*levelObject, *task, ButtonTransform());
}

void ContextMenuItem::OnPointerExit(Engine::PointerEventData& /*data*/) {
    if (Tessel::Level* level = Tessel::Level::Instance()) level->SetIgnoreMouse(false);
    if (Tooltip* tooltip = Tooltip::Instance()) tooltip->Hide();
}

void ContextMenuItem::OnEnable() {
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::ResourceValueEvent>(this, &ContextMenuItem::OnResourceValueEvent);
    }
    if (Engine::Button* button = _button.Get()) {
        // The subscribed button is remembered apart from `_button`, so OnDisable removes the
        // listener from the right one even if `_button` has been reassigned.
        _listenedButton = button;
        _clickListener = button->OnClick().AddListener([this] { Choose(); }, Engine::Ref<Engine::Object>(this));
    }
}

void ContextMenuItem::OnDisable() {
    // InstalledInstance does not create a hub during teardown, unlike the call in OnEnable.
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::ResourceValueEvent>(this, &ContextMenuItem::OnResourceValueEvent);
    }
    if (Engine::Button* button = _listenedButton.Get()) button->OnClick().RemoveListener(_clickListener);
    _listenedButton.Reset();
    _clickListener = -1;
}

void ContextMenuItem::OnResourceValueEvent(const Tessel::ResourceValueEvent& /*resourceValueEvent*/) {
    // Passing the stored pair back in changes no binding; it only picks the look again.
    Show(_levelObject.Get(), _task.Get());
}

}  // namespace Velora
