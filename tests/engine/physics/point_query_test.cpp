// Point queries: outlines under placement, who is in the world, hit order, and following moves.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/asset/class_registry.h"
#include "engine/log/log_capture.h"
#include "engine/object/game_object.h"
#include "engine/object/instantiate.h"
#include "engine/physics/physics.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"

namespace EngineTest {
namespace {

using Engine::BoxCollider2D;
using Engine::CircleCollider2D;
using Engine::Collider2D;
using Engine::GameObject;
using Engine::Physics2D;
using Engine::PolygonCollider2D;
using Engine::Quat;
using Engine::Vec2;
using Engine::Vec3;

// Asks the physics world which colliders cover a point and compares the names, in order, with a
// list worked out by hand. NamesAt turns the hits into object names, so one comparison checks both
// who is hit and in what order. The tests build objects inside a Runtime, change transforms,
// shapes, renderers or activity, and ask again, mostly without running a frame. The Runtime has to
// exist before the objects are created, and its end clears the world for the next test or table
// case.
std::vector<std::string> NamesAt(Vec2 point) {
    std::vector<std::string> out;
    for (const Collider2D* c : Physics2D::OverlapPointAll(point)) out.push_back(c->GetGameObject().Name());
    return out;
}

struct Placement {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
};

// One row of the placement table: the points are world positions, chosen close to the outline on
// both sides so that a small error in the placement shows.
struct PointCase {
    std::string name;
    Placement parent;
    Placement object;
    std::function<void(GameObject&)> addCollider;
    std::vector<Vec2> inside;
    std::vector<Vec2> outside;
};

// Sets local values, so what an object placed here means in the world also depends on its parent.
void Place(GameObject& o, const Placement& p) {
    o.GetTransform().SetLocalPosition(p.position);
    o.GetTransform().SetLocalRotation(p.rotation);
    o.GetTransform().SetLocalScale(p.scale);
}

TEST(PointQueryTest, OutlinesFollowPositionRotationScaleMirrorAndParents) {
    // The circle grows with the larger axis and stays round: radius 0.5 under scale (2, 0.5)
    // becomes 1 in both directions, so around (2, 3) both (2.95, 3) and (2, 3.95) are inside.
    const auto circle = [](float radius, Vec2 offset) {
        // Captured by value, because the returned function runs long after the arguments are gone.
        return [=](GameObject& o) {
            auto& c = o.AddComponent<CircleCollider2D>();
            c.SetRadius(radius);
            c.SetOffset(offset);
        };
    };
    // Turned by 45 degrees, a 2x2 box at (1, 1) reaches up to 1 + 1.414 = 2.414, so (1, 2.35) is
    // inside while (1.95, 1.95), near its unturned corner, is outside. Under scale (-1, 2) the
    // offset (1, 0) moves the centre to (-1, 0).
    const auto box = [](Vec2 size, Vec2 offset) {
        return [=](GameObject& o) {
            auto& c = o.AddComponent<BoxCollider2D>();
            c.SetSize(size);
            c.SetOffset(offset);
        };
    };
    // Under the turned parent a local point (x, y) ends up at (-2y, 2 + 2x). So (-1, 5) comes from
    // (1.5, 0.5) inside the L, and (-3, 5) from (1.5, 1.5) in the notch.
    const auto polygon = [](const std::vector<Vec2>& points) {
        return [=](GameObject& o) { o.AddComponent<PolygonCollider2D>().SetPoints(points); };
    };
    // An L: the notch is the square (1..2, 1..2).
    const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Has no symmetry, so a missed flip is noticed. A half turn about y maps x to -x, which also
    // reverses the winding of the corners seen from the front.
    const std::vector<Vec2> wedge{{0, 0}, {2, 0}, {0, 1}};

    const std::vector<PointCase> cases = {
        {"circle scaled by the larger axis",
         {},
         {{2, 3, 0}, {}, {2, 0.5f, 1}},
         circle(0.5f, {}),
         {{2.95f, 3}, {2, 3.95f}},
         {{3.05f, 3}, {2, 4.05f}}},
        {"circle offset turned with its object",
         {},
         {{0, 0, 0}, Quat::FromZDegrees(90), {1, 1, 1}},
         circle(0.25f, {1, 0}),
         {{0, 1}, {0.2f, 1}},
         {{1, 0}}},
        {"box turned a quarter",
         {},
         {{0, 0, 0}, Quat::FromZDegrees(90), {1, 1, 1}},
         box({2, 1}, {}),
         {{0, 0.95f}, {0.45f, 0}},
         {{0.95f, 0}, {0, 1.05f}}},
        {"box turned 45 degrees",
         {},
         {{1, 1, 0}, Quat::FromZDegrees(45), {1, 1, 1}},
         box({2, 2}, {}),
         {{1, 2.35f}, {2.35f, 1}},
         {{1.95f, 1.95f}, {0.05f, 0.05f}}},
        {"box mirrored and stretched, offset mirrored too",
         {},
         {{0, 0, 0}, {}, {-1, 2, 1}},
         box({1, 1}, {1, 0}),
         {{-1, 0.95f}, {-1.45f, 0}},
         {{1, 0}, {-1, 1.05f}}},
        {"L outline keeps its notch",
         {},
         {{10, 0, 0}, {}, {1, 1, 1}},
         polygon(ell),
         {{10.5f, 1.5f}, {11.5f, 0.5f}},
         {{11.5f, 1.5f}, {12.1f, 0.5f}}},
        {"L outline under a turned, scaled parent",
         {{0, 0, 0}, Quat::FromZDegrees(90), {2, 2, 1}},
         {{1, 0, 0}, {}, {1, 1, 1}},
         polygon(ell),
         {{-1, 2 + 3}, {-3, 2 + 1}},
         {{-3, 2 + 3}, {-1, 1.9f}}},
        {"wedge flipped by a half turn about y",
         {},
         {{0, 0, 0}, Quat::FromEulerDegrees({0, 180, 0}), {1, 1, 1}},
         polygon(wedge),
         {{-1.5f, 0.1f}, {-0.1f, 0.9f}},
         {{1.5f, 0.1f}, {0.1f, 0.5f}}},
        {"twenty-corner outline",
         {},
         {{0, 0, 0}, {}, {1, 1, 1}},
         polygon([] {
             std::vector<Vec2> p;
             for (int i = 0; i < 20; ++i) {
                 const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
                 p.push_back({std::cos(a), std::sin(a)});
             }
             return p;
         }()),
         {{0, 0}, {0.9f, 0}, {0, -0.9f}},
         {{1.05f, 0}, {0.75f, 0.75f}}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runtime for each row, so no collider from an earlier row can answer.
        Engine::Runtime runtime;
        GameObject& parent = GameObject::Create("Parent");
        Place(parent, c.parent);
        GameObject& object = GameObject::Create("Object", runtime.ActiveScene(), &parent);
        Place(object, c.object);
        c.addCollider(object);
        for (const Vec2 p : c.inside)
            EXPECT_EQ(NamesAt(p), std::vector<std::string>{"Object"}) << "at " << p.x << ", " << p.y;
        for (const Vec2 p : c.outside) EXPECT_TRUE(NamesAt(p).empty()) << "at " << p.x << ", " << p.y;
    }
}

TEST(PointQueryTest, QueriesSeeMovesAndShapeChangesAtOnceWithoutAFrame) {
    Engine::Runtime runtime;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& unit = GameObject::Create("Unit", runtime.ActiveScene(), &parent);
    auto& circle = unit.AddComponent<CircleCollider2D>();
    EXPECT_EQ(NamesAt({0, 0}), std::vector<std::string>{"Unit"});

    // Only the parent moves; the collider of the child has to follow although nothing on the child
    // was touched.
    parent.GetTransform().SetPosition({5, 0, 0});
    EXPECT_TRUE(NamesAt({0, 0}).empty());
    EXPECT_EQ(NamesAt({5.4f, 0}), std::vector<std::string>{"Unit"});
    EXPECT_TRUE(circle.OverlapPoint({5.4f, 0}));

    circle.SetRadius(0.2f);
    EXPECT_TRUE(NamesAt({5.4f, 0}).empty());
    // The radius of 0.2 is tripled to 0.6 by the parent, so the circle now reaches x = 5.6.
    parent.GetTransform().SetLocalScale({3, 3, 1});
    EXPECT_EQ(NamesAt({5.55f, 0}), std::vector<std::string>{"Unit"});

    // A placement the library cannot take leaves the collider out (said once) until it is sane again.
    Engine::LogCapture log;
    for (const float bad : {NAN, INFINITY, 1e30f}) {
        unit.GetTransform().SetLocalPosition({bad, 0, 0});
        EXPECT_TRUE(NamesAt({5, 0}).empty());
        // The frame gives the world another chance to repeat its warning, which the count below
        // would show.
        runtime.Frame(0.02f);
    }
    // One warning for three bad positions in a row, with a query and a frame for each.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    unit.GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(NamesAt({5, 0}), std::vector<std::string>{"Unit"});
    EXPECT_TRUE(Physics2D::OverlapPointAll({NAN, 0}).empty());
    // Zero scale in x and y leaves no area, so nothing is hit even at the exact centre.
    parent.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_TRUE(NamesAt({5, 0}).empty());
}

// Asking again at the same point, with no frame in between, must see every change made since the last answer.
TEST(PointQueryTest, RepeatedQueriesAtOnePointSeeEveryChangeInBetween) {
    Engine::Runtime runtime;
    GameObject& near = GameObject::Create("Near");
    auto& nearBox = near.AddComponent<BoxCollider2D>();
    GameObject& far = GameObject::Create("Far");
    far.GetTransform().SetLocalPosition({3, 0, 0});
    far.AddComponent<BoxCollider2D>();
    GameObject* late = nullptr;
    struct Step {
        std::string change;
        std::function<void()> apply;
        std::vector<std::string> expected;
    };
    // Each step starts from the state the previous one left. Without renderers the older collider
    // comes first, so "Near" leads until "Far" gets a renderer, and leads again once that renderer
    // is gone.
    const std::vector<Step> steps{
        {"nothing", [] {}, {"Near"}},
        {"an unrelated object moves",
         [&] {
             far.GetTransform().SetLocalPosition({4, 0, 0});
         },
         {"Near"}},
        {"an object moves onto the point",
         [&] {
             // The box of "Far" is wide enough to cover the origin from x = 0.3, so both boxes now
             // overlap there.
             far.GetTransform().SetLocalPosition({0.3f, 0, 0});
         },
         {"Near", "Far"}},
        {"it is drawn above", [&] { far.AddComponent<Engine::SpriteRenderer>(); }, {"Far", "Near"}},
        {"an object joins there",
         [&] {
             late = &GameObject::Create("Late");
             late->AddComponent<CircleCollider2D>();
         },
         {"Far", "Near", "Late"}},
        {"its renderer goes",
         [&] { runtime.DestroyImmediate(*far.GetComponent<Engine::SpriteRenderer>()); },
         {"Near", "Far", "Late"}},
        {"an outline is offset off the point",
         [&] {
             nearBox.SetOffset({0.9f, 0});
         },
         {"Far", "Late"}},
        {"a collider is destroyed", [&] { runtime.DestroyImmediate(*late); }, {"Far"}},
        {"the object turns off the point",
         [&] {
             // The box shrinks to a tenth of its width around its centre at x = 0.3, which leaves
             // the origin outside.
             far.GetTransform().SetLocalScale({0.1f, 1, 1});
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        EXPECT_EQ(NamesAt({0, 0}), step.expected);
        // Nothing changed between the two calls, so a repeated answer must match in content and
        // order.
        EXPECT_EQ(NamesAt({0, 0}), step.expected);
    }
}

TEST(PointQueryTest, OnlyEnabledCollidersOfActiveLiveObjectsAnswerTriggersIncluded) {
    Engine::Runtime runtime;
    GameObject& solid = GameObject::Create("Solid");
    solid.AddComponent<BoxCollider2D>();
    GameObject& zone = GameObject::Create("Zone");
    zone.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    GameObject& switchedOff = GameObject::Create("SwitchedOff");
    auto& off = switchedOff.AddComponent<BoxCollider2D>();
    GameObject& parent = GameObject::Create("InactiveParent");
    GameObject& child = GameObject::Create("ChildOfInactive", runtime.ActiveScene(), &parent);
    // The child stays active in itself; it is the inactive parent that must keep it out.
    child.AddComponent<BoxCollider2D>();
    GameObject& doomed = GameObject::Create("Doomed");
    doomed.AddComponent<BoxCollider2D>();
    // Templates are never live: their colliders never join the world.
    GameObject& templ = GameObject::Create("Template", runtime.TemplateScene());
    templ.AddComponent<BoxCollider2D>();

    // These colliders were live when added, so this checks that they are taken out again, not
    // merely that they never joined.
    off.SetEnabled(false);
    parent.SetActive(false);
    runtime.DestroyImmediate(doomed);
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"Solid", "Zone"}));
    // Checks the world itself: the other colliders must be gone from it, not just filtered out of
    // the answer.
    EXPECT_EQ(Physics2D::Current().ColliderCount(), 2u);

    off.SetEnabled(true);
    parent.SetActive(true);
    // Colliders that come back take their place by age, behind the two that stayed.
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"Solid", "Zone", "SwitchedOff", "ChildOfInactive"}));
}

