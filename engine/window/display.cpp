// Display: the process-wide display mode and title.
#include "engine/window/display.h"

namespace Engine {

namespace {
struct DisplayState {
    bool fullScreen = false;
    std::string title = "Velora";
    unsigned version = 0;
};
DisplayState& State() {
    // Built on first use, so code running during static initialisation also gets a complete state.
    static DisplayState state;
    return state;
}
}  // namespace

bool Display::FullScreen() { return State().fullScreen; }

void Display::SetFullScreen(bool value) {
    State().fullScreen = value;
    // Counts every call, even one that sets the same value.
    ++State().version;
}

const std::string& Display::Title() { return State().title; }

void Display::SetTitle(std::string title) {
    State().title = std::move(title);
    ++State().version;
}

unsigned Display::Version() { return State().version; }

// Leaves the version alone, so a mode reported by the window does not look like a new request to
// apply.
void Display::ReportFullScreen(bool value) { State().fullScreen = value; }

}  // namespace Engine
