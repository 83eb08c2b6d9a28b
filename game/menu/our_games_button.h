// OurGamesButton: a button that opens the studio's page of games, hidden when no address is authored.
#pragma once

#include <string>

#include "engine/object/behaviour.h"

namespace Velora {

// When created: its object is hidden when `androidUrl` is empty. Click opens `androidUrl` in the system's web
// browser (the platform refuses addresses that are not web addresses). `iOSUrl`, `isAndroid` and `isIOS` are
// authored for the mobile builds and not read on the desktop.
class OurGamesButton : public Engine::Behaviour {
    VELORA_CLASS(OurGamesButton, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<OurGamesButton>& f) {
        f.Add("androidUrl", &OurGamesButton::androidUrl)
            .Add("iOSUrl", &OurGamesButton::iOSUrl)
            .Add("isAndroid", &OurGamesButton::isAndroid)
            .Add("isIOS", &OurGamesButton::isIOS);
    }
    static void DeclareMethods(Engine::Methods<OurGamesButton>& m) { m.Add("Click", &OurGamesButton::Click); }

    void Awake() override;
    void Click();

    std::string androidUrl;
    std::string iOSUrl;
    bool isAndroid = true;
    bool isIOS = true;
};

}  // namespace Velora