TEST(PointQueryTest, HitsComeTopmostDrawnFirstThenOlderFirst) {
    // The layer list is not tied to a Runtime, so it is saved here and put back at the end for the
    // other tests.
    const std::vector<std::string> savedLayers = Engine::SortingLayers::Names();
    // Later layers are drawn above earlier ones, so "UI" is on top and "Default" at the bottom.
    Engine::SortingLayers::Set({"Default", "Background", "LevelObjects", "UI"});
    {
        // The inner block ends the runtime before the saved layers are restored.
        Engine::Runtime runtime;
        struct Spec {
            const char* name;
            std::vector<std::pair<const char*, int>> renderers;  // layer, order
        };
        const std::vector<Spec> specs = {
            {"NoRenderer", {}},
            {"Objects0", {{"LevelObjects", 0}}},
            {"Background100", {{"Background", 100}}},
            {"Objects5", {{"LevelObjects", 5}}},
            {"Objects5Younger", {{"LevelObjects", 5}}},
            {"TwoRenderersBestIsUI", {{"Background", 900}, {"UI", -3}}},
            {"UnknownLayerIsDefault", {{"NoSuchLayer", 50}}},
            {"NoRendererYounger", {}},
        };
        for (const Spec& s : specs) {
            GameObject& o = GameObject::Create(s.name);
            for (const auto& [layer, order] : s.renderers) {
                auto& r = o.AddComponent<Engine::SpriteRenderer>();
                r.SetSortingLayerName(layer);
                r.SetSortingOrder(order);
            }
            // Added in table order, which fixes the ages used to break ties.
            o.AddComponent<CircleCollider2D>();
        }
        // The layer counts before the order, and the best renderer of an object speaks for it:
        // "UI" at -3 wins although the same object also has "Background" at 900. The two objects
        // at order 5 are settled by age. An unknown layer counts as "Default", where order 50
        // still beats having no renderer.
        const std::vector<std::string> expected = {
            "TwoRenderersBestIsUI",  "Objects5",   "Objects5Younger",  "Objects0", "Background100",
            "UnknownLayerIsDefault", "NoRenderer", "NoRendererYounger"};
        EXPECT_EQ(NamesAt({0, 0}), expected);
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->GetGameObject().Name(), "TwoRenderersBestIsUI");

        // Age is the first joining of a world: switching a collider off and on keeps its place.
        auto* older = runtime.ActiveScene().Root(0).GetComponent<CircleCollider2D>();
        // The first root is "NoRenderer". If switching it back on made it the youngest, it would
        // fall behind "NoRendererYounger".
        older->SetEnabled(false);
        older->SetEnabled(true);
        EXPECT_EQ(NamesAt({0, 0}), expected);

        // Orders are read at query time.
        runtime.ActiveScene().Root(1).GetComponent<Engine::SpriteRenderer>()->SetSortingOrder(6);
        // Order 6 lifts "Objects0" above the two objects at 5 in the same layer, while the "UI"
        // object keeps index 0.
        EXPECT_EQ(NamesAt({0, 0})[1], "Objects0");
    }
    Engine::SortingLayers::Set(savedLayers);
}

