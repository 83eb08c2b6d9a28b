// Toggles and toggle groups: one on at a time, switching off, the first active toggle, value-changed events.
#include "engine/ui/toggle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::InjectedInput;

// Exercises three toggles in one group, both by clicks and by calls, and checks their states,
// checkmark opacity and change events. Build wires the toggles and records events as text such as
// "Toggle0 off", in the order they arrive. ClickToggle injects a click and runs the frame that
// delivers it, and States gives the on flags in creation order. Build adds to the lists without
// clearing them, so a test calls it once, before anything else.
class ToggleTest : public UiFixture {
protected:
    // Three toggles side by side at x = 540, 640, 740 (the middle of the screen), none on.
    void Build(bool allowSwitchOff) {
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        Engine::RectTransform& row = MakeBox(canvas.GetGameObject(), "Row", {0, 0}, {300, 100});
        group = &row.GetGameObject().AddComponent<Engine::ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Toggle" + std::to_string(i);
            Engine::RectTransform& rt =
                MakeBox(row.GetGameObject(), name, {-100.0f + 100.0f * static_cast<float>(i), 0}, {80, 80});
            // Kept inactive while the state, graphic, group and listener are set, so they are in
            // place when the toggle is activated.
            rt.GetGameObject().SetActive(false);
            rt.GetGameObject().AddComponent<Engine::UiImage>();
            Engine::RectTransform& check = MakeBox(rt.GetGameObject(), "Check", {0, 0}, {40, 40});
            auto& checkmark = check.GetGameObject().AddComponent<Engine::UiImage>();
            // The checkmark covers the middle of the toggle, just where ClickToggle clicks. With
            // hits off, the click reaches the toggle's own image.
            checkmark.SetRaycastTarget(false);
            auto& toggle = rt.GetGameObject().AddComponent<Engine::Toggle>();
            toggle._isOn = false;
            toggle._graphic = &checkmark;
            toggle._group = group;
            toggle.OnValueChanged().AddListener(
                [this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
            rt.GetGameObject().SetActive(true);
            toggles.push_back(&toggle);
            checks.push_back(&checkmark);
        }
    }

    std::vector<bool> States() const {
        std::vector<bool> out;
        for (const Engine::Toggle* t : toggles) out.push_back(t->IsOn());
        return out;
    }

    void ClickToggle(int i) {
        // Toggle centres are 100 pixels apart, starting at 540, so i = 2 clicks at 740.
        InjectedInput::Click(540.0f + 100.0f * static_cast<float>(i), 360);
        Frame();
    }

    Engine::ToggleGroup* group = nullptr;
    std::vector<Engine::Toggle*> toggles;
    std::vector<Engine::UiImage*> checks;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneToggleOnAndStartsWithTheFirst) {
    Build(false);
    Frame();  // the group's start turns its first toggle on
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[0]);
    // The checkmark shows the state through its alpha: 1 when on, 0 when off.
    EXPECT_EQ(checks[0]->DrawnColor().a, 1.0f);
    EXPECT_EQ(checks[1]->DrawnColor().a, 0.0f);

    // Drops the events from start-up, so the next check sees what the click alone caused.
    changes.clear();
    ClickToggle(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // Order matters here: the old toggle reports going off before the new one reports coming on.
    EXPECT_EQ(changes, (std::vector<std::string>{"Toggle0 off", "Toggle2 on"}));
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
    EXPECT_EQ(checks[2]->DrawnColor().a, 1.0f);

    // The toggle that is on cannot be clicked off.
    changes.clear();
    ClickToggle(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(changes.empty());

    // Turning one on in code turns the others off too; without notification nothing is told.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, WithSwitchingOffAllowedTheOnToggleTurnsOffAndTogglesWithoutAGroupAreIndependent) {
    Build(true);
    Frame();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    ClickToggle(1);
    // The second click turns the same toggle off again, which leaves the group with none on.
    ClickToggle(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"Toggle1 on", "Toggle1 off"}));
    EXPECT_EQ(group->GetFirstActiveToggle(), nullptr);

    // Once toggle 0 has left the group, turning on toggle 2 no longer turns it off, so both stay
    // on.
    toggles[0]->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
    // Toggle 0 is on too, but it is no longer a member and so is not listed.
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Engine::Toggle*>{toggles[2]}));

    // "Its value listeners are replaced by one."
    toggles[2]->OnValueChanged().RemoveAllListeners();
    int replaced = 0;
    toggles[2]->OnValueChanged().AddListener([&](bool) { ++replaced; });
    changes.clear();
    // Toggle 2 is on at this point, so the click switches it off and the new listener hears one
    // change.
    ClickToggle(2);
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace EngineTest
