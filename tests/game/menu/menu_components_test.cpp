// The menu's small pieces on scenes built in code: the window hand-over between closing and opening windows, the
// version label, the games link, the camera-space canvas and the stepped scroll view; and the name rules.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_info.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/core/cheats.h"
#include "game/level_ui/window.h"
#include "game/menu/menu.h"

namespace MenuTest {
namespace {

class MenuComponentsTest : public ::testing::Test {
protected:
    // The platform, application and cheat switches are global, so each test sets them anew instead
    // of relying on what ran before it.
    void SetUp() override {
        Engine::PlatformInfo::SetRunning(true);
        Engine::Application::SetHeadless(true);
        Engine::Application::ClearRecordedCalls();
        Tessel::Cheats::SetEnabled(false);
    }
    // The runtime goes down first, so that calls recorded during its shutdown are cleared too and
    // the next test starts with an empty record.
    void TearDown() override {
        runtime.Shutdown();
        Engine::Application::ClearRecordedCalls();
        Tessel::Cheats::SetEnabled(false);
    }

    // Builds the scene with `build`, makes it live and runs its first frame.
    void Load(const std::function<void(Engine::Scene&)>& build) {
        // Tests that loop register a new builder under the same name each time; the load that
        // follows builds from the latest one. Pointers a test took from the previous scene must
        // not be used after that.
        Engine::SceneManager::RegisterScene("Menu Pieces", build);
        Engine::SceneManager::LoadScene("Menu Pieces");
        driver.RunFrames(1);
    }

    static Engine::GameObject& Element(const std::string& name, Engine::Scene& scene, Engine::GameObject* parent,
                                       Engine::Vec2 size = {100, 100}) {
        // With a null parent the object becomes a root of the scene.
        Engine::GameObject& object = Engine::GameObject::Create(name, scene, parent);
        object.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
        return object;
    }

    // A window whose shown part starts hidden.
    static Velora::Window& MakeWindow(const std::string& name, Engine::Scene& scene) {
        Engine::GameObject& root = Element(name, scene, nullptr);
        Engine::GameObject& panel = Element(name + " Panel", scene, &root);
        // Only the panel is switched off. The root with the Window component stays active, so the
        // window can be shown later.
        panel.SetActive(false);
        auto& window = root.AddComponent<Velora::Window>();
        window.SetWindowObject(&panel);
        return window;
    }

    // Long enough for every 0.1 s window animation.
    void Animate() { driver.RunFrames(10); }