// Reads fields as the content loader does; any problem fails the test.
class StrictLoadContext final : public Engine::LoadContext {
public:
    void Error(const std::string& message) override { ADD_FAILURE() << Pointer() << ": " << message; }
    // The fields loaded here are points, a flag and an offset, so there is no reference to resolve
    // and null is enough.
    Engine::Object* ResolveReference(const nlohmann::json& /*value*/, std::string_view /*expectedClass*/) override {
        return nullptr;
    }
};

TEST(PointQueryTest, CollidersAreRegisteredAuthoredClassesAndCopiesCollideLikeTheirOriginal) {
    const Engine::ClassRegistry& registry = Engine::ClassRegistry::Instance();
    const Engine::ClassInfo* polygon = registry.Find("PolygonCollider2D");
    // Asserted, because the pointer is used in the lines that follow.
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->IsA(Collider2D::StaticClass()));
    for (const char* field : {"_points", "_isTrigger", "_offset"})
        EXPECT_NE(polygon->FindField(field), nullptr) << field;
    EXPECT_NE(registry.Find("CircleCollider2D")->FindField("_radius"), nullptr);
    EXPECT_NE(registry.Find("BoxCollider2D")->FindField("_size"), nullptr);
    EXPECT_TRUE(registry.Find("Collider2D")->isAbstract);

    Engine::Runtime runtime;
    GameObject& templ = GameObject::Create("Piece", runtime.TemplateScene());
    auto& shape = templ.AddComponent<PolygonCollider2D>();
    StrictLoadContext context;
    // Fills the template through the registered fields and not the setters, which is the route
    // authored content takes.
    polygon->LoadFields(nlohmann::json::parse(R"({"_points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]],
                                                  "_isTrigger": true, "_offset": [1, 0]})"),
                        shape, context);
    // Even with a complete shape the template stays out of the world; only its copy below may be
    // hit.
    EXPECT_EQ(Physics2D::Current().ColliderCount(), 0u);
    GameObject& copy = Engine::Instantiate(templ, Vec3{10, 0, 0}, Quat{});
    EXPECT_TRUE(copy.GetComponent<PolygonCollider2D>()->IsTrigger());
    // The copy stands at x = 10 and the loaded offset adds 1, so the L starts at x = 11. The point
    // (11.5, 0.5) is (0.5, 0.5) in the outline, and (12.5, 1.5) is (1.5, 1.5), which lies in the
    // notch.
    EXPECT_EQ(NamesAt({11.5f, 0.5f}), std::vector<std::string>{"Piece(Clone)"});
    EXPECT_TRUE(NamesAt({12.5f, 1.5f}).empty());
}

