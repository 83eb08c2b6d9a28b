// NewPlayerWindow: the window that names the first player or adds a new one.
#pragma once

#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/level_ui/window.h"

namespace Velora {

// A Window (on an object that stays active).
//   - When the menu starts with an unnamed active profile (and no unreadable profile reported), it waits while
//     the preloader's overlay is visible (checking every kPreloaderPollSeconds), then kShowDelaySeconds more, and
//     shows itself.
//   - Show: the input holds the localized "player" while the active profile has no name, else nothing; then the
//     buttons are updated (also on every input change): Cancel only while the active profile has a name, OK only
//     for a name IsAcceptableNewPlayerName accepts against the listed profiles.
//   - CreatePlayer (refused for a name OK would refuse): the unnamed profile takes the name, else a new profile of
//     that name becomes active; its "tutorial" store value becomes 1 and its difficulty normal; the greeting is
//     refreshed, the display mode applied again, the window closes and `_difficultWIndow` opens.
class NewPlayerWindow : public Window {
    VELORA_CLASS(NewPlayerWindow, Window)

public:
    static constexpr float kPreloaderPollSeconds = 0.1f;
    static constexpr float kShowDelaySeconds = 0.3f;

    static void DeclareFields(Engine::Fields<NewPlayerWindow>& f) {
        f.Add("_inputField", &NewPlayerWindow::_inputField)
            .Add("_cancelButton", &NewPlayerWindow::_cancelButton)
            .Add("_okButton", &NewPlayerWindow::_okButton)
            .Add("_difficultWIndow", &NewPlayerWindow::_difficultWIndow);
    }
    static void DeclareMethods(Engine::Methods<NewPlayerWindow>& m) {
        m.Add("Show", &NewPlayerWindow::Show)
            .Add("Close", &NewPlayerWindow::Close)
            .Add("OnInputChange", &NewPlayerWindow::OnInputChange)
            .Add("CreatePlayer", &NewPlayerWindow::CreatePlayer);
    }

    void Start() override;

    void Show() override;
    void OnInputChange();
    void CreatePlayer();

    [[nodiscard]] Engine::InputField* Input() const { return _inputField.Get(); }
    [[nodiscard]] Engine::Button* OkButton() const { return _okButton.Get(); }
    [[nodiscard]] Engine::Button* CancelButton() const { return _cancelButton.Get(); }
    [[nodiscard]] Window* DifficultyWindow() const { return _difficultWIndow.Get(); }
    // Whether the first-start wait is still running.
    [[nodiscard]] bool WaitingToShow() const { return _showRoutine.IsRunning(); }

private:
    Engine::Routine ShowWhenPreloaderCloses();
    void UpdateButtons();

    Engine::Ref<Engine::InputField> _inputField;
    Engine::Ref<Engine::Button> _cancelButton;
    Engine::Ref<Engine::Button> _okButton;
    Engine::Ref<Window> _difficultWIndow;
    Engine::RoutineHandle _showRoutine;
};

}  // namespace Velora
