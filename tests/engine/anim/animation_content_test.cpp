// Clips and controllers authored as JSON content: loading, running in a loaded scene, and reported mistakes.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/log/log_capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

#include "anim_test_support.h"

namespace AnimTest {
namespace {

// Builds animation content as JSON text in memory, loads it through a ContentDatabase and checks
// what comes out. One test loads a scene with its clips and controller, runs frames and follows
// the sprite, colour, field and journal. The other loads assets with mistakes, compares the
// reported places and messages, and then uses the controller that loaded all the same. Assets
// refer to each other by the key passed to this helper, which also forms the made-up path.
Engine::ContentSource Asset(const std::string& key, std::string text) {
    return {key, "memory/" + key + ".asset.json", std::move(text), {}};
}

// A scene "Stage" with Actor and its child Body, and a controller that starts in walk and goes to
// fade once Fade is true. The paths in the clips are relative to Actor, which holds the animator.
// The JSON names AnimTestTarget and AnimTestLogger by class, so both must be registered.
Engine::ContentSources ActorContent() {
    Engine::ContentSources sources;
    sources.project = Engine::ContentSource{"", "memory/project.json", R"({"startScene": "Stage"})", {}};
    sources.assets.push_back(Asset("anim/sprites/a", R"({"class": "Sprite", "name": "a"})"));
    sources.assets.push_back(Asset("anim/sprites/b", R"({"class": "Sprite", "name": "b"})"));
    // Has no _length, so the frames set it: 2 frames at 2 per second make 1 s. Sprite b and the
    // Count event are both due at 0.5 s.
    sources.assets.push_back(Asset("anim/clips/walk", R"({
        "class": "AnimationClip", "_loop": true, "_frameRate": 2,
        "_sprites": [{"_path": "Body", "_frames": [{"asset": "anim/sprites/a"}, {"asset": "anim/sprites/b"}]}],
        "_events": [{"_time": 0.5, "_function": "Count", "_argument": 7}]
    })"));
    // The two colour keys use both ways of writing a colour, a hex string and an array. Only alpha
    // changes, from 1 to 0 over one second.
    sources.assets.push_back(Asset("anim/clips/fade", R"({
        "class": "AnimationClip", "_length": 1,
        "_colors": [{"_path": "Body", "_keys": [{"_time": 0, "_value": "#FFFFFF"}, {"_time": 1, "_value": [1, 1, 1, 0]}]}],
        "_floats": [{"_path": "", "_component": "AnimTestTarget", "_field": "_progress",
                     "_keys": [{"_time": 0, "_value": 0}, {"_time": 1, "_value": 1}]}]
    })"));
    sources.assets.push_back(Asset("anim/actor", R"({
        "class": "AnimatorController",
        "_bools": {"Fade": false},
        "_layers": [{
            "_name": "Base", "_defaultState": "walk",
            "_states": [
                {"_name": "walk", "_clip": {"asset": "anim/clips/walk"},
                 "_transitions": [{"_to": "fade", "_conditions": [{"_parameter": "Fade", "_mode": "True"}]}],
                 "_behaviours": [{"class": "AnimTestLogger", "_label": "walker"}]},
                {"_name": "fade", "_clip": {"asset": "anim/clips/fade"}}
            ]
        }]
    })"));
    sources.scenes.push_back({"Stage",
                              "memory/Stage.scene.json",
                              R"({"objects": [{
        "name": "Actor",
        "components": [{"class": "Animator", "_controller": {"asset": "anim/actor"}}, {"class": "AnimTestTarget"}],
        "children": [{"name": "Body", "components": [{"class": "SpriteRenderer"}]}]
    }]})",
                              {}});
    return sources;
}

