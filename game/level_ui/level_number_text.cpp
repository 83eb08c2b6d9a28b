// LevelNumberText: the labels written at start.
#include "game/level_ui/level_number_text.h"

#include "framework/core/event_manager.h"
#include "framework/localization/localization_event.h"
#include "framework/localization/localization_manager.h"
#include "game/level/velora_level_config.h"
#include "game/level_ui/level_end_flow.h"

namespace Velora {

// Writes two labels from the running level's configuration, at start and again whenever the string
// table is loaded. Both paths end in the same refresh, which reads the configuration afresh and
// keeps nothing between calls.
VELORA_REGISTER_CLASS(LevelNumberText)

void LevelNumberText::Start() {
    Refresh();
    // A level opened before the language table arrived shows its prefix once the table is there.
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::LocalizationEvent>(this, &LevelNumberText::OnLocalizationEvent);
    }
}

void LevelNumberText::OnDestroy() {
    // Undoes the registration made in Start with the same event type and handler, so that the hub
    // holds no callback into a destroyed object.
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::LocalizationEvent>(this, &LevelNumberText::OnLocalizationEvent);
    }
}

void LevelNumberText::OnLocalizationEvent(const Tessel::LocalizationEvent& localizationEvent) {
    if (localizationEvent.EventSubtype() == Tessel::LocalizationEventType::StringsLoaded) Refresh();
}

void LevelNumberText::Refresh() {
    const VeloraLevelConfig* config = LevelEndFlow::RunningLevelConfig();
    // Without a configuration both labels keep the text they had. Each label is then tested
    // separately, so a view may have just one of them.
    if (config == nullptr) return;
    if (_prefix) _prefix->SetText(Tessel::LocalizationManager::GetString(config->LevelPrefixKey()));
    if (_number) _number->SetText(config->LevelNum());
}

}  // namespace Velora
