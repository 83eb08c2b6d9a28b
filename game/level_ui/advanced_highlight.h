// AdvancedHighlight: the glint band that sweeps over highlighted objects, at most a few at a time.
#pragma once

#include <cstdint>

namespace Velora {

// For now only the class-wide count of objects glinting at once, which every level resets as it starts so that
// a glint cut short on the previous level leaves no place taken. The glint itself joins the highlight
// behaviours.
class AdvancedHighlight {
public:
    AdvancedHighlight() = delete;

    // Objects glinting now; a new glint waits while more than three do. Main thread only.
    static inline std::int32_t ConcurrentGlows = 0;
};

}  // namespace Velora
