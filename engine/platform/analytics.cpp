// Analytics: the logging stand-in for an analytics service.
#include "engine/platform/analytics.h"

#include "engine/log/log.h"

namespace Engine {

void Analytics::ReportEvent(std::string_view name) { Log::Info(Log::Format("Analytics event: {}", name)); }

}  // namespace Engine
