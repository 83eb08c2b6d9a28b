// DebugGui facade: forwards to the current device, and the outlined label built on free labels.
#include "engine/debug/debug_gui.h"

#include <array>

namespace Engine {

namespace {

// Static calls are passed on to the one device this pointer names, and they fall back to doing
// nothing while it is null. Scope sets the pointer and puts the earlier value back, so scopes can
// nest but must end in reverse order. The pointer owns nothing, so a device has to outlive its
// scope, and it is unsynchronised, so scopes and calls belong on one thread.
DebugGuiDevice* g_device = nullptr;

}  // namespace

DebugGuiDevice* DebugGui::CurrentDevice() { return g_device; }

DebugGui::Scope::Scope(DebugGuiDevice& device) : _previous(g_device) { g_device = &device; }

DebugGui::Scope::~Scope() { g_device = _previous; }

void DebugGui::Window(std::string_view title, const GuiRect& rect, const std::function<void()>& contents) {
    // The local copy sends BeginWindow and EndWindow to the same device, even if the contents
    // change the current one.
    DebugGuiDevice* device = g_device;
    if (device == nullptr) return;
    // The device's window stack must stay balanced whatever the contents do.
    struct EndGuard {
        DebugGuiDevice* device;
        explicit EndGuard(DebugGuiDevice* d) : device(d) {}
        EndGuard(const EndGuard&) = delete;
        EndGuard& operator=(const EndGuard&) = delete;
        ~EndGuard() { device->EndWindow(); }
    };
    const bool open = device->BeginWindow(title, rect);
    // Made after BeginWindow returns, so a throw there brings no EndWindow, and before the
    // contents, so a collapsed window is still ended.
    EndGuard guard{device};
    // Calling an empty std::function would throw, so a window without contents is simply opened
    // and ended.
    if (open && contents) contents();
}

void DebugGui::Window(std::string_view title, Vec2 position, float width, const std::function<void()>& contents) {
    Window(title, GuiRect{position.x, position.y, width, 0}, contents);
}

void DebugGui::Label(std::string_view text) {
    if (g_device != nullptr) g_device->Label(text);
}

bool DebugGui::Button(std::string_view text) { return g_device != nullptr && g_device->Button(text); }

int DebugGui::SelectionGrid(int selected, const std::vector<std::string>& options) {
    if (g_device == nullptr) return selected;
    return g_device->SelectionGrid(selected, options);
}

bool DebugGui::Button(const GuiRect& rect, std::string_view text) {
    return g_device != nullptr && g_device->ButtonAt(rect, text);
}

void DebugGui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    if (g_device != nullptr) g_device->LabelAt(rect, text, style);
}

void DebugGui::LabelOutlined(const GuiRect& position, std::string_view text, const GuiStyle& mainStyle,
                             const GuiStyle& outlineStyle) {
    if (g_device == nullptr) return;
    static constexpr std::array<Vec2, 4> kOffsets{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    for (const Vec2 offset : kOffsets) {
        // Each pass starts from a fresh copy, so offsets do not add up: a rectangle at (10, 20)
        // gives outlines at (9, 19), (11, 19), (9, 21) and (11, 21).
        GuiRect shifted = position;
        shifted.x += offset.x;
        shifted.y += offset.y;
        g_device->LabelAt(shifted, text, outlineStyle);
    }
    // Comes last so that a device painting in call order puts the main text over the outlines.
    g_device->LabelAt(position, text, mainStyle);
}

}  // namespace Engine
