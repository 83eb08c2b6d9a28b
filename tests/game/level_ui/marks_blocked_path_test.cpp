// The trail of dots to an object behind a blocker: its kinds, spacing and timing, a second trail, and no trail.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "framework/core/cachable_prefab.h"
#include "tests/game/level_ui/marks_fixture.h"

namespace MarksTest {
namespace {

using Kind = Velora::BlockedPathDrawer::DotKind;

class MarksBlockedPathTest : public MarksFixture {
protected:
    // The obstacle stands halfway along the road; the target's workpoint lies behind it at x 35.
    void LoadRoadWithObstacle() {
        LoadLevel([this](Engine::Scene& scene) {
            MakePoint(scene, "Obstacle", 20.0f, true);
            MakeTarget(scene, {.name = "Far hut", .x = 35.0f, .tasks = {&MakeTask("Task_Build")}});
            MakeTarget(scene, {.name = "Far well", .x = 28.0f, .tasks = {&MakeTask("Task_Dig")}});
        });
    }
    static Tessel::WorkComponent& Work(const std::string& name) {
        return *Object(name).GetGameObject().GetComponent<Tessel::WorkComponent>();
    }
    static Tessel::NavGraphPoint& Base() {
        return *Engine::FindGameObject("Base")->GetComponent<Tessel::NavGraphPoint>();
    }
    // Runs until the trail stops growing; the dots' x at that moment.
    std::vector<float> DrawToEnd() {
        for (int frame = 0; frame < 400; ++frame) {
            const std::size_t before = Trail().PointCount();
            driver.RunFrames(1);
            if (Trail().PointCount() == before) break;
        }
        return DotXs();
    }
    // The x of every dot, oldest first (the road runs along y = 0).
    static std::vector<float> DotXs() {
        std::vector<float> xs;
        for (const Engine::Vec3& point : Trail().PointLevelPositions()) {
            EXPECT_FLOAT_EQ(point.y, 0.0f);
            xs.push_back(point.x);
        }
        return xs;
    }
};

TEST_F(MarksBlockedPathTest, ARoadCutHalfwayShowsFreeDotsACrossAndBlockedDotsThenFadesFromTheBase) {
    LoadRoadWithObstacle();
    Trail().Show(Work("Far hut"), Base());
    // The first step runs at once; then one dot per 0.02 s of game time.
    EXPECT_EQ(Trail().PointCount(), 1u);
    driver.RunFrames(1);
    EXPECT_EQ(Trail().PointCount(), 2u);

    const std::vector<float> xs = DrawToEnd();
    // The last dot stands within one spacing of the workpoint at x 35 (the route ends on its circle, at 34.5).
    ASSERT_FALSE(xs.empty());
    EXPECT_NEAR(xs.back(), 34.5f, 0.5f);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i], 0.5f * static_cast<float>(i + 1), 1e-4f) << "dot " << i;
    }
    // Free up to the vertex before the blocked road, one cross, blocked to the end.
    const std::vector<Kind> kinds = Trail().PointKinds();
    std::size_t i = 0;
    while (i < kinds.size() && kinds[i] == Kind::Free) ++i;
    ASSERT_LT(i, kinds.size());
    EXPECT_GT(i, 0u);
    EXPECT_EQ(kinds[i], Kind::Cross);
    EXPECT_LE(xs[i], 20.0f) << "the cross comes before the obstacle";
    for (std::size_t j = i + 1; j < kinds.size(); ++j) EXPECT_EQ(kinds[j], Kind::Blocked) << "dot " << j;
    EXPECT_GT(kinds.size(), i + 1);
    // The dots are copies of the three templates, children of the drawer, decoration only.
    const std::vector<Engine::GameObject*> dots = Trail().PointObjects();
    ASSERT_EQ(dots.size(), kinds.size());
    const int templateIds[] = {901, 902, 903};
    for (std::size_t j = 0; j < dots.size(); ++j) {
        ASSERT_NE(dots[j], nullptr);
        EXPECT_EQ(dots[j]->GetComponent<Tessel::CachablePrefab>()->PrefabId(), templateIds[static_cast<int>(kinds[j])]);
        EXPECT_EQ(dots[j]->GetTransform().Parent(), &Trail().GetTransform());
        EXPECT_FALSE(dots[j]->GetComponent<Engine::UiImage>()->RaycastTarget());
        const Engine::Vec2 expected = ScreenOf({xs[j], 0.0f, 0.0f});
        EXPECT_NEAR(PositionOf(*dots[j]).x, expected.x, 1e-2f);
        EXPECT_NEAR(PositionOf(*dots[j]).y, expected.y, 1e-2f);
    }

    // One step after the last dot the trail goes, oldest first, one dot per step.
    const std::size_t total = xs.size();
    driver.RunFrames(1);
    for (std::size_t left = total - 1;; --left) {
        ASSERT_EQ(Trail().PointCount(), left);
        if (left == 0) break;
        EXPECT_NEAR(DotXs().front(), xs[total - left], 1e-4f);
        driver.RunFrames(1);
    }
    EXPECT_FALSE(Trail().IsDrawing());
    for (Engine::GameObject* dot : dots) EXPECT_FALSE(dot->ActiveSelf()) << "back in the pool";
}

