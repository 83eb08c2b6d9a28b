// CheckTaskAvailable: initialisation on the level's start and the evaluation of the sign.
#include "game/level_ui/check_task_available.h"

#include "engine/log/log.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/task.h"
#include "framework/economy/work_component.h"
#include "framework/levelobject/level_object.h"
#include "framework/levelobject/level_object_event.h"
#include "framework/profile/profile_manager.h"
#include "game/level/level_orders.h"
#include "game/level_ui/torch.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Drives a sign that tells whether the first task of a level object's current state is available.
// Start hides the sign and arms a wait that calls Init, which either stops the component for good
// in the hard game mode or subscribes it and evaluates the sign once. After that, resource events,
// the object's state changes and the matching torch all lead to UpdateSign, which works the answer
// out afresh. The isInited and _stopped flags decide whether enabling the component may subscribe
// it.
VELORA_REGISTER_CLASS(CheckTaskAvailable)

std::int32_t CheckTaskAvailable::ActiveGameMode() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    const VeloraPlayerProfile* profile =
        manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
    // With no active profile, a default-constructed one supplies the mode, so the default is not
    // repeated here.
    return profile != nullptr ? profile->GameMode() : VeloraPlayerProfile().GameMode();
}

void CheckTaskAvailable::SetSprites(Engine::Sprite* available, Engine::Sprite* noResources) {
    spriteAvailable = available;
    spriteNoResources = noResources;
}

void CheckTaskAvailable::Start() {
    Hide();
    levelObject = GetGameObject().GetComponent<Tessel::LevelObject>();
    _startWait.Arm([this] { Init(); });
}

void CheckTaskAvailable::Init() {
    _startWait.Cancel();
    // A repeated call must not evaluate the mode again, and a stopped sign must not come back to
    // life.
    if (isInited || _stopped) return;
    gameMode = ActiveGameMode();
    if (gameMode == kHardGameMode) {
        Hide();
        StopForGood();
        return;
    }
    if (Engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetEnabled(true);
    isInited = true;
    // A component that is disabled now is not subscribed here; OnEnable does it later, which works
    // because isInited is already set.
    if (IsActiveAndEnabled()) StartListening();
    // The stock and the state are known now: the sign shows the truth before the first change arrives.
    UpdateSign();
}

void CheckTaskAvailable::StartListening() {
    // Init and OnEnable both lead here, and the flag keeps the listeners from being added twice.
    // It stays false when there is no event manager, so a later enable tries again.
    if (_listening) return;
    Tessel::EventManager* hub = Tessel::EventManager::Instance();
    if (hub == nullptr) return;
    hub->AddEventListener<Tessel::ResourceValueEvent>(this, &CheckTaskAvailable::OnResourceValueEvent);
    hub->AddEventListener<Tessel::LevelObjectEvent>(this, &CheckTaskAvailable::OnLevelObjectEvent);
    Torch::EnabledHandler().Add(*this, [this](std::int32_t id) { OnTorchEnabled(id); });
    _listening = true;
}

void CheckTaskAvailable::StopListening() {
    // Disabling and destroying can both call this for the same component; only the first call
    // after a subscription has work to do.
    if (!_listening) return;
    _listening = false;
    Torch::EnabledHandler().Remove(*this);
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::ResourceValueEvent>(this, &CheckTaskAvailable::OnResourceValueEvent);
        hub->RemoveEventListener<Tessel::LevelObjectEvent>(this, &CheckTaskAvailable::OnLevelObjectEvent);
    }
}

void CheckTaskAvailable::StopForGood() {
    // Set first, because OnEnable tests it: enabling the component again later does not bring the
    // listeners back.
    _stopped = true;
    StopListening();
    SetEnabled(false);
}

void CheckTaskAvailable::OnEnable() {
    if (isInited && !_stopped) StartListening();
}

void CheckTaskAvailable::OnDisable() { StopListening(); }

void CheckTaskAvailable::OnDestroy() {
    StopListening();
    // The armed callback captures a raw this, so it must not outlive the component.
    _startWait.Cancel();
}

void CheckTaskAvailable::Hide() {
    if (Engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetEnabled(false);
}

void CheckTaskAvailable::UpdateSign() {
    const Tessel::LevelObject* owner = levelObject.Get();
    const Tessel::LevelObjectState* state = owner != nullptr ? owner->CurrentState() : nullptr;
    if (state == nullptr || state->Tasks().empty() || !isLighted) {
        Hide();
        return;
    }
    // Without a base in the scene the sign stays as it was, neither hidden nor refreshed.
    if (Engine::FindWithTag(LevelOrders::kBaseTag) == nullptr) return;
    Engine::SpriteRenderer* renderer = spriteRenderer.Get();
    const LevelOrders* orders = LevelOrders::Instance();
    const Tessel::Task* first = state->Tasks().front().Get();
    // The owner cannot be null at this point, since the state was found through it. A missing part
    // is logged and leaves the sign unchanged.
    if (renderer == nullptr || orders == nullptr || first == nullptr ||
        owner->GetGameObject().GetComponent<Tessel::WorkComponent>() == nullptr) {
        Engine::Log::Error(kErrorText + GetGameObject().Name(), this);
        return;
    }
    if (!orders->IsReachable(*owner)) {
        Hide();
        return;
    }
    task = state->Tasks().front();
    // Only the first task counts: if it is not available, the sign shows the no-resources sprite
    // even when a later task could be done.
    renderer->SetSprite(first->IsTaskAvailable(owner) ? spriteAvailable.Get() : spriteNoResources.Get());
    renderer->SetEnabled(true);
}

void CheckTaskAvailable::OnResourceValueEvent(const Tessel::ResourceValueEvent& /*resourceEvent*/) { UpdateSign(); }

void CheckTaskAvailable::OnLevelObjectEvent(const Tessel::LevelObjectEvent& levelObjectEvent) {
    if (levelObjectEvent.EventSubtype() != Tessel::LevelObjectEventType::StateChanged) return;
    const Tessel::LevelObject* owner = levelObject.Get();
    // State changes of other level objects arrive here too and must not touch this sign.
    if (owner == nullptr || levelObjectEvent.Target().Get() != owner) return;
    // Checked before the update, so the final state ends the sign even if it still has tasks. With
    // an empty name no state is final and the sign keeps listening.
    if (!finalStateName.empty() && owner->CurrentStateName() == finalStateName) {
        Hide();
        StopForGood();
        return;
    }
    UpdateSign();
}

void CheckTaskAvailable::OnTorchEnabled(std::int32_t id) {
    // Every torch reports here, and only the one with this sign's id lights it. Nothing in this
    // file clears the flag again.
    if (id != torchID) return;
    isLighted = true;
    UpdateSign();
}

}  // namespace Velora
