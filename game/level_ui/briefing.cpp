// Briefing: the delayed opening, the texts of the running level and the close that starts the level.
#include "game/level_ui/briefing.h"

#include <cstddef>

#include "engine/log/log.h"
#include "framework/localization/localization_manager.h"
#include "game/level/velora_level.h"
#include "game/level/velora_level_config.h"
#include "game/level_ui/level_end_flow.h"

namespace Velora {

// Opens the briefing after a delay, fills it from the running level's configuration and tells the
// listeners when it closes. Start launches the wait, and Show fills the texts before the window
// appears. One static handle names the open briefing, and Shown, IsOpen and the guard in Close all
// go by it.
VELORA_REGISTER_CLASS(Briefing)

namespace {

// The open briefing; a handle, so a briefing of an ended run reads as gone.
Engine::Ref<Briefing>& OpenBriefing() {
    static Engine::Ref<Briefing> open;
    return open;
}

}  // namespace

void BriefingCloseCallbacks::Add(const Engine::Object& owner, Callback callback) {
    // The underlying list passes an int by reference; the wrapper drops it, so listeners need no
    // parameter, and an empty callback is skipped.
    _callbacks.Add(owner, [callback = std::move(callback)](int& /*unused*/) {
        if (callback) callback();
    });
}

void BriefingCloseCallbacks::Remove(const Engine::Object& owner) { _callbacks.Remove(owner); }

void BriefingCloseCallbacks::Invoke() {
    int unused = 0;
    _callbacks.Invoke(unused);
}

BriefingCloseCallbacks& Briefing::BriefingCloseHandler() {
    static BriefingCloseCallbacks handler;
    return handler;
}

Briefing* Briefing::Shown() { return OpenBriefing().Get(); }

void Briefing::Start() { StartRoutine(ShowAfterDelay()); }

Engine::Routine Briefing::ShowAfterDelay() {
    co_await Engine::WaitForSecondsRealtime(kDelaySeconds);
    Show();
}

void Briefing::Fill() {
    const VeloraLevelConfig* config = LevelEndFlow::RunningLevelConfig();
    // Without a configuration the texts stay as they are, and Show still opens the window.
    if (config == nullptr) return;
    const std::vector<Tessel::LevelCondition*> conditions = config->WinConditions();
    for (std::size_t i = 0; i < conditions.size() && i < goals.size(); ++i) {
        if (goals[i]) goals[i]->Show(*conditions[i]);
    }
    if (title) title->SetText(Tessel::LocalizationManager::GetString(kTitleKey) + " " + config->LevelNum());
    if (briefingDevTime) briefingDevTime->Show(config->DeveloperTime());
}

void Briefing::Show() {
    Fill();
    Window::Show();
    OpenBriefing() = this;
}

void Briefing::Close() {
    if (!IsOpen()) return;
    // Cleared before the resource and the callbacks, so a Close called from one of them returns at
    // once.
    OpenBriefing().Reset();
    if (briefingResource) {
        VeloraLevel::AddResources(briefingResource.Get(), 1.0f);
    } else {
        Engine::Log::Error("The briefing has no briefing resource: the level waiting for it will not start", this);
    }
    BriefingCloseHandler().Invoke();
    Window::Close();
}

void Briefing::OnDestroy() {
    // Another briefing may be the open one by now, and its entry must stay.
    if (IsOpen()) OpenBriefing().Reset();
    Window::OnDestroy();
}

}  // namespace Velora
