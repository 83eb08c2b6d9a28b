// Fuzzes the splash configuration reader: any bytes must parse without a crash, and every picture kept is a bare
// file name with a finite, non-negative time.
#include "game/shell/splash_config.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > Velora::SplashConfig::kMaxBytes) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Velora::SplashConfig::Result result = Velora::SplashConfig::Read(text);
    for (const Velora::SplashImage& image : result.images) {
        const std::string_view name = image.ImageName;
        if (!Velora::SplashConfig::IsBareFileName(name) || name.find('/') != std::string_view::npos ||
            name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos ||
            name.find(':') != std::string_view::npos || !std::isfinite(image.Duration) || image.Duration < 0.0f ||
            image.Image != nullptr) {
            std::abort();
        }
    }
    return 0;
}
