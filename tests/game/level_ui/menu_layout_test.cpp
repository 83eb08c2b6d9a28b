// The context menu on screen: the ring's angles, keeping the menu inside the canvas, the no-resource sound's lock,
// and orders given with the pointer through the level's routing and the interface's buttons.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/ui/event_system.h"
#include "game/level_ui/no_resource_event.h"
#include "tests/game/level_ui/menu_fixture.h"

namespace MenuTest {
namespace {

using Velora::CircleLayoutGroup;
using Velora::ContextMenu;

TEST(MenuCircleLayout, AnglesAreIntegerDegreesClockwiseFromTheTop) {
    const std::vector<std::vector<std::int32_t>> expected = {
        {450},
        {450, 270},
        {450, 330, 210},
        {450, 360, 270, 180},
        {450, 378, 306, 234, 162},
        {450, 390, 330, 270, 210, 150},
        // 360 div 7 = 51: the last gap is wider.
        {450, 399, 348, 297, 246, 195, 144},
    };
    for (std::size_t n = 1; n <= expected.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<std::int32_t> angles;
        for (std::int32_t a = 0; a < static_cast<std::int32_t>(n); ++a) {
            angles.push_back(CircleLayoutGroup::AngleDegrees(static_cast<std::int32_t>(n), a));
        }
        EXPECT_EQ(angles, expected[n - 1]);
    }
    const Engine::Vec3 top = CircleLayoutGroup::PositionFor(4, 0, 120.0f);
    const Engine::Vec3 right = CircleLayoutGroup::PositionFor(4, 1, 120.0f);
    EXPECT_NEAR(top.x, 0.0f, 1e-4f);
    EXPECT_NEAR(top.y, 120.0f, 1e-4f);
    EXPECT_NEAR(right.x, 120.0f, 1e-4f);
    EXPECT_NEAR(right.y, 0.0f, 1e-4f);
}

TEST(MenuAlign, TheMenuKeepsItsMarginsAndTheLeftAndBottomWinWhenBothSidesOverflow) {
    struct Case {
        const char* name;
        Engine::Vec2 position;
        Engine::Vec2 size;
        Engine::Vec2 expected;
    };
    const std::vector<float> margins{100, 50, 40, 30};
    const Engine::Vec2 canvas{1920, 1080};
    const Case cases[] = {
        {"inside", {960, 540}, {300, 200}, {960, 540}},
        {"right edge", {1850, 540}, {300, 200}, {1920 - 50 - 150, 540}},
        {"left edge", {120, 540}, {300, 200}, {100 + 150, 540}},
        {"top edge", {960, 1070}, {300, 200}, {960, 1080 - 40 - 100}},
        {"bottom edge", {960, 20}, {300, 200}, {960, 30 + 100}},
        {"corner", {1900, 1060}, {300, 200}, {1920 - 50 - 150, 1080 - 40 - 100}},
        {"wider than the canvas", {960, 540}, {2000, 200}, {100 + 1000, 540}},
        {"taller than the canvas", {960, 540}, {300, 1200}, {960, 30 + 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Vec2 aligned = ContextMenu::AlignedPosition(c.position, c.size, canvas, margins);
        EXPECT_FLOAT_EQ(aligned.x, c.expected.x);
        EXPECT_FLOAT_EQ(aligned.y, c.expected.y);
    }
    // Missing margins are 0.
    const Engine::Vec2 bare = ContextMenu::AlignedPosition({1900, 540}, {300, 200}, canvas, {});
    EXPECT_FLOAT_EQ(bare.x, 1920 - 150);
}

using MenuScreenTest = MenuFixture;

TEST_F(MenuScreenTest, ARingOpensAboveItsObjectAndIsPushedInsideAtTheRightEdge) {
    BuildInterface(0.0f);
    Tessel::LevelObject& log = Object("Log");
    log.CurrentState()->SetTasks({Task("Task_ChopLog"), Task("Task_ClearRubble")});
    Tessel::LevelObject& hut = Object("Hut");
    hut.CurrentState()->SetTasks({Task("Task_ChopLog"), Task("Task_ClearRubble")});

    // The camera sees x from -9.6 to 9.6 and y from -5.4 to 5.4 at 100 pixels per unit.
    camera->GetTransform().SetPosition({10.0f, 0.0f, -10.0f});
    // The log at x 15 shows at pixel 1460; one unit up is pixel 640.
    PressAt(log);
    ASSERT_EQ(menu->ContextMenuItems().size(), 2u);
    std::array<Engine::Vec3, 4> corners = menu->Rect()->WorldCorners();
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 1460.0f, 0.5f);
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2, 640.0f, 0.5f);

    // The hut at x 20 would show at pixel 1960: the menu's right side keeps 100 from the edge.
    PressAt(hut);
    ASSERT_EQ(menu->ContextMenuItems().size(), 2u);
    corners = menu->Rect()->WorldCorners();
    EXPECT_NEAR(corners[2].x, 1920.0f - 100.0f, 0.5f);
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2, 640.0f, 0.5f);
}

TEST_F(MenuScreenTest, TheNoResourceSoundPlaysOncePerBurstAndAgainAfterItsLock) {
    BuildInterface();
    const auto announce = [] {
        Tessel::EventManager::Instance()->DispatchEvent(
            Velora::NoResourceEvent(Velora::NoResourceEventType::NO_RESOURCE, nullptr));
    };
    const std::size_t before = SoundsPlaying();
    announce();
    announce();
    EXPECT_TRUE(noResourceSound->IsPlaying());
    EXPECT_EQ(SoundsPlaying(), before + 1);
    for (int frame = 0; frame < 15; ++frame) session->Step();
    EXPECT_FALSE(noResourceSound->IsPlaying());
    announce();
    EXPECT_TRUE(noResourceSound->IsPlaying());

    // A panel switched off during the lock is not left locked for good.
    noResourceSound->GetGameObject().SetActive(false);
    noResourceSound->GetGameObject().SetActive(true);
    EXPECT_FALSE(noResourceSound->IsPlaying());
    announce();
    EXPECT_TRUE(noResourceSound->IsPlaying());
}

TEST_F(MenuScreenTest, ThePointerOrdersASingleTaskAndChoosesFromARing) {
    BuildInterface();
    (void)Engine::EventSystem::Current();
    Tessel::LevelObject& rubble = Object("Rubble");
    Tessel::LevelObject& log = Object("Log");
    camera->GetTransform().SetPosition({12.5f, 0.0f, -10.0f});
    for (Tessel::LevelObject* object : {&rubble, &log}) {
        object->GetGameObject().AddComponent<Engine::BoxCollider2D>().SetSize({1.5f, 1.5f});
    }
    log.CurrentState()->SetTasks({Task("Task_ClearRubble"), Task("Task_ChopLog")});

    const auto clickAt = [this](Engine::Vec2 pixel) {
        Engine::InjectedInput::MovePointer(pixel.x, pixel.y);
        session->Step();
        Engine::InjectedInput::PressButton();
        session->Step();
        Engine::InjectedInput::ReleaseButton();
        session->Step();
    };
    const auto pixelOf = [this](const Tessel::LevelObject& object) {
        const Engine::Vec3 screen = camera->WorldToScreenPoint(object.GetTransform().Position());
        return Engine::Vec2{screen.x, screen.y};
    };

    clickAt(pixelOf(rubble));
    EXPECT_TRUE(Queued(rubble, Task("Task_ClearRubble")));

    clickAt(pixelOf(log));
    const std::vector<Velora::ContextMenuItem*> items = Items();
    ASSERT_EQ(items.size(), 2u);
    // Over the second button (straight below the centre, over the log itself): the level stops hovering objects
    // and the tooltip shows the task; the click goes to the button, not to the log behind it.
    const std::array<Engine::Vec3, 4> corners =
        items[1]->GetButton()->GetGameObject().GetComponent<Engine::RectTransform>()->WorldCorners();
    const Engine::Vec2 button{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    Engine::InjectedInput::MovePointer(button.x, button.y);
    session->Step();
    EXPECT_TRUE(session->Level()->IgnoreMouse());
    EXPECT_TRUE(Velora::Tooltip::Instance()->IsShown());
    clickAt(button);
    EXPECT_TRUE(Queued(log, Task("Task_ChopLog")));
    EXPECT_TRUE(menu->ContextMenuItems().empty());
    EXPECT_FALSE(session->Level()->IgnoreMouse());
}

}  // namespace
}  // namespace MenuTest
