// PlaySession: making and tearing down a headless play, frame stepping and the name lookups of scripts.
#include "game/play/play_session.h"

#include <charconv>
#include <system_error>
#include <utility>

#include <stdlib.h>

#include "engine/audio/audio_system.h"
#include "engine/content/content_database.h"
#include "engine/headless/headless_driver.h"
#include "engine/object/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_info.h"
#include "engine/random/random.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/window/window.h"
#include "framework/economy/resource.h"
#include "framework/economy/task.h"
#include "framework/levelobject/level_object.h"
#include "framework/profile/profile_manager.h"
#include "game/level/level_orders.h"
#include "game/level/velora_level.h"
#include "game/level_ui/briefing.h"
#include "game/profile/velora_player_profile.h"

namespace Velora {

// Owns the engine side of one headless play, moves it forward in fixed frames and resolves the
// names that scripts use. The constructor sets the process-wide switches, then makes the runtime,
// then the parts that take a reference to it; Load must succeed before the stepping and level
// queries have a level to work on. Level state is not cached: each query asks again for the
// installed level, so it copes with a scene change between frames. The name lookups scan that same
// level, while tasks and resources come from the content.
PlaySession::PlaySession(Options options) : _options(std::move(options)) {
    Engine::Application::SetHeadless(true);
    Engine::PlatformInfo::SetRunning(true);
    _runtime = std::make_unique<Engine::Runtime>();
    _audio = std::make_unique<Engine::AudioSystem>(*_runtime);
    _content = std::make_unique<Engine::ContentDatabase>(*_runtime);
    if (_options.withRenderSystem) {
        _renderBackend = std::make_unique<Engine::NullRenderBackend>();
        _renderSystem = std::make_unique<Engine::RenderSystem>(*_runtime, *_renderBackend);
    }
    _driver = std::make_unique<Engine::HeadlessDriver>(*_runtime, kFrameSeconds);
    // Seeding follows the engine objects, so whatever their construction might draw from the
    // generator cannot shift the play's sequence.
    Engine::Random::InitState(_options.seed);
    MakeProfileFolder();
}

PlaySession::~PlaySession() {
    _runtime->Shutdown();
    // The parts go in reverse order of construction: the render system before the backend it
    // refers to, the runtime last. They are reset by hand, not left to the members' own
    // destruction, so that the engine is gone before the lock is released and the folder deleted.
    _driver.reset();
    _renderSystem.reset();
    _renderBackend.reset();
    _content.reset();
    _audio.reset();
    _runtime.reset();
    // Scenes that start the profile (the map, the menu) take the single-instance lock in the session's folder.
    Tessel::ProfileManager::ReleaseInstanceLock();
    VeloraPlayerProfile::SetProfileFolderOverride({});
    // Only a folder made by mkdtemp is ever stored in _profileFolder, so a caller's profile folder
    // is not deleted here. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    if (!_profileFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_profileFolder, ignored);
    }
}

void PlaySession::MakeProfileFolder() {
    // With a caller's folder only the override is set: no profile is adopted and _profileFolder
    // stays empty.
    if (!_options.profileFolder.empty()) {
        VeloraPlayerProfile::SetProfileFolderOverride(_options.profileFolder);
        return;
    }
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "velora-play-XXXXXX").string();
    // mkdtemp writes the folder's final name over the six X characters, so the string must be
    // mutable and afterwards holds the real path, such as "/tmp/velora-play-a1B2c3".
    if (::mkdtemp(pattern.data()) != nullptr) _profileFolder = pattern;
    // Without a folder of its own the profile is still adopted; its final save then fails quietly into a
    // folder that cannot be made, and nothing else is touched.
    Tessel::ProfileManager::SetProfilesPath(_profileFolder.empty() ? std::filesystem::path()
                                                                   : _profileFolder / "profiles");
    // A scene that starts the profile itself (the map, the menu) then stays inside the session's folder too, so
    // sessions never share the player's profile folder or its single-instance lock.
    if (!_profileFolder.empty()) VeloraPlayerProfile::SetProfileFolderOverride(_profileFolder / "profiles");
    if (Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance()) {
        manager->AdoptActiveProfile(std::make_unique<VeloraPlayerProfile>());
    }
}

