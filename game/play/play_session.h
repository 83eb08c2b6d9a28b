// PlaySession: one headless play of a level scene — the runtime, the content, fixed 1/60 s frames, lookups.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioSystem;
class ContentDatabase;
class HeadlessDriver;
class NullRenderBackend;
class RenderSystem;
class Runtime;
}  // namespace Engine

namespace Tessel {
class LevelObject;
class Resource;
class Task;
}  // namespace Tessel

namespace Velora {

class VeloraLevel;

// Everything one headless play needs, made in the constructor and torn down in the destructor (the runtime
// shut down first, so every destroy hook runs). Nothing is drawn (a null drawing backend) and no sound is
// played (the null audio backend). The game's random generator is seeded with the session's seed before the
// scene loads, so the same seed and the same orders at the same frames give the same play.
//
// The level result needs an active profile: the session adopts a fresh in-memory game profile whose profile
// folder is a temporary folder of its own, removed with the session, so no player's profile is read or
// written.
//
// Sessions use the process-wide engine state (the current runtime, the content database): one at a time.
class PlaySession {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    struct Options {
        std::filesystem::path contentFolder;
        std::string levelScene;
        std::uint64_t seed = 1;
        // With a null drawing backend and the render system, so that what drawing drives (particle
        // emitters, the interface's layout, sprite pictures) runs too. Off, nothing is drawn or
        // rasterised (level logic never reads a picture), and the interface takes no pointer events.
        bool withRenderSystem = false;
        // A level briefing is closed as a player would close it (Briefing::Close) right after the frame that
        // showed it, so plays, scripts and the autoplayer start the level without a click. Off, the briefing
        // waits like the level does (pointer scenarios press its button).
        bool closeBriefing = true;
        // Non-empty: Load opens this scene instead of `levelScene` (the start scene of a whole run, menus first)
        // and needs no level in it.
        std::string startScene{};
        // Non-empty: the game's own profile start-up in this folder (VeloraPlayerProfile::Initialize: the lock,
        // the profile manager reading and writing the files there) instead of the adopted in-memory profile. The
        // folder is the caller's and stays; the lock is released with the session.
        std::filesystem::path profileFolder{};
    };

    explicit PlaySession(Options options);
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;
    ~PlaySession();

    // Loads the content and the level scene (or the start scene) and runs its first frame. False, with the reason
    // in Error(), when the content folder cannot be loaded, the scene does not load or (a level scene) holds no
    // game level.
    bool Load();
    // Runs frames until the level has started (at most `maxGameSeconds` of game time); false on the limit.
    bool RunUntilStarted(double maxGameSeconds);
    // Runs one frame (then closes a briefing it showed, with `closeBriefing`).
    void Step();
    // Opens a window of `width` × `height` pixels on the session's runtime, draws the level as it is now
    // (two frames of 1/60 s) and writes the picture to `path` (PNG). False, with `error` set, without a display.
    bool SaveScreenshot(const std::string& path, int width, int height, std::string& error);

    [[nodiscard]] const std::string& Error() const { return _error; }
    [[nodiscard]] const Options& GetOptions() const { return _options; }
    [[nodiscard]] Engine::ContentDatabase& Content() { return *_content; }

    // The running level (null before Load or once it is gone).
    [[nodiscard]] VeloraLevel* Level() const;
    [[nodiscard]] bool LevelStarted() const;
    [[nodiscard]] bool LevelComplete() const;
    [[nodiscard]] double LevelTime() const;
    // The scaled game clock and the frame count of the runtime.
    [[nodiscard]] static double GameSeconds();
    [[nodiscard]] static std::int64_t FrameCount();

    // ---- Lookups ----
    struct Lookup {
        Tessel::LevelObject* levelObject = nullptr;
        // Several level objects have the name (and it has no "[k]").
        bool ambiguous = false;
        // Why nothing was found.
        std::string error;
    };
    // The level object named `name` among the level's enabled level objects; "Name[k]" names the k-th (from 1,
    // in registration order) of several that share "Name". A shared name without "[k]" finds nothing and the
    // error lists how to name each.
    [[nodiscard]] Lookup FindLevelObject(std::string_view name) const;
    // A name for `levelObject` that FindLevelObject resolves back to it (its own name, or "Name[k]").
    [[nodiscard]] std::string ScriptName(const Tessel::LevelObject& levelObject) const;
    // The task and resource assets of the content with that asset name (null when there is none).
    [[nodiscard]] Tessel::Task* FindTask(std::string_view name) const;
    [[nodiscard]] Tessel::Resource* FindResource(std::string_view name) const;

private:
    void MakeProfileFolder();
    void CloseShownBriefing() const;

    Options _options;
    std::string _error;
    std::filesystem::path _profileFolder;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<Engine::AudioSystem> _audio;
    std::unique_ptr<Engine::ContentDatabase> _content;
    std::unique_ptr<Engine::NullRenderBackend> _renderBackend;
    std::unique_ptr<Engine::RenderSystem> _renderSystem;
    std::unique_ptr<Engine::HeadlessDriver> _driver;
};

}  // namespace Velora
