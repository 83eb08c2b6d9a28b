// UpgradeAvailableComponent: initialisation on the level's start and the evaluation of arrow and ring.
#include "game/level_ui/upgrade_available_component.h"

#include "engine/log/log.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/task.h"
#include "framework/economy/work_component.h"
#include "framework/level/level.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"
#include "game/level/level_orders.h"
#include "game/level_ui/check_task_available.h"

namespace Velora {

// The sign goes from Start through Init to UpdateSign, which then runs again on events. Start
// hides both renderers and arms _startWait, whose callback is Init. Init either ends the sign by
// setting _stopped, or sets isInited, registers the listeners if the component is active, and
// evaluates at once. OnEnable checks both flags, so only an initialised sign that was not stopped
// resumes listening, while _listening keeps registration and removal paired.
VELORA_REGISTER_CLASS(UpgradeAvailableComponent)

namespace {

void Show(const Engine::Ref<Engine::SpriteRenderer>& renderer, bool shown) {
    if (Engine::SpriteRenderer* r = renderer.Get()) r->SetEnabled(shown);
}

}  // namespace

void UpgradeAvailableComponent::SetRenderers(Engine::SpriteRenderer* circle, Engine::SpriteRenderer* arrow) {
    circleSpriteRenderer = circle;
    arrowSpriteRenderer = arrow;
}

void UpgradeAvailableComponent::SetIcons(Engine::Sprite* gray, Engine::Sprite* yellow) {
    grayIcon = gray;
    yellowIcon = yellow;
}

void UpgradeAvailableComponent::SetUpgradeTask(Tessel::Task* upgrade) { upgradeTask = upgrade; }

void UpgradeAvailableComponent::Start() {
    HideAll();
    // Must be set before the wait is armed: on a level already started Init runs at once, and
    // UpdateSign reads this reference.
    levelObject = GetGameObject().GetComponent<Tessel::LevelObject>();
    _startWait.Arm([this] { Init(); });
}

void UpgradeAvailableComponent::Init() {
    _startWait.Cancel();
    if (isInited || _stopped) return;
    gameMode = CheckTaskAvailable::ActiveGameMode();
    if (gameMode == kHardGameMode) {
        // Nothing is registered, so nothing ever shows.
        Show(circleSpriteRenderer, false);
        _stopped = true;
        return;
    }
    const Tessel::Level* level = Tessel::Level::Instance();
    // Without a level or an authored task there is no restriction to ask about, and initialisation
    // goes on.
    if (level != nullptr && upgradeTask && !level->IsTaskAllowed(upgradeTask.Get())) {
        HideAll();
        // With isInited still false and _stopped barring another Init, enabling the component
        // again later does not start listening.
        _stopped = true;
        SetEnabled(false);
        return;
    }
    isInited = true;
    // A component disabled during the wait is not registered here; as isInited is already true,
    // its next OnEnable does it.
    if (IsActiveAndEnabled()) StartListening();
    // The stock and the state are known now: the sign shows the truth before the first change arrives.
    UpdateSign();
}

void UpgradeAvailableComponent::StartListening() {
    // Init and OnEnable can both lead here, and a second registration would evaluate the sign
    // twice per event.
    if (_listening) return;
    Tessel::EventManager* hub = Tessel::EventManager::Instance();
    // _listening stays false, so the next OnEnable tries again.
    if (hub == nullptr) return;
    hub->AddEventListener<Tessel::ResourceValueEvent>(this, &UpgradeAvailableComponent::OnResourceValueEvent);
    hub->AddEventListener<Tessel::LevelObjectEvent>(this, &UpgradeAvailableComponent::OnLevelObjectEvent);
    _listening = true;
}

void UpgradeAvailableComponent::StopListening() {
    if (!_listening) return;
    _listening = false;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::ResourceValueEvent>(this, &UpgradeAvailableComponent::OnResourceValueEvent);
        hub->RemoveEventListener<Tessel::LevelObjectEvent>(this, &UpgradeAvailableComponent::OnLevelObjectEvent);
    }
}

void UpgradeAvailableComponent::OnEnable() {
    if (isInited && !_stopped) StartListening();
}

void UpgradeAvailableComponent::OnDisable() { StopListening(); }

void UpgradeAvailableComponent::OnDestroy() {
    StopListening();
    // The armed callback captures this, so it must not run once the component is gone.
    _startWait.Cancel();
}

void UpgradeAvailableComponent::HideAll() {
    Show(circleSpriteRenderer, false);
    Show(arrowSpriteRenderer, false);
}

void UpgradeAvailableComponent::UpdateSign() {
    const Tessel::LevelObject* owner = levelObject.Get();
    const Tessel::LevelObjectState* state = owner != nullptr ? owner->CurrentState() : nullptr;
    if (state == nullptr || state->Tasks().empty()) {
        HideAll();
        return;
    }
    if (Engine::FindWithTag(LevelOrders::kBaseTag) == nullptr) return;
    Engine::SpriteRenderer* arrow = arrowSpriteRenderer.Get();
    Engine::SpriteRenderer* circle = circleSpriteRenderer.Get();
    const LevelOrders* orders = LevelOrders::Instance();
    const Tessel::Task* first = state->Tasks().front().Get();
    // An unset renderer, missing orders or an empty first task end in the same log line as a
    // missing work component, and it is written again on each evaluation while the lack lasts. The
    // null tests also guard the dereferences below.
    if (arrow == nullptr || circle == nullptr || orders == nullptr || first == nullptr ||
        owner->GetGameObject().GetComponent<Tessel::WorkComponent>() == nullptr) {
        Engine::Log::Error(CheckTaskAvailable::kErrorText + GetGameObject().Name(), this);
        return;
    }
    task = state->Tasks().front();
    // Availability is asked only for a reachable owner. Reachable but not available gives false,
    // hence the grey arrow and no ring.
    const bool canOrder = orders->IsReachable(*owner) && first->IsTaskAvailable(owner);
    arrow->SetEnabled(true);
    arrow->SetSprite(canOrder ? yellowIcon.Get() : grayIcon.Get());
    circle->SetEnabled(canOrder);
}

void UpgradeAvailableComponent::OnResourceValueEvent(const Tessel::ResourceValueEvent& /*resourceEvent*/) {
    // The event's content is not read: any stock change can alter what is affordable, so the whole
    // sign is evaluated again.
    UpdateSign();
}

void UpgradeAvailableComponent::OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent) {
    if (levelObjectEvent.EventSubtype() != Tessel::LevelObjectEventType::StateChanged) return;
    const Tessel::LevelObject* owner = levelObject.Get();
    // The hub reports state changes of other level objects too; only those of this sign's owner
    // matter.
    if (owner == nullptr || levelObjectEvent.Target().Get() != owner) return;
    UpdateSign();
}

}  // namespace Velora