bool PlaySession::Load() {
    if (!_content->Load(_options.contentFolder)) {
        _error = "The content folder could not be loaded: " + _options.contentFolder.string();
        return false;
    }
    const std::string& scene = _options.startScene.empty() ? _options.levelScene : _options.startScene;
    Engine::SceneManager::LoadScene(scene);
    // This frame goes straight to the driver, not through Step, so a briefing shown in it stays
    // open until the first Step.
    _driver->RunFrames(1);
    // Success is judged by the active scene's name after a frame has run, since LoadScene's call
    // here yields no result to test.
    if (Engine::SceneManager::ActiveSceneName() != scene) {
        _error = "The scene \"" + scene + "\" did not load";
        return false;
    }
    // A start scene returns before the level check and before LevelOrders is created, because a
    // menu scene need not hold a level.
    if (!_options.startScene.empty()) {
        if (!_options.withRenderSystem) Engine::EventSystem::Current().SetSendsEvents(false);
        return true;
    }
    if (Level() == nullptr) {
        _error = "The scene \"" + _options.levelScene + "\" holds no VeloraLevel";
        return false;
    }
    // Made now rather than at the first order, so that every play of the scene has the same objects at the
    // same frames whenever its first order comes.
    (void)LevelOrders::Instance();
    // A play that draws nothing has no pointer: the interface is not hit-tested every frame for one. Plays
    // with the drawing system (pictures, pointer scenarios) keep the interface's pointer events.
    if (!_options.withRenderSystem) Engine::EventSystem::Current().SetSendsEvents(false);
    return true;
}

bool PlaySession::RunUntilStarted(double maxGameSeconds) {
    // The limit counts from the current clock: called at 2 s with 600, it ends at 602 s. The
    // started test comes first, so a level that is already running returns true without a frame,
    // and a level that disappears ends the wait early.
    const double limit = GameSeconds() + maxGameSeconds;
    while (!LevelStarted()) {
        if (Level() == nullptr || GameSeconds() >= limit) return false;
        Step();
    }
    return true;
}

void PlaySession::Step() {
    _driver->RunFrames(1);
    CloseShownBriefing();
}

void PlaySession::CloseShownBriefing() const {
    if (!_options.closeBriefing) return;
    if (Briefing* briefing = Briefing::Shown()) briefing->Close();
}

// The cast gives null both when no level is installed and when the installed one is of another
// type, so callers have a single case to test.
VeloraLevel* PlaySession::Level() const { return dynamic_cast<VeloraLevel*>(Tessel::Level::InstalledInstance()); }

bool PlaySession::LevelStarted() const {
    const VeloraLevel* level = Level();
    return level != nullptr && level->Started();
}

bool PlaySession::LevelComplete() const {
    const VeloraLevel* level = Level();
    return level != nullptr && level->Complete();
}

double PlaySession::LevelTime() const {
    const VeloraLevel* level = Level();
    // 0.0 also stands for "no level"; a caller that must tell the two apart has to ask Level().
    return level != nullptr ? static_cast<double>(level->CurrentLevelTime()) : 0.0;
}

double PlaySession::GameSeconds() { return Engine::Time::CurrentTime(); }

std::int64_t PlaySession::FrameCount() { return Engine::Time::FrameCount(); }

