// PlatformInfo: build-time facts from compile definitions and the settable running flag.
#include "engine/platform/platform_info.h"

#include <atomic>

namespace Engine {
namespace {

std::atomic<bool> gRunning{true};

}  // namespace

bool PlatformInfo::IsRunning() { return gRunning.load(); }

void PlatformInfo::SetRunning(bool running) { gRunning = running; }

bool PlatformInfo::IsDevelopmentBuild() {
#if defined(VELORA_DEVELOPMENT_BUILD)
    return VELORA_DEVELOPMENT_BUILD != 0;
#elif defined(NDEBUG)
    return false;
#else
    return true;
#endif
}

std::string_view PlatformInfo::ProductName() { return "Velora"; }

std::string_view PlatformInfo::Version() {
#if defined(VELORA_VERSION)
    return VELORA_VERSION;
#else
    return "0.1.0";
#endif
}

}  // namespace Engine
