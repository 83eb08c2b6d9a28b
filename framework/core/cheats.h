// Cheats: the debug switch that gates cheat windows, cheat keys and other debug aids.
#pragma once

namespace Tessel {

// One global flag, off by default. Set by the start-up's developer switches and by levels run from the
// authoring tools; never cleared during a run.
class Cheats {
public:
    static bool Enabled() { return enabled_; }
    static void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    static inline bool enabled_ = false;
};

}  // namespace Tessel
