// Briefing: the window that opens a level — its title, goals and the developer's time; closing it starts the level.
#pragma once

#include <functional>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"
#include "framework/core/owned_callback_list.h"
#include "framework/economy/resource.h"
#include "game/level_ui/briefing_dev_time.h"
#include "game/level_ui/briefing_goal.h"
#include "game/level_ui/window.h"

namespace Velora {

// The class-wide list of those who want to hear that a briefing was closed (no arguments); entries are held by
// their owners' handles, like every class-wide callback list of the game.
class BriefingCloseCallbacks {
public:
    using Callback = std::function<void()>;

    // Adds `callback` for `owner`, replacing the owner's earlier callback.
    void Add(const Engine::Object& owner, Callback callback);
    void Remove(const Engine::Object& owner);
    void Invoke();

private:
    Tessel::OwnedCallbackList<int> _callbacks;
};

// A Window in every level scene (on an object that stays active; `_window` is what shows and hides).
//
// When it starts it waits kDelaySeconds of real time (game speed and pause do not hold it), then Show():
//   1. goal line i shows win condition i of the running level's configuration; lines beyond the conditions are
//      left as they are (a condition beyond the lines is not shown);
//   2. `title` becomes the localized "level", a blank and the configuration's level number;
//   3. `briefingDevTime` shows the configuration's developer time;
//   4. the window opens, and Shown() is this briefing until it closes.
// Close(), while the briefing is open: adds 1 of `briefingResource` to the level's stock (the level's start
// trigger waits for it), invokes BriefingCloseHandler, closes the window. A second Close (a second click during
// the closing animation) does nothing, so the level hears the briefing close once.
class Briefing : public Window {
    VELORA_CLASS(Briefing, Window)

public:
    static constexpr float kDelaySeconds = 1.5f;
    static constexpr const char* kTitleKey = "level";

    static void DeclareFields(Engine::Fields<Briefing>& f) {
        f.Add("title", &Briefing::title)
            .Add("goals", &Briefing::goals)
            .Add("briefingDevTime", &Briefing::briefingDevTime)
            .Add("briefingResource", &Briefing::briefingResource);
    }
    static void DeclareMethods(Engine::Methods<Briefing>& m) {
        m.Add("Show", &Briefing::Show).Add("Close", &Briefing::Close);
    }

    // Everyone who hears a briefing close.
    static BriefingCloseCallbacks& BriefingCloseHandler();
    // The briefing of the running level while it is open, else null.
    [[nodiscard]] static Briefing* Shown();

    void Start() override;
    void OnDestroy() override;

    void Show() override;
    void Close() override;

    [[nodiscard]] bool IsOpen() const { return Shown() == this; }

    Engine::Ref<Engine::Text> title;
    std::vector<Engine::Ref<BriefingGoal>> goals;
    Engine::Ref<BriefingDevTime> briefingDevTime;
    Engine::Ref<Tessel::Resource> briefingResource;

private:
    Engine::Routine ShowAfterDelay();
    void Fill();
};

}  // namespace Velora