    Engine::Runtime runtime;
    // At 60 frames a second the ten frames of Animate last about 0.17 s, which covers a 0.1 s
    // animation with some room.
    Engine::HeadlessDriver driver{runtime, 1.0f / 60.0f};
};

TEST_F(MenuComponentsTest, AWindowShownWhileTheFrontOneClosesTakesTheFrontAndTheClosedOneStaysClosed) {
    Velora::Window* first = nullptr;
    Velora::Window* second = nullptr;
    Load([&](Engine::Scene& scene) {
        first = &MakeWindow("First", scene);
        second = &MakeWindow("Second", scene);
    });
    first->Show();
    Animate();
    first->Close();
    // No frame runs between Close and Show, so the first window is still in its closing animation
    // when the second one arrives.
    second->Show();
    EXPECT_EQ(Velora::Window::CurrentWindow(), second);
    EXPECT_EQ(Velora::Window::HiddenWindowsCount(), 0u) << "a closing window is not put back on the stack";
    // Now the first window's close finishes while the second is already in front; its end must not
    // clear or replace the current window.
    Animate();
    EXPECT_EQ(Velora::Window::CurrentWindow(), second) << "the finished close leaves the new front alone";
    EXPECT_FALSE(first->WindowObject().ActiveSelf());
    EXPECT_TRUE(second->WindowObject().ActiveSelf());

    // Closing the second window would bring back anything still waiting on the stack, so this
    // shows that the first was not left there.
    second->Close();
    Animate();
    EXPECT_EQ(Velora::Window::CurrentWindow(), nullptr);
    EXPECT_FALSE(first->WindowObject().ActiveSelf()) << "the first window does not come back";
}

TEST_F(MenuComponentsTest, AWindowClosedWhileItWaitsBehindAnotherNeverComesBack) {
    Velora::Window* under = nullptr;
    Velora::Window* over = nullptr;
    Load([&](Engine::Scene& scene) {
        under = &MakeWindow("Under", scene);
        over = &MakeWindow("Over", scene);
    });
    under->Show();
    Animate();
    over->Show();
    Animate();
    // Unlike a closing window, an open one that gets covered does wait on the stack: this one is
    // Under.
    ASSERT_EQ(Velora::Window::HiddenWindowsCount(), 1u);

    // A confirmation's button closes itself and the window it covers.
    over->Close();
    // Closed in the same frame as the window above it, before the close of Over has had time to
    // play out and hand the front back.
    under->Close();
    Animate();
    EXPECT_EQ(Velora::Window::CurrentWindow(), nullptr);
    EXPECT_EQ(Velora::Window::HiddenWindowsCount(), 0u);
    EXPECT_FALSE(under->WindowObject().ActiveSelf());
    EXPECT_FALSE(over->WindowObject().ActiveSelf());
}

TEST_F(MenuComponentsTest, TheVersionLabelShowsTheApplicationsVersionOnlyWithTheDebugSwitch) {
    for (const bool cheats : {false, true}) {
        SCOPED_TRACE(cheats);
        // Set before the scene is built, so the menu already finds the switch in its final
        // position when it starts.
        Tessel::Cheats::SetEnabled(cheats);
        Engine::Text* version = nullptr;
        Load([&](Engine::Scene& scene) {
            Engine::GameObject& menu = Element("Menu", scene, nullptr);
            version = &Element("Version", scene, &menu).AddComponent<Engine::Text>();
            menu.AddComponent<Velora::MainMenu>().SetVersion(version);
        });
        EXPECT_EQ(version->GetGameObject().ActiveSelf(), cheats);
        // The text is filled in both cases; the switch decides only whether the label is active.
        EXPECT_EQ(version->GetText(), std::string(Engine::PlatformInfo::Version()));
    }
}

TEST_F(MenuComponentsTest, TheGamesButtonHidesWithoutAnAddressAndOpensItsAddress) {
    struct Case {
        std::string url;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{"", false}, {"https://example.org/games", true}}) {
        SCOPED_TRACE(c.url);
        Velora::OurGamesButton* button = nullptr;
        // Cleared for each case, so the single call expected below can only come from this case's
        // click.
        Engine::Application::ClearRecordedCalls();
        Load([&](Engine::Scene& scene) {
            Engine::GameObject& object = Element("Our Games", scene, nullptr);
            // The object stays off until its address is set, so the button does not come on with
            // the address still missing and hide itself in the case that should show it.
            object.SetActive(false);
            button = &object.AddComponent<Velora::OurGamesButton>();
            button->androidUrl = c.url;
            object.SetActive(true);
        });
        EXPECT_EQ(button->GetGameObject().ActiveSelf(), c.shown);
        // Click is called directly, without pointer input, so it also reaches the hidden button
        // and proves that it opens nothing.
        button->Click();
        const auto& calls = Engine::Application::RecordedCalls();
        if (c.shown) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].kind, Engine::Application::CallKind::OpenURL);
            EXPECT_EQ(calls[0].argument, c.url);
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(MenuComponentsTest, FixCameraPutsItsCanvasInFrontOfTheMainCameraOnTheInterfaceLayer) {
    Engine::Canvas* canvas = nullptr;
    Engine::Camera* camera = nullptr;
    Load([&](Engine::Scene& scene) {
        Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera", scene);
        // The tag is what makes this the main camera, the one FixCamera is expected to find
        // without being given a reference.
        cameraObject.SetTag(Engine::Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<Engine::Camera>();
        Engine::GameObject& object = Element("Canvas", scene, nullptr);
        canvas = &object.AddComponent<Engine::Canvas>();
        // The test sets no render mode, camera or sorting on the canvas itself, so the values
        // checked below are the work of this component.
        object.AddComponent<Velora::FixCamera>();
    });
    EXPECT_EQ(canvas->GetRenderMode(), Engine::Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->GetCamera(), camera);
    EXPECT_EQ(canvas->SortingLayerName(), "UI");
    EXPECT_EQ(canvas->SortingOrder(), 100);
}

TEST_F(MenuComponentsTest, ScrollButtonsStepTheViewByATenthAndStopAtItsEnds) {
    Engine::ScrollRect* view = nullptr;
    Velora::CustomScrollRect* buttons = nullptr;
    Load([&](Engine::Scene& scene) {
        Engine::GameObject& canvas = Element("Canvas", scene, nullptr, {400, 400});
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& viewObject = Element("View", scene, &canvas, {200, 200});
        // The content is 1200 high in a view of 200, which leaves 1000 to scroll; a step of a
        // tenth moves it by 100. Content no taller than the view would leave nothing to scroll.
        Engine::GameObject& content = Element("Content", scene, &viewObject, {200, 1200});
        view = &viewObject.AddComponent<Engine::ScrollRect>();
        view->SetContent(content.GetComponent<Engine::RectTransform>());
        view->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
        buttons = &viewObject.AddComponent<Velora::CustomScrollRect>();
        buttons->SetScrollRect(view);
    });
    // Position 1 is the top and 0 the bottom: one step up gives 0.6, then two steps down give 0.4.
    view->SetVerticalNormalizedPosition(0.5f);
    buttons->ScrollUp();
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.6f, 1e-4f);
    buttons->ScrollDown();
    buttons->ScrollDown();
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.4f, 1e-4f);
    view->SetVerticalNormalizedPosition(1.0f);
    buttons->ScrollUp();
    // The frame lets the view do its own update before the check, so the position must hold at the
    // top and not just right after the click.
    driver.RunFrames(1);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "a clamped view stays at its top";
}

