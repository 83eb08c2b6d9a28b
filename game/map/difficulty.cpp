// Difficulty: the difficulty window's toggles, description and choice.
#include "game/map/difficulty.h"

#include <array>

#include "engine/object/find.h"
#include "framework/level/level.h"
#include "framework/localization/localization_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/level_timer.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// The toggles themselves hold the pending choice; there is no separate field for it. Show copies
// the profile's game mode onto them, a toggle change rewrites the description, and Apply reads
// them back, stores the mode and informs the level timer. Until Apply runs, this code leaves the
// profile unchanged.
VELORA_REGISTER_CLASS(Difficulty)

namespace {

VeloraPlayerProfile* ActiveProfile() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    return manager != nullptr ? manager->GetActiveProfile<VeloraPlayerProfile>() : nullptr;
}

}  // namespace

// Null for anything but the three difficulties; Show relies on this when it passes -1.
Engine::Toggle* Difficulty::Toggle(int difficulty) const {
    switch (difficulty) {
        case kEasy:
            return _easyTogggle.Get();
        case kNormal:
            return _normalTogggle.Get();
        case kHard:
            return _hardTogggle.Get();
        default:
            return nullptr;
    }
}

// The first toggle that is on wins, in the order easy, normal, hard: with easy and hard both on
// the result is easy. -1 means none is on.
int Difficulty::ChosenDifficulty() const {
    for (int difficulty : {kEasy, kNormal, kHard}) {
        const Engine::Toggle* toggle = Toggle(difficulty);
        if (toggle != nullptr && toggle->IsOn()) return difficulty;
    }
    return -1;
}

void Difficulty::SetToggles(Engine::Toggle* easy, Engine::Toggle* normal, Engine::Toggle* hard) {
    _easyTogggle = easy;
    _normalTogggle = normal;
    _hardTogggle = hard;
    // Awake may have run before these toggles were given, so they are registered here.
    ListenToToggles();
}

void Difficulty::SetDescriptionKeys(std::string easy, std::string normal, std::string hard) {
    _easyDescriptionKey = Tessel::LocalizationKey(std::move(easy));
    _normalDescriptionKey = Tessel::LocalizationKey(std::move(normal));
    _hardDescriptionKey = Tessel::LocalizationKey(std::move(hard));
}

void Difficulty::Awake() { ListenToToggles(); }

void Difficulty::ListenToToggles() {
    // The callback holds a Ref instead of `this`, so a toggle that outlives the window does
    // nothing through it.
    const Engine::Ref<Difficulty> self(this);
    for (int difficulty : {kEasy, kNormal, kHard}) {
        Engine::Toggle* toggle = Toggle(difficulty);
        if (toggle == nullptr) continue;
        toggle->OnValueChanged().AddListener(
            [self](bool /*isOn*/) {
                if (self) self->UpdateDescription();
            },
            Engine::Ref<Engine::Object>(this));
    }
}

void Difficulty::Show() {
    Window::Show();
    const VeloraPlayerProfile* profile = ActiveProfile();
    // Without a profile no toggle matches -1, so the loop below sets all three off and the
    // description becomes empty.
    const int current = profile != nullptr ? profile->GameMode() : -1;
    // The chosen toggle first, so that a toggle group never sees all of them off on the way.
    if (Engine::Toggle* chosen = Toggle(current)) chosen->SetIsOn(true);
    for (int difficulty : {kEasy, kNormal, kHard}) {
        if (Engine::Toggle* toggle = Toggle(difficulty); toggle != nullptr && difficulty != current) {
            toggle->SetIsOn(false);
        }
    }
    // Called directly so that the text does not depend on a toggle having reported a change.
    UpdateDescription();
}

void Difficulty::UpdateDescription() {
    Engine::Text* text = _descriptionText.Get();
    if (text == nullptr) return;
    // Indexed by the chosen difficulty, so the order here must match the values of kEasy, kNormal
    // and kHard.
    const std::array<const Tessel::LocalizationKey*, 3> keys{&_easyDescriptionKey, &_normalDescriptionKey,
                                                             &_hardDescriptionKey};
    const int chosen = ChosenDifficulty();
    text->SetText(chosen < 0 ? std::string()
                             : Tessel::LocalizationManager::GetString(keys[static_cast<std::size_t>(chosen)]->Key()));
}

void Difficulty::Apply() {
    const int chosen = ChosenDifficulty();
    // With no profile or no choice the mode stays as it was, yet the timer is still told and the
    // window still closes.
    if (VeloraPlayerProfile* profile = ActiveProfile(); profile != nullptr && chosen >= 0) {
        profile->SetGameMode(chosen);
    }
    // Comes after the mode is stored, so the profile already holds the new choice when the timer
    // is told. Without a level this step is skipped.
    if (Tessel::Level::Instance() != nullptr) {
        LevelTimer* timer = LevelTimer::InstalledInstance();
        // The timer's object is inactive on easy, so look among inactive objects too.
        if (timer == nullptr) timer = Engine::FindObjectOfType<LevelTimer>(true);
        if (timer != nullptr) timer->OnDifficultyChange();
    }
    Close();
}

}  // namespace Velora
