// DebugGuiRecorder: records the facade's calls and answers buttons and choices from a script.
#include "engine/debug/debug_gui_recorder.h"

#include <algorithm>

namespace Engine {

// Stands in for a drawing device by appending each call to _calls, labelled with the top of the
// _windows stack. Scripted answers wait in _clicks and _choices until a matching button or grid is
// recorded, and they carry over from frame to frame. BeginFrame starts the record afresh, while
// BeginWindow and EndWindow push and pop the stack that both the labels and the answer matching
// depend on.
void DebugGuiRecorder::ClickButton(std::string text, std::string window) {
    _clicks.push_back({std::move(text), std::move(window)});
}

void DebugGuiRecorder::Choose(std::string option, std::string window) {
    _choices.push_back({std::move(option), std::move(window)});
}

std::vector<DebugGuiCall> DebugGuiRecorder::CallsOf(DebugGuiCall::Kind kind) const {
    std::vector<DebugGuiCall> out;
    for (const DebugGuiCall& call : _calls) {
        if (call.kind == kind) out.push_back(call);
    }
    return out;
}

std::vector<std::string> DebugGuiRecorder::TextsIn(std::string_view window) const {
    std::vector<std::string> out;
    for (const DebugGuiCall& call : _calls) {
        const bool content = call.kind == DebugGuiCall::Kind::Label || call.kind == DebugGuiCall::Kind::Button;
        // Only the innermost window counts, so texts of a window nested in this one are left out,
        // as are fixed-rectangle calls.
        if (content && call.window == window) out.push_back(call.text);
    }
    return out;
}

void DebugGuiRecorder::BeginFrame() {
    _calls.clear();
    // Titles left open by an unfinished frame would otherwise label the new frame's calls.
    _windows.clear();
    ++_frames;
}

void DebugGuiRecorder::EndFrame() {}

// The returned reference points into _calls and is valid only until the next Add, which may
// reallocate the vector.
DebugGuiCall& DebugGuiRecorder::Add(DebugGuiCall::Kind kind, std::string_view text) {
    DebugGuiCall& call = _calls.emplace_back();
    call.kind = kind;
    call.text = std::string(text);
    if (!_windows.empty()) call.window = _windows.back();
    return call;
}

bool DebugGuiRecorder::TakeClick(std::string_view text) {
    const std::string current = _windows.empty() ? std::string() : _windows.back();
    // Searches oldest first, and an empty window name matches anywhere. A click on "Save" scripted
    // for "Tools" is passed over by a "Save" button in "Stats" and stays pending.
    const auto it = std::find_if(_clicks.begin(), _clicks.end(), [&](const Answer& a) {
        return a.text == text && (a.window.empty() || a.window == current);
    });
    if (it == _clicks.end()) return false;
    _clicks.erase(it);
    return true;
}

bool DebugGuiRecorder::BeginWindow(std::string_view title, const GuiRect& rect) {
    Add(DebugGuiCall::Kind::BeginWindow, title).rect = rect;
    // Add ran before the push and stored the enclosing window, so the label is replaced with the
    // new window's own title.
    _calls.back().window = std::string(title);
    _windows.emplace_back(title);
    return true;
}

void DebugGuiRecorder::EndWindow() {
    // Recorded before the pop, while the closing title is still on top. With no window open, the
    // text stays empty and the stack is left alone.
    DebugGuiCall& call = Add(DebugGuiCall::Kind::EndWindow, {});
    call.text = call.window;
    if (!_windows.empty()) _windows.pop_back();
}

void DebugGuiRecorder::Label(std::string_view text) { Add(DebugGuiCall::Kind::Label, text); }

bool DebugGuiRecorder::Button(std::string_view text) {
    const bool clicked = TakeClick(text);
    Add(DebugGuiCall::Kind::Button, text).clicked = clicked;
    return clicked;
}

int DebugGuiRecorder::SelectionGrid(int selected, const std::vector<std::string>& options) {
    const std::string current = _windows.empty() ? std::string() : _windows.back();
    for (auto it = _choices.begin(); it != _choices.end(); ++it) {
        if (!it->window.empty() && it->window != current) continue;
        const auto option = std::find(options.begin(), options.end(), it->text);
        // A choice this grid does not offer stays queued and the next is tried. With "B" then "C"
        // queued, a grid of "A", "C" returns 1 and leaves "B" waiting.
        if (option == options.end()) continue;
        selected = static_cast<int>(option - options.begin());
        // Erasing invalidates the iterator, so the loop must stop here; this also limits a grid to
        // one choice per call.
        _choices.erase(it);
        break;
    }
    DebugGuiCall& call = Add(DebugGuiCall::Kind::SelectionGrid, {});
    call.options = options;
    call.selected = selected;
    return selected;
}

bool DebugGuiRecorder::ButtonAt(const GuiRect& rect, std::string_view text) {
    // Draws on the same queue as Button, matching text and window but not the rectangle.
    const bool clicked = TakeClick(text);
    DebugGuiCall& call = Add(DebugGuiCall::Kind::ButtonAt, text);
    call.rect = rect;
    call.clicked = clicked;
    return clicked;
}

void DebugGuiRecorder::LabelAt(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    DebugGuiCall& call = Add(DebugGuiCall::Kind::LabelAt, text);
    call.rect = rect;
    call.style = style;
}

}  // namespace Engine
