// LevelTimer: star markers, the draining bar, warnings and lost stars.
#include "game/level_ui/level_timer.h"

#include <algorithm>
#include <string>

#include "engine/object/find.h"
#include "engine/object/transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/event_manager.h"
#include "framework/core/prefabs_cache.h"
#include "framework/level/level.h"
#include "game/level/velora_level_config.h"
#include "game/level_ui/level_end_flow.h"
#include "game/level_ui/ui_sound.h"

namespace Velora {

// Runs the star countdown from one queue, `_levelStars`: its front is the next star to lose, and
// an empty queue means that the timer is idle. Init rebuilds the queue and the markers, Update
// drains the bar and takes stars off the front, and the level-complete event empties what is left.
// `_starMarkers` keeps the placed objects separately, so that a later Init can destroy those
// already lost. `_soundSource` records that the current star has had its warning.
VELORA_REGISTER_CLASS(LevelTimer)

namespace {

constexpr std::int32_t kEasy = 0;
constexpr std::int32_t kNormal = 1;
constexpr std::int32_t kHard = 2;

// (limit − time) / limit: how far along the bar a point in time stands, 0 for a limit that is not positive.
float RemainingFraction(float limit, float time) {
    // Written as a negated test so that a NaN limit is caught along with zero and negative ones.
    // With limit 300, time 120 gives 180 / 300 = 0.6, and time 400 gives 0.
    if (!(limit > 0.0f)) return 0.0f;
    return std::clamp(limit - time, 0.0f, limit) / limit;
}

void HideLabel(const Engine::Ref<Engine::Text>& label) {
    if (label) label->GetGameObject().SetActive(false);
}

}  // namespace

void LevelTimer::Init() {
    gameMode = LevelEndFlow::ActiveGameMode();
    // The warning and the queue belong to the previous run. They are cleared before the early
    // return below, so a switch to easy mode leaves Update nothing to do.
    StopWarning();
    _levelStars.clear();
    const bool menuScene = Engine::SceneManager::GetActiveScene().Name().find("Main") != std::string::npos;
    if (gameMode == kEasy || menuScene) {
        StopListening();
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    for (const Engine::Ref<Engine::Text>* label : {&currentTime, &threeStarTime, &devTime, &twoStarTime, &oneStarTime})
        HideLabel(*label);
    // Has to come before the PlaceStar calls, since it empties the lists they fill.
    ClearStars();
    if (_progressBar) _progressBar->SetFillAmount(1.0f);

    _parentHeight = 0.0f;
    if (Engine::RectTransform* particles = _particles.Get()) {
        if (const Engine::RectTransform* parent = particles->ParentRect()) _parentHeight = parent->Size().y;
        particles->GetTransform().SetLocalPosition({0.0f, _parentHeight / 2.0f, 0.0f});
    }

    const VeloraLevelConfig* config = LevelEndFlow::RunningLevelConfig();
    _threeStarsTime = config != nullptr ? config->ThreeStarsTime() : 0.0f;
    _twoStarsTime = config != nullptr ? config->TwoStarsTime() : 0.0f;
    _oneStarTime = config != nullptr ? config->OneStarTime() : 0.0f;
    _fourStarsTime = config != nullptr ? config->FourStarsTime() : 0.0f;

    if (config != nullptr) {
        // With star times of 120, 200 and 300 in normal mode, the three-star marker stands at 180
        // / 300 = 0.6 and the two-star marker at 100 / 300 = 0.33. In hard mode the single marker
        // stands at 0, where the bar runs out.
        _threeStarsNormalized = gameMode == kHard ? 0.0f : RemainingFraction(_oneStarTime, _threeStarsTime);
        _twoStarsNormalized = RemainingFraction(_oneStarTime, _twoStarsTime);
        // The order of placing is the order of losing, because stars leave from the front of the
        // queue.
        PlaceStar(_threeStarsNormalized);
        if (gameMode == kNormal) {
            PlaceStar(_twoStarsNormalized);
            // The hidden marker still counts: it brings the queue to three entries, the number
            // StarTime needs to return the three-star time first.
            if (Engine::GameObject* last = PlaceStar(0.0f)) last->SetActive(false);
        }
    }

    // Init can run again on a difficulty change, so the flag keeps the handler from being
    // registered twice.
    if (!_listening) {
        if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
            hub->AddEventListener<Tessel::LevelEvent>(this, &LevelTimer::OnLevelEvent);
            _listening = true;
        }
    }
}

Engine::GameObject* LevelTimer::PlaceStar(float height) {
    Tessel::CachablePrefab* prefab = _starPrefab.Get();
    Engine::UiImage* bar = _progressBar.Get();
    Tessel::PrefabsCache* cache = Tessel::PrefabsCache::Instance();
    // When no marker can be made nothing is queued, so a timer without a prefab, bar or cache
    // stays idle.
    if (prefab == nullptr || bar == nullptr || cache == nullptr) return nullptr;
    Engine::GameObject* star = cache->GetCachedInstanceForPrefab(prefab, &bar->GetGameObject());
    if (star == nullptr) return nullptr;
    _starMarkers.emplace_back(star);
    // An entry is queued even if the marker has no animator, because the queue's length decides
    // which star time applies.
    _levelStars.emplace_back(star->GetComponentInChildren<Engine::Animator>(true));
    const Engine::RectTransform* barRect = bar->GetRectTransform();
    const float barHeight = barRect != nullptr ? barRect->Size().y : 0.0f;
    if (auto* rect = star->GetComponent<Engine::RectTransform>()) rect->SetPivot({0.0f, 0.5f});
    // `height` is a fraction: 0.6 on a bar 400 high puts the marker at y = 240 in the bar's space.
    star->GetTransform().SetLocalPosition({0.0f, height * barHeight, 0.0f});
    return star;
}

void LevelTimer::ClearStars() {
    for (const Engine::Ref<Engine::GameObject>& marker : _starMarkers) {
        if (marker) Engine::Destroy(*marker.Get());
    }
    _starMarkers.clear();
    _levelStars.clear();
}

float LevelTimer::BarLimit() const { return gameMode == kHard ? _fourStarsTime : _oneStarTime; }

std::optional<float> LevelTimer::StarTime(std::size_t starsLeft) const {
    switch (starsLeft) {
        case 1:
            return _oneStarTime;
        case 2:
            return _twoStarsTime;
        case 3:
            return _threeStarsTime;
        default:
            return std::nullopt;
    }
}

void LevelTimer::Update() {
    if (_levelStars.empty()) return;
    const Tessel::Level* level = Tessel::Level::Instance();
    if (level == nullptr) return;
    const float t = level->CurrentLevelTime();

    const float remaining = RemainingFraction(BarLimit(), t);
    if (_progressBar) _progressBar->SetFillAmount(remaining);
    if (_particles) {
        _particles->GetTransform().SetLocalPosition(
            {0.0f, (1.0f - remaining) * _parentHeight - _parentHeight / 2.0f, 0.0f});
    }

    const std::optional<float> starTime = StarTime(_levelStars.size());
    // The handle stays set after the sound has ended, so a star is warned about once; losing the
    // star clears it for the next. In normal mode, stars at 180 and 200 are less than 30 seconds
    // apart, so the second warning starts on the frame after the first loss.
    if (!_soundSource && starTime && t > *starTime - kWarningSeconds) {
        _soundSource = PlayUiSound(&_timeIsUpSound);
        if (_muted) _soundSource->SetMute(true);
    }

    if (gameMode != kHard) {
        // At most one star goes per frame. If time jumps past two star times, the second star
        // follows on the next frame.
        if (starTime && t > *starTime) LoseNextStar();
    } else if (_levelStars.size() == 1 && t > _fourStarsTime) {
        // The star leaves the queue before the event is sent, so the event goes out once and its
        // handlers already see no stars left.
        LoseNextStar();
        if (Tessel::EventManager* hub = Tessel::EventManager::Instance())
            hub->DispatchEvent(Tessel::LevelEvent(Tessel::LevelEventType::LevelTimeOver));
    }
}

void LevelTimer::LoseNextStar() {
    StopWarning();
    // Copied before the pop, which destroys the queue's own entry. Callers must make sure that the
    // queue is not empty.
    Engine::Ref<Engine::Animator> star = _levelStars.front();
    _levelStars.pop_front();
    if (star) star->Play("Disappear");
    PlayUiSound(&_starOffSound);
}

void LevelTimer::StopWarning() {
    if (_soundSource) _soundSource->Stop();
    // Clearing the handle is what allows Update to play a warning again.
    _soundSource.reset();
}

void LevelTimer::Mute() {
    // Init does not touch this flag, so a difficulty change while muted leaves the timer muted.
    _muted = true;
    if (_soundSource) _soundSource->SetMute(true);
}

void LevelTimer::UnMute() {
    _muted = false;
    if (_soundSource) _soundSource->SetMute(false);
}

void LevelTimer::OnLevelEvent(const Tessel::LevelEvent& levelEvent) {
    if (levelEvent.EventSubtype() != Tessel::LevelEventType::LevelComplete) return;
    StopListening();
    StopWarning();
    // Spent: the result is decided, the bar stays where it stopped.
    _levelStars.clear();
}

void LevelTimer::StopListening() {
    // Init, the level-complete handler and OnDestroy can all come here, so a repeated call has to
    // do nothing.
    if (!_listening) return;
    _listening = false;
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance())
        hub->RemoveEventListener<Tessel::LevelEvent>(this, &LevelTimer::OnLevelEvent);
}

void LevelTimer::OnDestroy() {
    SceneSingleton<LevelTimer>::OnDestroy();
    StopListening();
    StopWarning();
}

}  // namespace Velora
