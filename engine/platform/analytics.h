// Analytics: the usage-event reporting interface; this build only logs the events.
#pragma once

#include <string_view>

namespace Engine {

// Usage events ("level_started", "rated") for an analytics service. No service is linked: each event
// becomes an Info line "Analytics event: <name>", so the calls can be seen and tested.
class Analytics {
public:
    Analytics() = delete;

    static void ReportEvent(std::string_view name);
};

}  // namespace Engine
