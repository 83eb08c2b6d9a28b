// A runtime over the small authored scripting content (tests/game/mechanics/scenario) with the game's level,
// an in-memory profile, lookups by object name and a record of state changes with the game clock.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/headless/headless_driver.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/platform/platform_info.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"
#include "framework/economy/resource.h"
#include "framework/level/level.h"
#include "framework/levelobject/level_object.h"
#include "framework/profile/profile_manager.h"
#include "game/profile/velora_player_profile.h"

#include "support/content_sources.h"
#include "support/source_path.h"

namespace ScriptingTest {

// Records "<object>=<state>@<game seconds since the recorder was made, to 0.1 s>" for every StateChanged.
class StateJournal : public Tessel::ListenerOwner {
public:
    // Times count from here, so two journals made at different moments in one test each have their
    // own zero.
    StateJournal() : _start(Engine::Time::CurrentTime()) {
        Tessel::EventManager::Instance()->AddEventListener<Tessel::LevelObjectEvent>(this, &StateJournal::OnEvent);
    }
    // Asks for the installed hub instead of Instance(), since a journal may be destroyed when no
    // hub is left; then there is nothing to unregister from.
    ~StateJournal() {
        if (auto* hub = Tessel::EventManager::InstalledInstance()) {
            hub->RemoveEventListener<Tessel::LevelObjectEvent>(this, &StateJournal::OnEvent);
        }
    }
    // The hub is given this object's address, so a copy would never be registered itself.
    StateJournal(const StateJournal&) = delete;
    StateJournal& operator=(const StateJournal&) = delete;

    // The lines of one object, in order.
    [[nodiscard]] std::vector<std::string> Of(const std::string& object) const {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            // The "=" belongs to the match: without it, asking for "Clue 1" would also return the
            // lines of an object called "Clue 10". Searching back from position 0 accepts a match
            // only at the start of the line.
            if (line.rfind(object + "=", 0) == 0) out.push_back(line);
        }
        return out;
    }

    std::vector<std::string> lines;

private:
    // The state name is read from the object when the event arrives, not from the event. The time
    // is rounded to one decimal, so a change 2.68 s after the start is written as "@2.7".
    void OnEvent(const Tessel::LevelObjectEvent& e) {
        if (e.EventSubtype() != Tessel::LevelObjectEventType::StateChanged || !e.Target()) return;
        std::ostringstream time;
        time.setf(std::ios::fixed);
        time.precision(1);
        time << Engine::Time::CurrentTime() - _start;
        lines.push_back(e.Target()->GetGameObject().Name() + "=" + e.Target()->CurrentStateName() + "@" + time.str());
    }
    double _start;
};

class ScriptingFixture : public ::testing::Test {
protected:
    ScriptingFixture() { Engine::PlatformInfo::SetRunning(true); }

    // A derived fixture calls this before LoadScene: the scenes come from the content loaded here,
    // and the profile has to be in place before a level runs.
    void SetUp() override {
        // Without VELORA_HOME the profile path falls back to scripting_test under the working
        // directory.
        const char* home = std::getenv("VELORA_HOME");
        Tessel::ProfileManager::SetProfilesPath(std::filesystem::path(home != nullptr ? home : ".") / "scripting_test");
        Tessel::ProfileManager::Instance()->AdoptActiveProfile(std::make_unique<Velora::VeloraPlayerProfile>());
        // The content folder is found from the place of this header, so "scenario" has to stay
        // beside it.
        const std::filesystem::path folder = TestSupport::SourcePath(__FILE__).parent_path() / "scenario";
        ASSERT_TRUE(database.Load(folder)) << ::testing::PrintToString(TestSupport::ProblemTexts(database.Problems()));
    }

    // Loads `scene` and runs its first frame (the level objects announce their first states at its end).
    void LoadScene(const std::string& scene) {
        Engine::SceneManager::LoadScene(scene);
        driver.RunFrames(1);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_NE(Tessel::Level::Instance(), nullptr) << scene;
    }

    // The first object of that name, active or not, or null.
    static Engine::GameObject* Find(const std::string& name) {
        Engine::GameObject* found = nullptr;
        // The callback returns false to end the search, so the first match is kept and later
        // objects of the same name are not visited.
        Engine::ForEachGameObject(
            [&](Engine::GameObject& object) {
                if (object.Name() == name) found = &object;
                return found == nullptr;
            },
            true);
        return found;
    }
    // For names that must exist in the loaded scene. Where an object may have been destroyed, use
    // Find or StateOf, which cope with its absence.
    static Engine::GameObject& Get(const std::string& name) {
        Engine::GameObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Every object of that name, active or not, in search order.
    static std::vector<Engine::GameObject*> FindAll(const std::string& name) {
        std::vector<Engine::GameObject*> found;
        Engine::ForEachGameObject(
            [&](Engine::GameObject& object) {
                if (object.Name() == name) found.push_back(&object);
                return true;
            },
            true);
        return found;
    }
    // The object must carry a LevelObject; StateOf is the lookup that tolerates one without.
    static Tessel::LevelObject& Object(const std::string& name) {
        return *Get(name).GetComponent<Tessel::LevelObject>();
    }
    // The bracketed results keep a missing object and a missing component apart from real states,
    // so a condition polled by RunUntil can compare the result without checking first.
    static std::string StateOf(const std::string& name) {
        Engine::GameObject* object = Find(name);
        if (object == nullptr) return "(gone)";
        const auto* levelObject = object->GetComponent<Tessel::LevelObject>();
        return levelObject != nullptr ? levelObject->CurrentStateName() : "(none)";
    }
    template <class T>
    T& Asset(const std::string& path) {
        T* asset = database.AssetAt<T>(path);
        EXPECT_NE(asset, nullptr) << path;
        return *asset;
    }
    // Reads the running level, so a scene must be loaded first.
    float Stock(const std::string& kind) {
        return Tessel::Level::Instance()->GetResourceCount(&Asset<Tessel::Resource>(kind));
    }

    // The order of these members matters: the database and the driver are built on the runtime,
    // and are destroyed before it because members go in reverse order.
    Engine::Runtime runtime;
    Engine::ContentDatabase database{runtime};
    // One frame is 0.1 s, the same grain as the journal's times: 19 frames end just short of a 2 s
    // wait and 21 just past it.
    Engine::HeadlessDriver driver{runtime, 0.1f};
};

}  // namespace ScriptingTest
