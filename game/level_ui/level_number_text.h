// LevelNumberText: shows the level's localized name prefix and its number.
#pragma once

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"

namespace Tessel {
class LocalizationEvent;
}  // namespace Tessel

namespace Velora {

// At start (and again when the language table arrives): `_prefix` shows the localized `_levelPrefixKey` of the running
// level's configuration, `_number` its
// `_levelNum` text unchanged. Nothing without a running level of the game; a missing label is left alone.
class LevelNumberText : public Engine::Behaviour {
    VELORA_CLASS(LevelNumberText, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<LevelNumberText>& f) {
        f.Add("_prefix", &LevelNumberText::_prefix).Add("_number", &LevelNumberText::_number);
    }

    void Start() override;
    void OnDestroy() override;

    void SetLabels(Engine::Text* prefix, Engine::Text* number) {
        _prefix = prefix;
        _number = number;
    }

private:
    void OnLocalizationEvent(const Tessel::LocalizationEvent& localizationEvent);
    void Refresh();

    Engine::Ref<Engine::Text> _prefix;
    Engine::Ref<Engine::Text> _number;
};

}  // namespace Velora
