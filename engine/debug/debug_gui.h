// DebugGui: the immediate-mode facade for the game's debug windows, drawn by the debug overlay.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

// A screen rectangle in pixels with the origin at the top-left corner, y growing downwards. A zero
// width or height means "as large as the contents".
struct GuiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

// How a free label is drawn.
struct GuiStyle {
    Color textColor{1, 1, 1, 1};
    friend bool operator==(const GuiStyle&, const GuiStyle&) = default;

    [[nodiscard]] static GuiStyle White() { return GuiStyle{}; }
    [[nodiscard]] static GuiStyle Black() { return GuiStyle{Color{0, 0, 0, 1}}; }
};

// What actually draws (Dear ImGui on the window) or records (headless) the facade's calls. Window
// contents (Label, Button, SelectionGrid) go between BeginWindow and EndWindow; the fixed-rectangle
// calls may come anywhere in the frame.
class DebugGuiDevice {
public:
    virtual ~DebugGuiDevice() = default;
    // Around every overlay frame.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}
    // False when the window's contents are not to be drawn this frame (collapsed); EndWindow follows anyway.
    virtual bool BeginWindow(std::string_view title, const GuiRect& rect) = 0;
    virtual void EndWindow() = 0;
    virtual void Label(std::string_view text) = 0;
    // True on the frame the button was clicked.
    virtual bool Button(std::string_view text) = 0;
    // A row of mutually exclusive options; returns the index selected after this frame's input.
    virtual int SelectionGrid(int selected, const std::vector<std::string>& options) = 0;
    virtual bool ButtonAt(const GuiRect& rect, std::string_view text) = 0;
    virtual void LabelAt(const GuiRect& rect, std::string_view text, const GuiStyle& style) = 0;
};

// Implemented by behaviours (next to Behaviour) that draw debug GUI: the overlay calls OnDebugGui once
// per frame on every enabled one of an active object, in search order, only while the overlay is shown.
class DebugGuiDrawer {
public:
    virtual ~DebugGuiDrawer() = default;
    virtual void OnDebugGui() = 0;
};

// Class-wide calls for OnDebugGui. Outside an overlay frame there is nothing to draw on: calls do
// nothing, buttons report no click and choices keep their selection.
class DebugGui {
public:
    DebugGui() = delete;

    // A window with the contents drawn by `contents`; EndWindow runs even when `contents` throws.
    static void Window(std::string_view title, const GuiRect& rect, const std::function<void()>& contents);
    // A window of `width` pixels at `position` (top-left corner), as tall as its contents.
    static void Window(std::string_view title, Vec2 position, float width, const std::function<void()>& contents);

    static void Label(std::string_view text);
    static bool Button(std::string_view text);
    // A row of options (a toolbar); returns the selected index. `selected` out of range selects none.
    static int SelectionGrid(int selected, const std::vector<std::string>& options);
    static int Toolbar(int selected, const std::vector<std::string>& options) {
        return SelectionGrid(selected, options);
    }

    // A button at a fixed screen rectangle.
    static bool Button(const GuiRect& rect, std::string_view text);
    // A label at a fixed screen rectangle.
    static void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style = GuiStyle::White());
    // The text four times in `outlineStyle`, offset by (-1,-1), (+1,-1), (-1,+1), (+1,+1), then once in
    // `mainStyle` at the rectangle itself, so it reads on any background.
    static void LabelOutlined(const GuiRect& position, std::string_view text,
                              const GuiStyle& mainStyle = GuiStyle::White(),
                              const GuiStyle& outlineStyle = GuiStyle::Black());

    // The device drawn on, or null outside an overlay frame.
    [[nodiscard]] static DebugGuiDevice* CurrentDevice();

    // Makes `device` current for its lifetime (the overlay uses it around a frame; tests may too).
    class Scope {
    public:
        explicit Scope(DebugGuiDevice& device);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        DebugGuiDevice* _previous;
    };
};

}  // namespace Engine
