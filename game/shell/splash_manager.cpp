// SplashManager: the splash scene's start-up work, its picture sequence and the skip on click.
#include "game/shell/splash_manager.h"

#include <span>
#include <utility>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/platform/file_request.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/cheats.h"
#include "framework/core/scene_switcher.h"
#include "framework/localization/localization_key.h"
#include "framework/localization/localization_manager.h"
#include "framework/profile/profile_manager.h"
#include "game/profile/velora_player_profile.h"
#include "game/shell/screensize_manager.h"
#include "game/shell/splash_config.h"

namespace Velora {

// Runs the splash scene: profile and language start-up, then a queue of pictures, then the main
// scene. Awake starts the localization wait, which runs independently of the pictures; Start fills
// the queue from the configuration and starts SplashSequence. That routine loads what is not yet
// loaded and takes pictures off the front one by one. A click stops it and, after a short fade,
// starts it again on the rest of the queue, so the queue itself is the record of how far the show
// has come.
VELORA_REGISTER_CLASS(SplashManager)

namespace {

// An empty path means that no override is set.
std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

void SavePoint() {
    Tessel::ProfileManager* manager = Tessel::ProfileManager::Instance();
    // Without an active profile there is nothing to save, which is why Awake initializes the
    // profile first.
    if (manager == nullptr || manager->GetActiveProfile<VeloraPlayerProfile>() == nullptr) return;
    manager->SetActiveProfile<VeloraPlayerProfile>(manager->ActiveFileName());
}

}  // namespace

std::filesystem::path SplashManager::SplashFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    return Engine::Paths::InstalledDataFolder() / SplashConfig::kFolderName;
}

void SplashManager::SetSplashFolder(std::filesystem::path folder) { FolderOverride() = std::move(folder); }

bool SplashManager::CheckCheatsMarker(const std::filesystem::path& installedData) {
    const std::filesystem::path marker = installedData / kCheatsMarkerName;
    Engine::Log::Error("CHEATS Path: " + marker.string());
    const bool exists = Engine::Files::Exists(marker);
    if (exists) Tessel::Cheats::SetEnabled(true);
    Engine::Log::Error(std::string("Gile.Exist: ") + (exists ? "True" : "False"));
    return exists;
}

void SplashManager::Awake() {
    _canSkip = true;
    (void)VeloraPlayerProfile::Initialize();
    SavePoint();
    StartRoutine(LocalizationWait());
    (void)CheckCheatsMarker(Engine::Paths::InstalledDataFolder());
}

void SplashManager::Start() {
    // The queue must be filled before the sequence starts, because an empty one leads straight to
    // the main scene.
    ReadConfig();
    _splashCoroutine = StartRoutine(SplashSequence());
}

Engine::Routine SplashManager::LocalizationWait() {
    while (true) {
        (void)Tessel::LocalizationManager::Instance();
        if (Tessel::LocalizationManager::IsInited()) break;
        co_await Engine::WaitForNextFrame{};
    }
    std::string title = Tessel::LocalizationManager::GetString(Tessel::TextKey("application_name_QV"));
    // Logged before the move below empties the string.
    Engine::Log::Error(title);
    ScreensizeManager::SetWindowName(std::move(title));
}

void SplashManager::ReadConfig() {
    const std::filesystem::path file = SplashFolder() / SplashConfig::kFileName;
    if (!Engine::Files::Exists(file)) {
        Engine::Log::Info("No splash configuration at " + file.string() + ": no splash pictures");
        return;
    }
    Engine::FileRequest request = Engine::FileRequest::Read(file, SplashConfig::kMaxBytes);
    // Waits for the read here, unlike the pictures, which are awaited in a routine.
    request.Complete();
    if (request.Failed()) {
        Engine::Log::Error("The splash configuration could not be read: " + request.Error());
        return;
    }
    const Engine::Bytes& bytes = request.Data();
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    SplashConfig::Result config = SplashConfig::Read(text);
    for (const std::string& problem : config.problems) Engine::Log::Error(problem + " (line skipped)");
    for (SplashImage& image : config.images) _splashes.push_back(std::move(image));
}

