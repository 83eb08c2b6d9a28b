// The debug overlay on a real window: Dear ImGui draws the game's debug windows under the offscreen driver.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/debug/debug_gui.h"
#include "engine/debug/debug_overlay_window.h"
#include "engine/debug/imgui_debug_device.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/window/window.h"

namespace EngineTest {
namespace {

class TimingsWindow : public Engine::Behaviour, public Engine::DebugGuiDrawer {
public:
    int frames = 0;
    int speed = 1;
    void OnDebugGui() override {
        ++frames;
        Engine::DebugGui::Window("Timings", Engine::Vec2{120, 20}, 190, [&] {
            Engine::DebugGui::Label("Level: 12.5");
            speed = Engine::DebugGui::SelectionGrid(speed, {"Slow", "Normal", "Fast"});
            Engine::DebugGui::Button("10");
            Engine::DebugGui::Button("10");
            Engine::DebugGui::Button("Close");
        });
        Engine::DebugGui::Button(Engine::GuiRect{0, 30, 100, 30}, "Add charm");
        Engine::DebugGui::LabelOutlined(Engine::GuiRect{150, 150, 0, 0}, "3.5");
    }
};

// Stderr report of one check; the count of failures becomes the child's exit code.
void Check(bool ok, const char* what, int& failures) {
    if (ok) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    ++failures;
}

int Sum(const std::array<unsigned char, 4>& rgba) { return rgba[0] + rgba[1] + rgba[2]; }

// Runs in a child process: SDL's video subsystem stays started once a window opened, which would change
// what later tests of the same process see.
int DrawInOffscreenWindow() {
    Engine::Runtime runtime;
    auto window = std::make_unique<Engine::Window>(runtime);
    Engine::Window::Options options;
    options.width = 320;
    options.height = 240;
    options.hidden = true;
    options.vsync = false;
    options.videoDriver = "offscreen";
    std::string error;
    if (!window->Open(options, error)) {
        std::fprintf(stderr, "no OpenGL window (offscreen driver): %s\n", error.c_str());
        return 0;
    }
    int failures = 0;
    Engine::DebugOverlay::SetEnabled(true);
    {
        Engine::WindowDebugOverlay overlay(runtime, *window);
        if (overlay.Gui() == nullptr) {
            std::fprintf(stderr, "no OpenGL window for Dear ImGui on this context\n");
            return 0;
        }
        auto& timings = Engine::GameObject::Create("Debug").AddComponent<TimingsWindow>();
        // The GUI's pixels are read from the window's framebuffer between the GUI's draw and the swap.
        std::array<unsigned char, 4> button{};
        std::array<unsigned char, 4> panel{};
        std::array<unsigned char, 4> empty{};
        window->SetBeforeSwap([&] {
            overlay.Gui()->Draw();
            const int height = window->PixelHeight();
            glReadPixels(50, height - 1 - 45, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, button.data());
            glReadPixels(200, height - 1 - 60, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, panel.data());
            glReadPixels(300, height - 1 - 220, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, empty.data());
        });
        for (int i = 0; i < 3; ++i) {
            window->PumpEvents();
            runtime.Frame(1.0f / 60.0f);
            window->Present();
        }
        Check(timings.frames == 3, "OnDebugGui ran once per frame", failures);
        Check(overlay.Gui()->LastDrawnVertices() > 0, "the GUI drew vertices", failures);
        // The "Add charm" button at (0, 30) 100 x 30 is drawn in the style's blue over the black screen;
        // the window's panel is dark grey, and the bottom-right corner stays black.
        Check(button[2] > button[0] + 20, "the fixed-rectangle button is blue", failures);
        Check(Sum(panel) > 20, "the window panel is drawn", failures);
        Check(Sum(empty) < 10, "the empty corner stays black", failures);

        // Hidden: nothing is built, and the last frame is not drawn again.
        Engine::DebugOverlay::SetEnabled(false);
        Engine::DebugOverlay::OverrideDevelopmentBuild(false);
        runtime.Frame(1.0f / 60.0f);
        window->Present();
        Check(timings.frames == 3, "a hidden overlay calls no OnDebugGui", failures);
        Check(Sum(button) < 10, "a hidden overlay draws nothing", failures);
        Engine::DebugOverlay::OverrideDevelopmentBuild(std::nullopt);
        runtime.Shutdown();
    }
    window.reset();
    if (failures == 0) std::fprintf(stderr, "drawn with Dear ImGui\n");
    return failures;
}

TEST(WindowDebugOverlayDeathTest, DrawsTheDebugWindowsWithDearImGuiBeforeTheSwap) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 with either note: drawn and checked, or no OpenGL window on this machine.
    EXPECT_EXIT(std::exit(DrawInOffscreenWindow()), ::testing::ExitedWithCode(0),
                "drawn with Dear ImGui|no OpenGL window");
}

}  // namespace
}  // namespace EngineTest