TEST(PointQueryTest, APolygonWithoutPointsTakesItsSpriteRectangleOrAUnitSquare) {
    Engine::Runtime runtime;
    Engine::Sprite sprite;
    sprite._pixelSize = {200, 100};
    sprite._pivot = {0, 0};
    GameObject& drawn = GameObject::Create("Drawn");
    drawn.GetTransform().SetLocalPosition({10, 0, 0});
    drawn.AddComponent<Engine::SpriteRenderer>().SetSprite(&sprite);
    const auto& fromSprite = drawn.AddComponent<PolygonCollider2D>();
    // No points were set, so these four corners were taken from the sprite.
    EXPECT_EQ(fromSprite.Points().size(), 4u);
    // The pivot (0, 0) puts the lower left corner on the object, so the rectangle runs right and
    // up from x = 10: 200x100 pixels cover (1.9, 0.9) from that corner, and a point just left of
    // it is outside.
    EXPECT_EQ(NamesAt({11.9f, 0.9f}), std::vector<std::string>{"Drawn"});
    EXPECT_TRUE(NamesAt({9.9f, 0.5f}).empty());

    GameObject& bare = GameObject::Create("Bare");
    bare.AddComponent<PolygonCollider2D>();
    // With no sprite either, the square is centred on the object and reaches 0.5 to each side.
    EXPECT_EQ(NamesAt({-0.45f, 0.45f}), std::vector<std::string>{"Bare"});
    EXPECT_TRUE(NamesAt({0.55f, 0}).empty());
}