Engine::Routine SplashManager::LoadPictures() {
    const std::filesystem::path folder = SplashFolder();
    for (std::size_t i = 0; i < _splashes.size();) {
        // A click restarts the sequence and with it this loop; pictures decoded earlier are kept
        // and not read again.
        if (_splashes[i].Image) {
            ++i;
            continue;
        }
        const std::filesystem::path file = folder / _splashes[i].ImageName;
        Engine::Log::Info("Splash picture: " + file.string());
        Engine::FileRequest request = Engine::FileRequest::Read(file);
        co_await request.Wait();
        Engine::Image picture;
        std::string error;
        if (request.Failed()) {
            error = request.Error();
        } else {
            (void)Engine::ImageFile::Decode(std::span<const std::uint8_t>(request.Data()), picture, error);
        }
        // One test covers both a failed read and a failed decode, since either leaves the picture
        // empty.
        if (picture.Empty()) {
            Engine::Log::Error("The splash picture " + file.string() + " could not be read: " + error);
            // The index stays put: after erasing entry 1 of three, the former third entry is at 1.
            // The range check in the loop head also covers erasing the last one.
            _splashes.erase(_splashes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        _splashes[i].Image = Engine::Sprite::CreateFromImage(picture, {0.0f, 0.0f}, 100.0f, _splashes[i].ImageName);
        ++i;
    }
}

void SplashManager::ShowPicture(const SplashImage& picture) {
    // The copy shares ownership of the sprite, so the raw pointer given to the logo stays valid
    // after the sequence's local picture is gone.
    _showing = picture;
    Engine::UiImage* logo = _logo.Get();
    if (logo == nullptr) return;
    logo->SetSprite(picture.Image.get());
    // Undoes the 100 pixels per unit used when the sprite was created: a picture 800 pixels wide
    // is 8 units, and 800 again here.
    Engine::Vec2 size = picture.Image->WorldSize() * 100.0f;
    if (picture.Stretch) {
        if (const auto* own = GetGameObject().GetComponent<Engine::RectTransform>()) {
            const Engine::Rect rect = own->GetRect();
            size = {rect.width, rect.height};
        }
    }
    if (auto* rect = logo->GetGameObject().GetComponent<Engine::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetSizeDelta(size);
    }
    // A fade still running would go on lowering the alpha that the next line sets to 1.
    Engine::Tweens::Kill(*logo);
    logo->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    logo->GetGameObject().SetActive(true);
}

void SplashManager::FadeLogo(float seconds) {
    Engine::UiImage* logo = _logo.Get();
    if (logo == nullptr) return;
    Engine::Tweens::Kill(*logo);
    // The tween's callbacks hold a Ref and test it on each call, because the image may be
    // destroyed before the fade ends.
    const Engine::Ref<Engine::UiImage> image(logo);
    Engine::Tween::To([image] { return image ? image->GetColor().a : 0.0f; },
                      [image](float alpha) {
                          if (!image) return;
                          Engine::Color color = image->GetColor();
                          color.a = alpha;
                          image->SetColor(color);
                      },
                      0.0f, seconds)
        .SetTarget(*logo);
}

Engine::Routine SplashManager::SplashSequence() {
    co_await LoadPictures();
    while (!_splashes.empty()) {
        SplashImage next = std::move(_splashes.front());
        // Removed before it is shown, so a click during its display carries on with the next
        // picture instead of repeating this one.
        _splashes.pop_front();
        ShowPicture(next);
        co_await Engine::WaitForSecondsRealtime(next.Duration);
        FadeLogo(kFadeSeconds);
        // Counted from the start of the fade: 0.5 s of fading, then about 0.5 s with nothing
        // visible. A picture with Duration 2 takes about 3 s in all.
        co_await Engine::WaitForSecondsRealtime(kGapSeconds);
    }
    Tessel::SceneSwitcher::SwitchScene(MAIN_SCENE);
}

void SplashManager::ClickSplash() {
    if (!_canSkip) return;
    // Cleared until Skip has restarted the sequence, so that two clicks cannot start two sequences
    // over one queue.
    _canSkip = false;
    StopRoutine(_splashCoroutine);
    StartRoutine(Skip());
}

Engine::Routine SplashManager::Skip() {
    FadeLogo(kSkipFadeSeconds);
    co_await Engine::WaitForSecondsRealtime(kSkipFadeSeconds);
    // The new handle replaces the stopped one, so the next click stops the sequence that is
    // actually running. Clicks are accepted again only after that.
    _splashCoroutine = StartRoutine(SplashSequence());
    _canSkip = true;
}

}  // namespace Velora
