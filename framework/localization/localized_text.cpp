// LocalizedText: the lookup made each time the element is enabled.
#include "framework/localization/localized_text.h"

#include <utility>

#include "engine/object/game_object.h"
#include "framework/localization/localization_manager.h"

namespace Tessel {

// Turns a key into display text and writes it to the text element on the same object. Line breaks
// are expanded after the lookup, so an unknown key, which comes back as itself, has its "\n" pairs
// expanded too.
std::string LocalizedDisplayText(const std::string& key) {
    if (key.empty()) return {};
    return LocalizationManager::ExpandLineBreaks(LocalizationManager::GetString(key));
}

void LocalizedText::OnEnable() {
    if (Engine::Text* text = GetGameObject().GetComponent<Engine::Text>()) {
        text->SetText(LocalizedDisplayText(_localizationKey.Key()));
    }
}

void LocalizedText::SetKey(std::string key) {
    _localizationKey = LocalizationKey(std::move(key));
    // While inactive only the key is stored; the next OnEnable reads it.
    if (IsActiveAndEnabled()) OnEnable();
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::LocalizedText)
VELORA_REGISTER_CLASS(Tessel::LocalizedTextMesh)
