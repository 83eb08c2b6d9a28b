// BriefingDevTime: the briefing's line with the developer's time for the level.
#pragma once

#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/text.h"

namespace Velora {

// Show(seconds): `text` shows TimeText(seconds) and the line's object is activated.
// TimeText: the localized `key`, then " <b>", then the time truncated to whole seconds as mm:ss (each part at
// least two digits; a negative time reads as 00:00), then "</b>".
class BriefingDevTime : public Engine::Behaviour {
    VELORA_CLASS(BriefingDevTime, Engine::Behaviour)

public:
    static constexpr const char* kDefaultKey = "UI_dev_time";

    static void DeclareFields(Engine::Fields<BriefingDevTime>& f) {
        f.Add("text", &BriefingDevTime::text).Add("key", &BriefingDevTime::key);
    }

    void Show(float developerTime);

    [[nodiscard]] std::string TimeText(float developerTime) const;

    void SetText(Engine::Text* label) { text = label; }

    Engine::Ref<Engine::Text> text;
    std::string key = kDefaultKey;
};

}  // namespace Velora