TEST(PointQueryTest, OutlinesThatCannotCollideAreLoggedAndLeftOutNeverFatal) {
    Engine::Runtime runtime;
    Engine::LogCapture log;
    GameObject& line = GameObject::Create("Line");
    // Two points enclose no area; this is the case that gives the "at least 3 points" warning.
    line.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {1, 0}});
    GameObject& huge = GameObject::Create("Huge");
    // The number is finite but far too large for the physics library, so a check for NaN and
    // infinity alone would let it through.
    huge.AddComponent<CircleCollider2D>().SetRadius(1e30f);
    GameObject& broken = GameObject::Create("Broken");
    broken.AddComponent<BoxCollider2D>().SetSize({NAN, 1});
    GameObject& crossing = GameObject::Create("Crossing");
    // Placed away from the other three, so that its own hit can be checked separately.
    crossing.GetTransform().SetLocalPosition({10, 0, 0});
    crossing.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    runtime.Frame(0.02f);
    // The point lies on the line and within the huge radius, so a hit from either would show here.
    EXPECT_TRUE(NamesAt({0.5f, 0}).empty());
    // One warning for each of the four colliders; the frame and the query together must not repeat
    // them.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "at least 3 points"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "crosses itself"));
    // What could be cut of the crossing outline still collides.
    EXPECT_EQ(NamesAt({10.1f, 0.5f}), std::vector<std::string>{"Crossing"});
}

}  // namespace
}  // namespace EngineTest