TEST_F(MarksBlockedPathTest, ASecondShowRemovesTheFirstTrailAtOnceAndDrawsItsOwn) {
    LoadRoadWithObstacle();
    Trail().Show(Work("Far hut"), Base());
    driver.RunFrames(30);
    ASSERT_EQ(Trail().PointCount(), 31u);
    const std::vector<Engine::GameObject*> first = Trail().PointObjects();

    Trail().Show(Work("Far well"), Base());
    ASSERT_EQ(Trail().PointCount(), 1u);
    EXPECT_FLOAT_EQ(DotXs().front(), 0.5f);
    // Every dot of the first trail but the one reused for the new first dot is back in the pool.
    std::size_t active = 0;
    for (Engine::GameObject* dot : first) active += dot->ActiveSelf() ? 1u : 0u;
    EXPECT_LE(active, 1u);
    // The second trail runs to its own end (the well's workpoint at 28, reached on its circle at 27.5).
    const std::vector<float> xs = DrawToEnd();
    ASSERT_FALSE(xs.empty());
    EXPECT_NEAR(xs.back(), 27.5f, 1e-4f);
    EXPECT_EQ(xs.size(), 55u);
}

TEST_F(MarksBlockedPathTest, NothingIsDrawnWithoutAFreeWorkpointARouteOrTemplates) {
    LoadRoadWithObstacle();
    // A work component whose object has no road point below it.
    Engine::GameObject& bare = Engine::GameObject::Create("Bare");
    bare.AddComponent<Tessel::LevelObject>();
    auto& bareWork = bare.AddComponent<Tessel::WorkComponent>();
    // A workpoint away from every road: no route reaches it.
    Engine::GameObject& offRoad = Engine::GameObject::Create("Off road");
    offRoad.GetTransform().SetPosition({20.0f, 30.0f, 0.0f});
    offRoad.AddComponent<Tessel::LevelObject>();
    auto& offRoadWork = offRoad.AddComponent<Tessel::WorkComponent>();
    Engine::GameObject& point = Engine::GameObject::Create("Off road workpoint", *offRoad.GetScene(), &offRoad);
    point.AddComponent<Tessel::NavGraphPoint>()._radius = 0.5f;
    driver.RunFrames(1);

    Engine::LogCapture log;
    for (Tessel::WorkComponent* work : {&bareWork, &offRoadWork}) {
        SCOPED_TRACE(work->GetGameObject().Name());
        Trail().Show(*work, Base());
        driver.RunFrames(5);
        EXPECT_EQ(Trail().PointCount(), 0u);
        EXPECT_FALSE(Trail().IsDrawing());
    }

    // A drawer without templates walks the route and places nothing.
    Trail().SetTemplates(nullptr, nullptr, nullptr);
    Trail().Init();
    Trail().Show(Work("Far hut"), Base());
    driver.RunFrames(5);
    EXPECT_EQ(Trail().PointCount(), 0u);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
}

}  // namespace
}  // namespace MarksTest