namespace {

// "Name[k]" → ("Name", k); k = 0 when the name has no such suffix.
std::pair<std::string_view, std::size_t> SplitIndex(std::string_view name) {
    // The shortest indexed name is four characters, as in "A[1]".
    if (name.size() < 4 || name.back() != ']') return {name, 0};
    const std::size_t open = name.rfind('[');
    // Rejects an empty base name and empty brackets. For "Ab[]" open is 2 and 4 > 3, so it is
    // refused; for "A[1]" open is 1 and 3 > 3 is false, so it passes.
    if (open == std::string_view::npos || open == 0 || open + 2 > name.size() - 1) return {name, 0};
    const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The digits must be consumed to the end, so "Mill[1a]", "Mill[0]" and a number too large for
    // size_t all come back as the whole name with index 0, which FindLevelObject treats as a plain
    // name.
    if (error != std::errc() || end != digits.data() + digits.size() || index == 0) return {name, 0};
    return {name.substr(0, open), index};
}

std::vector<Tessel::LevelObject*> NamedLevelObjects(std::string_view name) {
    std::vector<Tessel::LevelObject*> named;
    const Tessel::Level* level = Tessel::Level::InstalledInstance();
    if (level == nullptr) return named;
    // The level's order is kept, and the "[k]" numbers of FindLevelObject and ScriptName both rest
    // on it.
    for (Tessel::LevelObject* levelObject : level->LevelObjects()) {
        if (levelObject->GetGameObject().Name() == name) named.push_back(levelObject);
    }
    return named;
}

}  // namespace

PlaySession::Lookup PlaySession::FindLevelObject(std::string_view name) const {
    Lookup lookup;
    // The full name is tried before any suffix is split off, so an object really called "Mill[1]"
    // is found under that name.
    const std::vector<Tessel::LevelObject*> exact = NamedLevelObjects(name);
    if (exact.size() == 1) {
        lookup.levelObject = exact.front();
        return lookup;
    }
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (exact.size() > 1) {
        lookup.ambiguous = true;
        lookup.error = std::to_string(exact.size()) + " level objects are named " + quoted + ": name one as \"" +
                       std::string(name) + "[1]\" … \"" + std::string(name) + "[" + std::to_string(exact.size()) +
                       "]\" (in the order the level registered them)";
        return lookup;
    }
    const auto [base, index] = SplitIndex(name);
    if (index > 0) {
        const std::vector<Tessel::LevelObject*> shared = NamedLevelObjects(base);
        // The index counts from 1: with two objects named "Mill", "Mill[2]" gives shared[1] and
        // "Mill[3]" falls through to the error. "Mill[1]" also works when only one object has the
        // name.
        if (index <= shared.size()) {
            lookup.levelObject = shared[index - 1];
            return lookup;
        }
        lookup.error = "no level object " + quoted + ": " + std::to_string(shared.size()) +
                       " level objects are named \"" + std::string(base) + "\"";
        return lookup;
    }
    lookup.error = "no level object named " + quoted;
    return lookup;
}

std::string PlaySession::ScriptName(const Tessel::LevelObject& levelObject) const {
    const std::string& name = levelObject.GetGameObject().Name();
    const std::vector<Tessel::LevelObject*> shared = NamedLevelObjects(name);
    if (shared.size() <= 1) return name;
    // Identity is compared by address, as the names are equal. The number is the object's place in
    // the list at this moment, so it can go stale when the list changes. An object not in the list
    // gets its bare name.
    for (std::size_t i = 0; i < shared.size(); ++i) {
        if (shared[i] == &levelObject) return name + "[" + std::to_string(i + 1) + "]";
    }
    return name;
}

Tessel::Task* PlaySession::FindTask(std::string_view name) const { return _content->FindAsset<Tessel::Task>(name); }

Tessel::Resource* PlaySession::FindResource(std::string_view name) const {
    return _content->FindAsset<Tessel::Resource>(name);
}

bool PlaySession::SaveScreenshot(const std::string& path, int width, int height, std::string& error) {
    Engine::Window window(*_runtime);
    Engine::Window::Options options;
    options.width = width;
    options.height = height;
    if (!window.Open(options, error)) return false;
    for (int frame = 0; frame < 2; ++frame) {
        (void)window.PumpEvents();
        // These frames bypass Step, so an open briefing is not closed and appears in the picture.
        _runtime->Frame(kFrameSeconds);
    }
    // The result is kept so that Present still runs after a failed save.
    const bool saved = window.SaveScreenshot(path, error);
    window.Present();
    return saved;
}

}  // namespace Velora
