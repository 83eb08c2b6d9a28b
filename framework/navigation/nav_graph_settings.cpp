// NavGraphSettings: loading on first use.
#include "framework/navigation/nav_graph_settings.h"

#include "engine/content/content_database.h"

namespace Tessel {

// Loads the shared display settings on first request and keeps the reference; an empty result is
// not remembered, so later calls ask the content again.
const NavGraphSettings* NavGraphSettings::Instance() {
    if (!_instance) {
        if (const Engine::ContentDatabase* content = Engine::ContentDatabase::TryCurrent()) {
            _instance = content->LoadResource<NavGraphSettings>("NavGraphSettings");
        }
    }
    return _instance.Get();
}

}  // namespace Tessel

VELORA_REGISTER_CLASS(Tessel::NavGraphSettings)
