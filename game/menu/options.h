// Options: the options window — volumes, full screen, tutorial hints, the game's cursor and progress reset.
#pragma once

#include "engine/object/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/core/owned_callback_list.h"
#include "game/level_ui/window.h"

namespace Velora {

// A Window. Show notes the active profile's volumes, full-screen flag, system-cursor flag and tutorial hints
// (the store value "tutorial" above 0) and sets the controls to them without running their events (the cursor
// toggle stands for the game's own cursor, the inverse of the system-cursor flag).
//
// Every change is made on the active profile and written at once by a save point, except where said:
//   - OnSoundChange / OnMusicChange: the volume, save point, then the running audio manager takes it.
//   - OnFullscreenChange: save point first, then the flag follows the toggle (written at the next save point);
//     when it changed the display mode is applied again.
//   - OnTutorialChange: "tutorial" becomes 1 or 0; save point. OnCursorChange: the system-cursor flag becomes the
//     inverse of the toggle; save point; the cursor manager applies it.
//   - ResetProfileProgress: the profile's results are reset (written at the next save point) and displays of
//     persistent amounts are told to read them again.
//   - Discard: everything noted at Show is restored and applied (the display mode only when the full-screen flag
//     differs), save point, Close.
//   - CloseWithEnabledTutor: shows `_tutorConfirmationsWindow` over the options when the hints were off at Show,
//     are on now and the window is authored; else Close.
//   - Close: when the hints differ from those noted at Show, TutorialChangeHandler hears the toggle's state (once
//     per opening); then the window closes.
class Options : public Window {
    VELORA_CLASS(Options, Window)

public:
    static void DeclareFields(Engine::Fields<Options>& f) {
        f.Add("_soundSlider", &Options::_soundSlider)
            .Add("_musicSlider", &Options::_musicSlider)
            .Add("_fullscreenToggle", &Options::_fullscreenToggle)
            .Add("_tutorialToggle", &Options::_tutorialToggle)
            .Add("_cursorToggle", &Options::_cursorToggle)
            .Add("_tutorConfirmationsWindow", &Options::_tutorConfirmationsWindow);
    }
    static void DeclareMethods(Engine::Methods<Options>& m) {
        m.Add("Show", &Options::Show)
            .Add("Close", &Options::Close)
            .Add("OnSoundChange", &Options::OnSoundChange)
            .Add("OnMusicChange", &Options::OnMusicChange)
            .Add("OnFullscreenChange", &Options::OnFullscreenChange)
            .Add("OnTutorialChange", &Options::OnTutorialChange)
            .Add("OnCursorChange", &Options::OnCursorChange)
            .Add("ResetProfileProgress", &Options::ResetProfileProgress)
            .Add("Discard", &Options::Discard)
            .Add("CloseWithEnabledTutor", &Options::CloseWithEnabledTutor);
    }

    // Class-wide: hears whether tutorial hints are on when an options window closes with them changed.
    static Tessel::OwnedCallbackList<bool>& TutorialChangeHandler();

    void Show() override;
    void Close() override;
    void OnSoundChange(float value);
    void OnMusicChange(float value);
    void OnFullscreenChange();
    void OnTutorialChange();
    void OnCursorChange();
    void ResetProfileProgress();
    void Discard();
    void CloseWithEnabledTutor();

    [[nodiscard]] Engine::Slider* SoundSlider() const { return _soundSlider.Get(); }
    [[nodiscard]] Engine::Slider* MusicSlider() const { return _musicSlider.Get(); }
    [[nodiscard]] Engine::Toggle* FullscreenToggle() const { return _fullscreenToggle.Get(); }
    [[nodiscard]] Engine::Toggle* TutorialToggle() const { return _tutorialToggle.Get(); }
    [[nodiscard]] Engine::Toggle* CursorToggle() const { return _cursorToggle.Get(); }
    [[nodiscard]] Window* TutorConfirmationsWindow() const { return _tutorConfirmationsWindow.Get(); }

private:
    Engine::Ref<Engine::Slider> _soundSlider;
    Engine::Ref<Engine::Slider> _musicSlider;
    Engine::Ref<Engine::Toggle> _fullscreenToggle;
    Engine::Ref<Engine::Toggle> _tutorialToggle;
    Engine::Ref<Engine::Toggle> _cursorToggle;
    Engine::Ref<Window> _tutorConfirmationsWindow;

    bool _initialFullscreen = true;
    bool _initialTutorial = false;
    bool _initialCursor = false;
    float _initialSound = 0.5f;
    float _initialMusic = 0.5f;
};

}  // namespace Velora
