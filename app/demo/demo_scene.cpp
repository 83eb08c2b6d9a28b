// The engine demo scene, built in code until the game's own scenes exist.
#include "app/demo/demo_scene.h"

#include <array>

#include "app/demo/demo_base.h"
#include "app/demo/demo_hud.h"
#include "app/demo/demo_walker.h"
#include "engine/debug/debug_shape.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace VeloraDemo {

namespace {

// Assembles the demo world from code: a meadow, four sites, a base and the HUD, drawn with plain
// debug shapes. RegisterDemoScene makes the walker template once and registers a builder under the
// scene's name. The builder creates the objects and gives the base its template and sites; from
// then on DemoBase makes the walkers.
Engine::DebugShape& Shape(Engine::GameObject& object, Engine::DebugShape::Shape kind, Engine::Vec2 size,
                          Engine::Color color, int order) {
    auto& shape = object.AddComponent<Engine::DebugShape>();
    shape._shape = kind;
    shape._size = size;
    shape._color = color;
    shape._order = order;
    return shape;
}

Engine::GameObject& MakeWalkerTemplate() {
    // The template lives in the runtime's template scene, apart from the demo's own objects, and
    // DemoBase instantiates copies of it.
    Engine::GameObject& walker = Engine::GameObject::Create("Walker", Engine::Runtime::Current().TemplateScene());
    walker.SetTag("Worker");
    // The orders run from -10 for the meadow through 0 for the sites and 1 for the base to 10 for
    // walkers; a new shape needs a value that fits between them.
    Shape(walker, Engine::DebugShape::Shape::Disc, {0.45f, 0.45f}, {0.96f, 0.80f, 0.38f, 1}, 10);
    walker.AddComponent<DemoWalker>()._speed = 2.2f;
    return walker;
}

}  // namespace

void RegisterDemoScene() {
    Engine::Ref<Engine::GameObject> walkerTemplate(&MakeWalkerTemplate());
    // The builder can run after this function has returned, so it captures the reference by value.
    Engine::SceneManager::RegisterScene(kDemoSceneName, [walkerTemplate](Engine::Scene& scene) {
        using Engine::GameObject;
        GameObject& ground = GameObject::Create("Meadow", scene);
        Shape(ground, Engine::DebugShape::Shape::Box, {17.0f, 10.0f}, {0.33f, 0.47f, 0.27f, 1}, -10);

        std::vector<Engine::Ref<GameObject>> sites;
        // One site in each quadrant around the base, which keeps its default position.
        const std::array<Engine::Vec3, 4> places{{{-6, 3, 0}, {6, 3.2f, 0}, {-5, -3.5f, 0}, {5.5f, -3, 0}}};
        for (std::size_t i = 0; i < places.size(); ++i) {
            GameObject& site = GameObject::Create("Site " + std::to_string(i + 1), scene);
            site.SetTag("Site");
            site.GetTransform().SetLocalPosition(places[i]);
            Shape(site, Engine::DebugShape::Shape::Box, {1.2f, 1.2f}, {0.55f, 0.36f, 0.22f, 1}, 0);
            sites.emplace_back(&site);
        }

        GameObject& base = GameObject::Create("Main Base", scene);
        base.SetTag("Main Base");
        Shape(base, Engine::DebugShape::Shape::Box, {1.8f, 1.4f}, {0.78f, 0.30f, 0.24f, 1}, 1);
        auto& logic = base.AddComponent<DemoBase>();
        // Has to be set before DemoBase::Start, whose routine ends immediately when the template
        // is empty.
        logic._walkerTemplate = walkerTemplate;
        logic._sites = sites;
        MakeDemoHud(scene);
    });
}

}  // namespace VeloraDemo
