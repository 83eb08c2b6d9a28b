// DebugGuiRecorder: the headless debug GUI device; records every call and answers from a script.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/debug/debug_gui.h"

namespace Engine {

// One facade call as drawn in a frame.
struct DebugGuiCall {
    enum class Kind { BeginWindow, EndWindow, Label, Button, SelectionGrid, ButtonAt, LabelAt };
    Kind kind = Kind::Label;
    // The innermost window open at the call (empty outside windows); for BeginWindow its title.
    std::string window;
    std::string text;
    GuiRect rect;
    GuiStyle style;
    std::vector<std::string> options;
    // SelectionGrid: the index returned.
    int selected = -1;
    // Button, ButtonAt: whether a scripted click answered it.
    bool clicked = false;
};

// Used when there is no window (tests, headless runs). Each overlay frame starts a new record. Clicks
// and choices are scripted ahead: a scripted click answers the first button of that text drawn from
// then on (in the named window when one is given) and is used up; a scripted choice answers the first
// selection grid offering that option.
class DebugGuiRecorder final : public DebugGuiDevice {
public:
    void ClickButton(std::string text, std::string window = {});
    void Choose(std::string option, std::string window = {});
    [[nodiscard]] std::size_t PendingAnswers() const { return _clicks.size() + _choices.size(); }

    // Calls of the frame being drawn or last drawn.
    [[nodiscard]] const std::vector<DebugGuiCall>& Calls() const { return _calls; }
    // Calls of one kind, in order.
    [[nodiscard]] std::vector<DebugGuiCall> CallsOf(DebugGuiCall::Kind kind) const;
    // The texts of the labels and buttons inside `window`, in order.
    [[nodiscard]] std::vector<std::string> TextsIn(std::string_view window) const;
    [[nodiscard]] std::size_t Frames() const { return _frames; }

    void BeginFrame() override;
    void EndFrame() override;
    bool BeginWindow(std::string_view title, const GuiRect& rect) override;
    void EndWindow() override;
    void Label(std::string_view text) override;
    bool Button(std::string_view text) override;
    int SelectionGrid(int selected, const std::vector<std::string>& options) override;
    bool ButtonAt(const GuiRect& rect, std::string_view text) override;
    void LabelAt(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;

private:
    struct Answer {
        std::string text;
        std::string window;
    };
    DebugGuiCall& Add(DebugGuiCall::Kind kind, std::string_view text);
    bool TakeClick(std::string_view text);

    std::vector<DebugGuiCall> _calls;
    std::vector<std::string> _windows;
    std::vector<Answer> _clicks;
    std::vector<Answer> _choices;
    std::size_t _frames = 0;
};

}  // namespace Engine
