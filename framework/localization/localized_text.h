// LocalizedText and LocalizedTextMesh: put the current language's text of a key on a text element.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/ui/text.h"
#include "framework/localization/localization_key.h"

namespace Tessel {

// Each time the component is enabled, the text element on its object shows GetString(`_localizationKey`) with
// every two-character "\n" turned into a line break; an empty key leaves the element empty, and an unknown
// key shows the key itself. The text is not refreshed on a language change: switching the language reloads
// the scene.
class LocalizedText : public Engine::Behaviour {
    VELORA_CLASS(LocalizedText, Engine::Behaviour)

public:
    LocalizationKey _localizationKey;

    static void DeclareFields(Engine::Fields<LocalizedText>& f) {
        f.Add("_localizationKey", &LocalizedText::_localizationKey);
    }

    void OnEnable() override;
    // Sets the key and shows its text at once.
    void SetKey(std::string key);
};

// The same for a rich-text element (rich-text tags in the text are kept for the element to lay out).
class LocalizedTextMesh : public LocalizedText {
    VELORA_CLASS(LocalizedTextMesh, LocalizedText)
};

// The text of `key` as a text element shows it: empty for an empty key, else GetString with line breaks.
[[nodiscard]] std::string LocalizedDisplayText(const std::string& key);

}  // namespace Tessel