TEST(MenuNameRulesTest, LetterCaseIsFoldedInTheScriptsOfTheGamesLanguages) {
    struct Case {
        std::string text;
        std::string folded;
    };
    // The cases cover places where one fixed offset fails. In Latin Extended-A some capitals have
    // even codes (Ś is U+015A) and others odd ones (Ł is U+0141); Ÿ (U+0178) folds down to ÿ
    // (U+00FF); Ё lies 80 below ё, while other Cyrillic capitals lie 32 below. The sign × sits
    // among the Latin-1 capitals but is no letter, and ß is already small. The last text starts
    // with a broken UTF-8 sequence: its bytes must pass through unchanged and the letters after it
    // still fold.
    const std::vector<Case> cases = {
        {"ANNA", "anna"},       {"ÉLODIE", "élodie"},   {"ŁUKASZ ŻÓŁW", "łukasz żółw"},   {"ŚĆĘĄŃŹ", "śćęąńź"},
        {"ĽUBOŠ Ŕ", "ľuboš ŕ"}, {"ŸVES", "ÿves"},       {"ЖЕНЯ ЁЛКА", "женя ёлка"},       {"ΆΛΦΑ ΏΡΑ", "άλφα ώρα"},
        {"Straße", "straße"},   {"1+2=3 ×", "1+2=3 ×"}, {"\xC3\x28 BAD", "\xC3\x28 bad"},
    };
    for (const Case& c : cases) EXPECT_EQ(Velora::FoldLetterCase(c.text), c.folded) << c.text;
}

TEST(MenuNameRulesTest, ThePlayersNameReplacesEveryPlaceholder) {
    EXPECT_EQ(Velora::ReplacePlayerName("%PLAYER_NAME% and %PLAYER_NAME%!", "Bo"), "Bo and Bo!");
    EXPECT_EQ(Velora::ReplacePlayerName("Hello!", "Bo"), "Hello!");
    // The search has to go on behind the inserted name. One that started again from the beginning
    // would find the placeholder in the name each time and never end.
    EXPECT_EQ(Velora::ReplacePlayerName("<%PLAYER_NAME%>", "%PLAYER_NAME%"), "<%PLAYER_NAME%>")
        << "a name that looks like the placeholder is not replaced again";
}

}  // namespace
}  // namespace MenuTest
