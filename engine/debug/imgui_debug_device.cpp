// ImGuiDebugDevice: Dear ImGui with the SDL2 and OpenGL3 backends of the system library.
#include "engine/debug/imgui_debug_device.h"

#include <cfloat>
#include <string>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace Engine {

namespace {

// Runs a single Dear ImGui context on the current SDL window and maps the debug GUI calls onto it.
// Create starts the context and then its two backends, and the destructor takes them down in
// reverse. A frame goes through BeginFrame, the widget calls, EndFrame and then Draw, with
// _inFrame and _pending recording how far it has come. g_exists holds the device count to one,
// since ImGui keeps its current context in a global.
bool g_exists = false;

ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

// Each failing step undoes the ones before it, and g_exists is set only once everything has
// started, so a failed call leaves nothing behind and Create can be tried again.
std::unique_ptr<ImGuiDebugDevice> ImGuiDebugDevice::Create(std::string& error) {
    if (g_exists) {
        error = "a Dear ImGui debug device already exists";
        return nullptr;
    }
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (window == nullptr || context == nullptr) {
        error = "no current OpenGL window";
        return nullptr;
    }
    int profile = 0;
    // Reads the profile of the current context, so it has to come after the check that there is
    // one.
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    if (profile == SDL_GL_CONTEXT_PROFILE_ES) {
        error = "the debug GUI needs desktop OpenGL";
        return nullptr;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini next to the game: window placement is the code's.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
        ImGui::DestroyContext();
        error = "the SDL2 backend of Dear ImGui did not start";
        return nullptr;
    }
    // GLSL 1.50 is the shading language of OpenGL 3.2; the backend puts this line at the top of
    // its shaders.
    if (!ImGui_ImplOpenGL3_Init("#version 150")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        error = "the OpenGL3 backend of Dear ImGui did not start";
        return nullptr;
    }
    g_exists = true;
    return std::unique_ptr<ImGuiDebugDevice>(new ImGuiDebugDevice());  // private constructor
}

// A frame still open is closed without being rendered. Both backends keep their data in the ImGui
// context, so the context must go last.
ImGuiDebugDevice::~ImGuiDebugDevice() {
    if (_inFrame) ImGui::EndFrame();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    g_exists = false;
}

bool ImGuiDebugDevice::ProcessEvent(const SDL_Event& event) { return ImGui_ImplSDL2_ProcessEvent(&event); }

bool ImGuiDebugDevice::WantsPointer() const { return ImGui::GetIO().WantCaptureMouse; }

bool ImGuiDebugDevice::WantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

// The backends go first because they supply the display size, time and mouse state that
// ImGui::NewFrame reads. A finished frame that was not drawn is dropped here. Ids restart at 0, so
// the same calls in the same order get the same ids, which ImGui needs to match a press with its
// release in a later frame.
void ImGuiDebugDevice::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _inFrame = true;
    _pending = false;
    _nextId = 0;
}

void ImGuiDebugDevice::EndFrame() {
    if (!_inFrame) return;
    // Render closes the ImGui frame and builds its draw data without touching OpenGL; the GL work
    // waits for Draw.
    ImGui::Render();
    _inFrame = false;
    _pending = true;
}

void ImGuiDebugDevice::Draw() {
    if (!_pending) return;
    // A frame is drawn once: a hidden overlay leaves nothing behind on later presents.
    _pending = false;
    ImDrawData* data = ImGui::GetDrawData();
    _lastVertices = data != nullptr ? data->TotalVtxCount : 0;
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

bool ImGuiDebugDevice::BeginWindow(std::string_view title, const GuiRect& rect) {
    // Appearing applies the position only when the window comes into view, so a window the user
    // dragged stays where it was put.
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Appearing);
    const bool autoHeight = rect.height <= 0;
    if (autoHeight) {
        // Fixed width (when given), as tall as the contents.
        const float width = rect.width > 0 ? rect.width : 0;
        // Equal minimum and maximum pin the width: 360 gives 360 to 360, while a width of 0 leaves
        // 0 to FLT_MAX, free to follow the contents.
        ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(rect.width > 0 ? width : FLT_MAX, FLT_MAX));
    } else {
        ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Appearing);
    }
    const std::string name(title);
    // False means collapsed or fully clipped. ImGui wants the matching End in that case too.
    return ImGui::Begin(name.c_str(), nullptr, autoHeight ? ImGuiWindowFlags_AlwaysAutoResize : 0);
}

void ImGuiDebugDevice::EndWindow() { ImGui::End(); }

// Passing the end pointer avoids a copy, as a string_view need not end in a null, and a "%" in the
// text is printed as it is.
void ImGuiDebugDevice::Label(std::string_view text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }

bool ImGuiDebugDevice::Button(std::string_view text) {
    // Buttons of the same text in one window ("10" in several rows) need distinct ids.
    ImGui::PushID(++_nextId);
    const std::string label(text);
    // A width of -FLT_MIN stretches the button to the right edge of the content area; a height of
    // 0 takes the default.
    const bool clicked = ImGui::Button(label.c_str(), ImVec2(-FLT_MIN, 0));
    ImGui::PopID();
    return clicked;
}

int ImGuiDebugDevice::SelectionGrid(int selected, const std::vector<std::string>& options) {
    // One row of equal buttons sharing the window's width; the selected one is shown pressed.
    ImGui::PushID(++_nextId);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float count = static_cast<float>(options.size());
    // The gaps come off before the division: 4 options in 324 pixels with a spacing of 8 get (324
    // - 24) / 4 = 75 each. The empty case avoids dividing by zero.
    const float width = options.empty() ? 0 : (ImGui::GetContentRegionAvail().x - spacing * (count - 1)) / count;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        // Kept in a local because a click changes "selected" before the pop below, and the push
        // and pop of the colour must agree.
        const bool isSelected = selected == static_cast<int>(i);
        if (isSelected) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Button(options[i].c_str(), ImVec2(width, 0))) selected = static_cast<int>(i);
        ImGui::PopID();
        if (isSelected) ImGui::PopStyleColor();
    }
    ImGui::PopID();
    return selected;
}

bool ImGuiDebugDevice::ButtonAt(const GuiRect& rect, std::string_view text) {
    // Each call needs its own window name, since ImGui adds to an existing window when a name
    // repeats within a frame.
    const std::string id = "##at" + std::to_string(++_nextId);
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Always);
    // Without padding or border the button covers the rectangle exactly. Both variables are popped
    // after End, which runs whatever Begin returned.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    bool clicked = false;
    if (ImGui::Begin(id.c_str(), nullptr, kFlags)) {
        const std::string label(text);
        clicked = ImGui::Button(label.c_str(), ImVec2(rect.width, rect.height));
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
    return clicked;
}

void ImGuiDebugDevice::LabelAt(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    ImGui::GetForegroundDrawList()->AddText(ImVec2(rect.x, rect.y), ToImColor(style.textColor), text.data(),
                                            text.data() + text.size());
}

}  // namespace Engine