TEST(AnimationContentTest, AClipAndControllerFromContentRunInALoadedScene) {
    // This test does not use the fixture, so it clears the journal itself.
    Journal().clear();
    // The runtime comes first because the system and the database are built on it; locals are
    // destroyed in reverse order, so it also goes last.
    Engine::Runtime runtime;
    Engine::AnimationSystem system(runtime);
    Engine::ContentDatabase database(runtime);
    ASSERT_TRUE(database.LoadSources(ActorContent())) << testing::PrintToString(database.Problems().size());
    Engine::SceneManager::LoadScene("Stage");
    // Brings walk to 0.25 s, still within the first sprite and before the event.
    runtime.Frame(0.25f);

    Engine::GameObject& actor = Engine::SceneManager::GetActiveScene().Root(0);
    auto* animator = actor.GetComponent<Engine::Animator>();
    auto* renderer = actor.FindChild("Body")->GetComponent<Engine::SpriteRenderer>();
    auto* target = actor.GetComponent<AnimTestTarget>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("walk"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().length, 1.0f) << "two frames at 2 per second";
    EXPECT_TRUE(animator->GetCurrentStateInfo().loop);
    ASSERT_NE(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->GetSprite()->Name(), "a");
    EXPECT_EQ(animator->GetBehaviour<AnimTestLogger>()->_label, "walker");

    // Reaches 0.5 s, where the second sprite begins and the event falls due. The window includes
    // its end, so Count is called in this frame and not in the next.
    runtime.Frame(0.25f);
    EXPECT_EQ(renderer->GetSprite()->Name(), "b");
    EXPECT_THAT(Journal(),
                testing::ElementsAre("walker.enter walk", "walker.update walk", "Count 7", "walker.update walk"))
        << "an evaluation sends the events it passes before the state's update hook";

    animator->SetBool("Fade", true);
    // This frame is spent on the transition, which leaves fade at 0. The next one moves it to 0.25
    // of its second, giving alpha 1 - 0.25 = 0.75 and _progress 0.25.
    runtime.Frame(0.25f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("fade"));
    runtime.Frame(0.25f);
    EXPECT_NEAR(renderer->_color.a, 0.75f, 1e-4);
    EXPECT_NEAR(target->_progress, 0.25f, 1e-4);
}

TEST(AnimationContentTest, MistakesInControllersAndClipsAreReportedWhereTheyAre) {
    // Opened before the load so that it also holds the errors logged while loading; the count
    // further down relies on that.
    Engine::LogCapture capture;
    Engine::Runtime runtime;
    Engine::ContentDatabase database(runtime);
    Engine::ContentSources sources;
    // Holds a default state and a transition target that do not exist, two states with one name, a
    // state without a name and an unknown condition mode. The parameter X is declared nowhere,
    // which shows only when an animator uses the controller.
    sources.assets.push_back(Asset("bad/controller", R"({
        "class": "AnimatorController",
        "_layers": [{
            "_defaultState": "nope",
            "_states": [{"_name": "idle", "_transitions": [{"_to": "gone"}]}, {"_name": "idle"}, {}],
            "_anyStateTransitions": [{"_to": "idle", "_conditions": [{"_parameter": "X", "_mode": "Bigger"}]}]
        }]
    })"));
    sources.assets.push_back(Asset("bad/clip", R"({
        "class": "AnimationClip",
        "_events": [{"_time": 1, "_function": "Hit", "_argument": {"x": 1}}],
        "_transforms": [{"_path": "", "_position": [{"_time": 0, "_value": [1]}]}]
    })"));
    EXPECT_FALSE(database.LoadSources(sources));

    std::vector<std::pair<std::string, std::string>> found;
    for (const Engine::ContentProblem& p : database.Problems()) {
        // Keeps errors only, because found.size() later stands for the number of errors the load
        // has logged.
        if (p.severity == Engine::ContentProblem::Severity::Error) found.emplace_back(p.location, p.message);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/_layers/0/_states/1/_name", "a second state named 'idle'"},
        {"/_layers/0/_states/2/_name", "a state needs a name"},
        {"/_layers/0/_defaultState", "no state named 'nope'"},
        {"/_layers/0/_states/0/_transitions/0/_to", "no state named 'gone'"},
        {"/_layers/0/_anyStateTransitions/0/_conditions/0/_mode", "unknown condition mode 'Bigger'"},
        {"/_events/0/_argument", "expected null, a number, a string or a boolean"},
        {"/_transforms/0/_position/0/_value", "expected [x, y]"},
    };
    for (const auto& problem : expected) {
        // The location must match exactly, the message only in part, and the order of the reports
        // does not matter.
        const bool reported = std::any_of(found.begin(), found.end(), [&](const auto& f) {
            return f.first == problem.first && f.second.find(problem.second) != std::string::npos;
        });
        EXPECT_TRUE(reported) << problem.first << ": " << problem.second
                              << "\nreported: " << testing::PrintToString(found);
    }

    // What loaded still works; the unknown parameter is reported when the controller is first used.
    auto* controller = database.AssetAt<Engine::AnimatorController>("bad/controller");
    ASSERT_NE(controller, nullptr);
    auto& animator = Engine::GameObject::Create("Actor").AddComponent<Engine::Animator>();
    animator.SetController(controller);
    // Each load error was logged once, which gives found.size(); the other three come from
    // SetController.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), found.size() + 3)
        << "unknown default state, transition target and parameter";
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("idle")) << "the first state stands in for a missing default";
    // The only transition out of idle names a missing state, so an evaluation has nowhere to go
    // and stays.
    animator.Evaluate(0.1f);
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("idle"));
}

}  // namespace
}  // namespace AnimTest
