// Keyboard navigation: Tab order, arrow neighbours (automatic and explicit), submit, and canvas groups.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_raycaster.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::InjectedInput;
using Engine::KeyCode;
using State = Engine::Selectable::SelectionState;

// A 3 × 2 grid of buttons 100 pixels apart around the screen centre, named "r<row>c<column>" (row 0 on top).
class NavigationTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas("Canvas");
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                const std::string name = "r" + std::to_string(row) + "c" + std::to_string(column);
                Engine::RectTransform& rt =
                    MakeBox(canvas->GetGameObject(), name,
                            {static_cast<float>(column - 1) * 100.0f, row == 0 ? 50.0f : -50.0f}, {80, 40});
                rt.GetGameObject().AddComponent<Engine::UiImage>();
                auto& button = rt.GetGameObject().AddComponent<Engine::Button>();
                button.OnClick().AddListener([this, name] { clicks.push_back(name); });
                buttons.push_back(&button);
            }
        }
        Frame();
    }

    void Tap(KeyCode key) {
        InjectedInput::TapKey(key);
        Frame();
    }
    std::string Selected() const {
        const Engine::GameObject* selected = Engine::EventSystem::Current().CurrentSelectedGameObject();
        return selected != nullptr ? selected->Name() : "";
    }
    Engine::Button& At(int row, int column) { return *buttons[static_cast<std::size_t>(row * 3 + column)]; }

    Engine::Canvas* canvas = nullptr;
    std::vector<Engine::Button*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(NavigationTest, TabWalksInReadingOrderAndArrowsGoToTheNearestNeighbour) {
    EXPECT_EQ(Selected(), "");
    // The first Tab selects the first in reading order; Tab wraps; Shift+Tab goes back.
    std::vector<std::string> tabbed;
    for (int i = 0; i < 7; ++i) {
        Tap(KeyCode::Tab);
        tabbed.push_back(Selected());
    }
    EXPECT_EQ(tabbed, (std::vector<std::string>{"r0c0", "r0c1", "r0c2", "r1c0", "r1c1", "r1c2", "r0c0"}));
    InjectedInput::PressKey(KeyCode::LeftShift);
    Tap(KeyCode::Tab);
    InjectedInput::ReleaseKey(KeyCode::LeftShift);
    EXPECT_EQ(Selected(), "r1c2");
    EXPECT_EQ(At(1, 2).CurrentSelectionState(), State::Selected);
    EXPECT_EQ(At(0, 0).CurrentSelectionState(), State::Normal);

    struct Step {
        KeyCode key;
        const char* expected;
    };
    const Step steps[] = {{KeyCode::UpArrow, "r0c2"},   {KeyCode::LeftArrow, "r0c1"}, {KeyCode::LeftArrow, "r0c0"},
                          {KeyCode::LeftArrow, "r0c0"},  // nothing further left: the selection stays
                          {KeyCode::DownArrow, "r1c0"}, {KeyCode::RightArrow, "r1c1"}};
    for (const Step& step : steps) {
        Tap(step.key);
        EXPECT_EQ(Selected(), step.expected);
    }
    // A held arrow moves again at each platform repeat.
    InjectedInput::PressKey(KeyCode::LeftArrow);
    Frame();
    EXPECT_EQ(Selected(), "r1c0");
    InjectedInput::ReleaseKey(KeyCode::LeftArrow);
    At(1, 0).Select();
    InjectedInput::PressKey(KeyCode::RightArrow);
    InjectedInput::RepeatKey(KeyCode::RightArrow);
    Frame();
    InjectedInput::ReleaseKey(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), "r1c2");
}

TEST_F(NavigationTest, ExplicitNeighboursModesAndDisabledTargetsDecideWhereArrowsLead) {
    Engine::Navigation explicitNav;
    explicitNav._mode = Engine::Navigation::Mode::Explicit;
    explicitNav._selectOnRight = &At(1, 2);
    At(0, 0).SetNavigation(explicitNav);
    At(0, 0).Select();
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), "r1c2");
    At(0, 0).Select();
    Tap(KeyCode::DownArrow);  // no explicit neighbour below
    EXPECT_EQ(Selected(), "r0c0");

    // Horizontal navigation ignores the vertical arrows; a selectable without navigation is skipped.
    Engine::Navigation horizontal;
    horizontal._mode = Engine::Navigation::Mode::Horizontal;
    At(0, 1).SetNavigation(horizontal);
    Engine::Navigation none;
    none._mode = Engine::Navigation::Mode::None;
    At(0, 2).SetNavigation(none);
    At(0, 1).Select();
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "r0c1");
    Tap(KeyCode::RightArrow);  // r0c2 takes no navigation: the nearest to the right is then r1c2
    EXPECT_EQ(Selected(), "r1c2");

    // Not interactable: not a target, and an explicit neighbour that is disabled is no way out.
    At(1, 1).SetInteractable(false);
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(Selected(), "r1c0");
    At(1, 2).SetInteractable(false);
    At(0, 0).Select();
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), "r0c0");
}

