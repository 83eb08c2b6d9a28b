// Options: the options window's changes on the active profile and their follow-ups.
#include "game/menu/options.h"

#include <string>

#include "framework/audio/audio_manager.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value.h"
#include "framework/economy/resource_value_event.h"
#include "game/menu/menu_profile.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Edits the active profile while the window is open. Show records the current values and loads the
// controls; the change handlers then write to the profile and update the sound, display or cursor.
// Discard writes the recorded values back, so it relies on Show having run before it. Both ways of
// leaving end in Close, which tells the tutorial listeners when the hints differ from the recorded
// value.
VELORA_REGISTER_CLASS(Options)

namespace {

void SetTutorialHints(VeloraPlayerProfile& profile, bool on) {
    // Stored as a number because the profile keeps hints as a resource count; TutorialHintsOn
    // reads anything above 0 as on.
    profile.SavePersistentResourceCount(std::string(kTutorialKey), on ? 1.0f : 0.0f);
}

}  // namespace

Tessel::OwnedCallbackList<bool>& Options::TutorialChangeHandler() {
    // Created on the first call and shared by all Options windows.
    static Tessel::OwnedCallbackList<bool> handler;
    return handler;
}

void Options::Show() {
    Window::Show();
    const VeloraPlayerProfile* profile = ActiveMenuProfile();
    if (profile == nullptr) return;
    _initialMusic = profile->MusicVolume();
    _initialSound = profile->SoundVolume();
    _initialFullscreen = profile->Fullscreen();
    _initialCursor = profile->SystemCursor();
    _initialTutorial = TutorialHintsOn(*profile);
    // The controls are set without notification, so that opening the window does not run the
    // change handlers and their save points.
    if (_soundSlider) _soundSlider->SetValueWithoutNotify(_initialSound);
    if (_musicSlider) _musicSlider->SetValueWithoutNotify(_initialMusic);
    if (_fullscreenToggle) _fullscreenToggle->SetIsOnWithoutNotify(_initialFullscreen);
    if (_tutorialToggle) _tutorialToggle->SetIsOnWithoutNotify(_initialTutorial);
    // This toggle shows the opposite of the stored flag: with the system cursor in use it is off.
    // OnCursorChange inverts it back.
    if (_cursorToggle) _cursorToggle->SetIsOnWithoutNotify(!_initialCursor);
}

void Options::OnSoundChange(float value) {
    VeloraPlayerProfile* profile = ActiveMenuProfile();
    if (profile == nullptr) return;
    profile->SetSoundVolume(value);
    MenuSavePoint();
    // Uses `value`, not `profile`, because the save point above has replaced the profile object.
    if (Tessel::AudioManager* audio = Tessel::AudioManager::InstalledInstance()) audio->SetSoundVolume(value);
}

void Options::OnMusicChange(float value) {
    VeloraPlayerProfile* profile = ActiveMenuProfile();
    if (profile == nullptr) return;
    profile->SetMusicVolume(value);
    MenuSavePoint();
    if (Tessel::AudioManager* audio = Tessel::AudioManager::InstalledInstance()) audio->SetMusicVolume(value);
}

void Options::OnFullscreenChange() {
    if (ActiveMenuProfile() == nullptr || !_fullscreenToggle) return;
    MenuSavePoint();
    // Fetched again, since the pointer from before the save point is no longer the active profile.
    VeloraPlayerProfile* profile = ActiveMenuProfile();
    if (profile == nullptr) return;
    const bool fullscreen = _fullscreenToggle->IsOn();
    // Compared before the write, so the display mode is applied again only on a real change.
    const bool changed = profile->Fullscreen() != fullscreen;
    profile->SetFullscreen(fullscreen);
    if (changed) ReapplyDisplayMode();
}

void Options::OnTutorialChange() {
    VeloraPlayerProfile* profile = ActiveMenuProfile();
    if (profile == nullptr || !_tutorialToggle) return;
    SetTutorialHints(*profile, _tutorialToggle->IsOn());
    MenuSavePoint();
}

void Options::OnCursorChange() {
    VeloraPlayerProfile* profile = ActiveMenuProfile();
    if (profile == nullptr || !_cursorToggle) return;
    profile->SetSystemCursor(!_cursorToggle->IsOn());
    MenuSavePoint();
    RefreshProfileCursor();
}

void Options::ResetProfileProgress() {
    VeloraPlayerProfile* profile = ActiveMenuProfile();
    if (profile == nullptr) return;
    profile->ResetAllResults();
    // Displays of persistent amounts read them again on a value-changed event without a resource kind.
    Tessel::ResourceValue refresh;
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        // The event carries the address of a local, which is valid only until this method returns.
        hub->DispatchEvent(Tessel::ResourceValueEvent(Tessel::ResourceValueEventType::ResourceValueChanged, &refresh));
    }
}

void Options::Discard() {
    VeloraPlayerProfile* profile = ActiveMenuProfile();
    if (profile != nullptr) {
        profile->SetSoundVolume(_initialSound);
        profile->SetMusicVolume(_initialMusic);
        profile->SetSystemCursor(_initialCursor);
        // Restoring the hints before Close makes the comparison there find no difference, so the
        // tutorial listeners are not called after a discard.
        SetTutorialHints(*profile, _initialTutorial);
        ApplyProfileVolumes();
        RefreshProfileCursor();
        if (profile->Fullscreen() != _initialFullscreen) {
            profile->SetFullscreen(_initialFullscreen);
            ReapplyDisplayMode();
        }
        // Comes last because it ends the life of `profile` as the active one.
        MenuSavePoint();
    }
    Close();
}

void Options::CloseWithEnabledTutor() {
    const VeloraPlayerProfile* profile = ActiveMenuProfile();
    const bool onNow = profile != nullptr && TutorialHintsOn(*profile);
    // Asks for confirmation only when the hints went from off at opening to on now. Without a
    // confirmation window, or for any other combination, it closes directly.
    if (!_initialTutorial && onNow && _tutorConfirmationsWindow) {
        _tutorConfirmationsWindow->Show();
        return;
    }
    Close();
}

void Options::Close() {
    const VeloraPlayerProfile* profile = ActiveMenuProfile();
    if (profile != nullptr && TutorialHintsOn(*profile) != _initialTutorial) {
        // The two values differ, so flipping the recorded one makes it equal the profile's, and a
        // second Close does not announce the same change again.
        _initialTutorial = !_initialTutorial;
        // Without a toggle the flipped value stands in: opened with hints off and now on, it is
        // true.
        bool on = _tutorialToggle ? _tutorialToggle->IsOn() : _initialTutorial;
        TutorialChangeHandler().Invoke(on);
    }
    Window::Close();
}

}  // namespace Velora
