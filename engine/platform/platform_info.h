// PlatformInfo: which platform and build this is, the product's name and version, and the run flags.
#pragma once

#include <string_view>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Engine {

enum class PlatformKind { Android, IOS, MacOS, Windows, Linux };

class PlatformInfo {
public:
    PlatformInfo() = delete;

    // The platform this binary was compiled for.
    [[nodiscard]] static constexpr PlatformKind CurrentPlatform() {
#if defined(__ANDROID__)
        return PlatformKind::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
        return PlatformKind::IOS;
#else
        return PlatformKind::MacOS;
#endif
#elif defined(_WIN32)
        return PlatformKind::Windows;
#else
        return PlatformKind::Linux;
#endif
    }

    // Phones and tablets.
    [[nodiscard]] static constexpr bool IsMobile() {
        return CurrentPlatform() == PlatformKind::Android || CurrentPlatform() == PlatformKind::IOS;
    }

    // True whenever the game runs. The engine has no authoring mode, but tests clear the flag to check
    // code paths that behave differently outside a running game.
    [[nodiscard]] static bool IsRunning();
    static void SetRunning(bool running);

    // There is no authoring editor; code that asks gets false.
    [[nodiscard]] static constexpr bool IsEditor() { return false; }

    // Builds with VELORA_DEVELOPMENT_BUILD=1 (CMake sets it in Debug builds); without the definition,
    // builds without NDEBUG.
    [[nodiscard]] static bool IsDevelopmentBuild();

    // "Velora".
    [[nodiscard]] static std::string_view ProductName();
    // The string literal VELORA_VERSION given at compile time, else "0.1.0".
    [[nodiscard]] static std::string_view Version();
};

}  // namespace Engine