TEST_F(NavigationTest, SubmitClicksButtonsFlipsTogglesAndStepsSliders) {
    At(0, 1).Select();
    Tap(KeyCode::Return);
    Tap(KeyCode::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"r0c1", "r0c1"}));

    // Without navigation events the keys do nothing for the interface.
    Engine::EventSystem::Current().SetSendsNavigationEvents(false);
    Tap(KeyCode::Return);
    Tap(KeyCode::Tab);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(Selected(), "r0c1");
    Engine::EventSystem::Current().SetSendsNavigationEvents(true);

    Engine::RectTransform& toggleRect = MakeBox(canvas->GetGameObject(), "Toggle", {0, -200}, {40, 40});
    toggleRect.GetGameObject().AddComponent<Engine::UiImage>();
    auto& toggle = toggleRect.GetGameObject().AddComponent<Engine::Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    toggle.Select();
    Tap(KeyCode::KeypadEnter);
    EXPECT_TRUE(toggle.IsOn());

    Engine::RectTransform& sliderRect = MakeBox(canvas->GetGameObject(), "Slider", {0, -280}, {200, 20});
    sliderRect.GetGameObject().AddComponent<Engine::UiImage>();
    auto& slider = sliderRect.GetGameObject().AddComponent<Engine::Slider>();
    slider.SetValue(0.5f);
    slider.Select();
    Tap(KeyCode::RightArrow);
    EXPECT_NEAR(slider.Value(), 0.6f, 1e-5f);
    Tap(KeyCode::LeftArrow);
    Tap(KeyCode::LeftArrow);
    EXPECT_NEAR(slider.Value(), 0.4f, 1e-5f);
    Tap(KeyCode::UpArrow);  // across its axis: navigation
    EXPECT_EQ(Selected(), "Toggle");
}

TEST_F(NavigationTest, CanvasGroupsFadeBlockAndDisableTheirSubtree) {
    // A window over the grid's middle column, in a group.
    Engine::RectTransform& window = MakeBox(canvas->GetGameObject(), "Window", {0, 0}, {120, 200});
    window.GetGameObject().AddComponent<Engine::UiImage>();
    auto& group = window.GetGameObject().AddComponent<Engine::CanvasGroup>();
    Engine::RectTransform& inner = MakeBox(window.GetGameObject(), "Inner", {0, 0}, {60, 60});
    auto& innerImage = inner.GetGameObject().AddComponent<Engine::UiImage>();
    auto& innerGroup = inner.GetGameObject().AddComponent<Engine::CanvasGroup>();
    auto& innerButton = inner.GetGameObject().AddComponent<Engine::Button>();
    Frame();

    const auto drawnAlpha = [&] {
        for (const Engine::UiQuad& q : Engine::UiSystem::Current().DrawList().quads) {
            if (q.color.a > 0 && q.position[0].x == 610 && q.position[0].y == 330) return q.color.a;
        }
        return -1.0f;
    };
    const auto topmost = [] {
        const auto hits = Engine::UiRaycaster::RaycastAll({640, 410});
        return hits.empty() ? std::string() : hits.front().object->Name();
    };
    struct Case {
        float outer, inner;
        bool ignoreParents;
        float drawn;
    };
    for (const Case& c :
         {Case{1, 1, false, 1}, Case{0.5f, 0.5f, false, 0.25f}, Case{0.5f, 0.8f, true, 0.8f}, Case{0, 1, false, -1}}) {
        group.SetAlpha(c.outer);
        innerGroup.SetAlpha(c.inner);
        innerGroup.SetIgnoreParentGroups(c.ignoreParents);
        Frame();
        EXPECT_NEAR(drawnAlpha(), c.drawn, 1e-5f) << c.outer << " " << c.inner;
    }
    innerGroup.SetIgnoreParentGroups(false);
    (void)innerImage;

    // A window that stops blocking lets the pointer reach the button below it; alpha alone does not.
    EXPECT_EQ(topmost(), "Window");
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(topmost(), "r0c1");

    // Not interactable: the button below shows disabled and loses the selection; back on, it recovers.
    innerButton.Select();
    group.SetInteractable(false);
    EXPECT_EQ(innerButton.CurrentSelectionState(), State::Disabled);
    EXPECT_EQ(Selected(), "");
    group.SetInteractable(true);
    EXPECT_EQ(innerButton.CurrentSelectionState(), State::Normal);

    // The alpha tweens (on real time by default), and the tween dies with the group.
    group.SetAlpha(1);
    Engine::Tween::FadeTo(group, 0.0f, 0.5f);
    Frame(16);
    EXPECT_NEAR(group.Alpha(), 0.5f, 0.05f);
    Frame(20);
    EXPECT_EQ(group.Alpha(), 0.0f);
}

}  // namespace
}  // namespace EngineTest
