// LevelTimer: the star bar — drains with level time, drops a star at each star time, warns, ends hard levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/core/cachable_prefab.h"
#include "framework/core/scene_singleton.h"
#include "framework/level/level_event.h"
#include "framework/levelobject/audio_data.h"
#include "game/level_ui/ui_sound.h"

namespace Velora {

class VeloraLevelConfig;

// A scene singleton of the level interface. Star times are the configuration's, in seconds of level time; the
// active profile's difficulty picks the rules: 0 (easy) no timer, 1 (normal) three stars at the three-, two-
// and one-star times, 2 (hard) one star that lasts to the four-star time (three-star time − 10).
//
// Init (when installed, and again from OnDifficultyChange): in easy mode, or in a scene whose name contains
// "Main", the timer's object is deactivated. Otherwise it is activated, the five time labels are hidden, the
// markers of an earlier Init are destroyed, the bar is full, and star markers come from the template cache as
// children of the bar (pivot (0, 0.5)) at the height where the bar stands at each star time: normal mode queues
// the three-star, the two-star and a hidden one-star marker at the bottom; hard mode one marker at the bottom.
//
// Each frame while stars are queued, with t the level time and L the four-star time (hard) or the one-star
// time (otherwise): the bar's fill is the remaining fraction r = clamp(L − t, 0, L) / L (0 when L is not
// positive, so a broken configuration shows an empty bar, never NaN); the particles ride the edge; when no
// warning was played for the next star, the warning plays once t passes that star's time − 30 s; when t passes
// the next star's time (normal) or the four-star time (hard), the warning stops, the star plays "Disappear"
// and the star-off sound plays; on hard the level then hears LevelTimeOver. After the last star, or once the
// level is complete, the timer does nothing more.
class LevelTimer : public Tessel::SceneSingleton<LevelTimer> {
    VELORA_CLASS(LevelTimer, Tessel::SceneSingleton<LevelTimer>)

public:
    static constexpr float kWarningSeconds = 30.0f;

    static void DeclareFields(Engine::Fields<LevelTimer>& f) {
        f.Add("_progressBar", &LevelTimer::_progressBar)
            .Add("_particles", &LevelTimer::_particles)
            .Add("_starPrefab", &LevelTimer::_starPrefab)
            .Add("_timeIsUpSound", &LevelTimer::_timeIsUpSound)
            .Add("_starOffSound", &LevelTimer::_starOffSound)
            .Add("currentTime", &LevelTimer::currentTime)
            .Add("threeStarTime", &LevelTimer::threeStarTime)
            .Add("devTime", &LevelTimer::devTime)
            .Add("twoStarTime", &LevelTimer::twoStarTime)
            .Add("oneStarTime", &LevelTimer::oneStarTime);
    }

    void Init() override;
    // The difficulty was changed (from the map's level window): starts over with the new rules.
    void OnDifficultyChange() { Init(); }
    void Update() override;
    void OnDestroy() override;

    // Silences the warning (the pause menu is open); a warning that starts while muted starts muted.
    void Mute();
    void UnMute();

    // ---- State (tests, the debug inspector) ----
    [[nodiscard]] std::int32_t GameMode() const { return gameMode; }
    [[nodiscard]] std::size_t StarsLeft() const { return _levelStars.size(); }
    // The star markers still to lose, the next one first (entries of destroyed markers read empty).
    [[nodiscard]] const std::deque<Engine::Ref<Engine::Animator>>& LevelStars() const { return _levelStars; }
    // Every marker this Init placed, lost ones included, in placing order.
    [[nodiscard]] const std::vector<Engine::Ref<Engine::GameObject>>& StarMarkers() const { return _starMarkers; }
    [[nodiscard]] float ThreeStarsNormalized() const { return _threeStarsNormalized; }
    [[nodiscard]] float TwoStarsNormalized() const { return _twoStarsNormalized; }
    // Whether the warning for the next star has been played (it may have ended since).
    [[nodiscard]] bool WarningStarted() const { return _soundSource.has_value(); }
    [[nodiscard]] const std::optional<UiSoundHandle>& WarningSound() const { return _soundSource; }
    [[nodiscard]] bool IsMuted() const { return _muted; }

    // For interfaces made in code (tests); authored timers take these from the file.
    void SetProgressBar(Engine::UiImage* bar) { _progressBar = bar; }
    void SetParticles(Engine::RectTransform* particles) { _particles = particles; }
    void SetStarPrefab(Tessel::CachablePrefab* prefab) { _starPrefab = prefab; }
    Tessel::AudioData& TimeIsUpSound() { return _timeIsUpSound; }
    Tessel::AudioData& StarOffSound() { return _starOffSound; }

private:
    void OnLevelEvent(const Tessel::LevelEvent& levelEvent);
    void StopListening();
    void StopWarning();
    void LoseNextStar();
    void ClearStars();
    // A marker from the cache under the bar at `height` (fraction of the bar), queued; null when none came.
    Engine::GameObject* PlaceStar(float height);
    // The time of the star lost when `starsLeft` stars remain (1: one-star, 2: two-star, 3: three-star time);
    // nothing for other counts.
    [[nodiscard]] std::optional<float> StarTime(std::size_t starsLeft) const;
    // The limit of the whole bar: the four-star time on hard, else the one-star time.
    [[nodiscard]] float BarLimit() const;

    Engine::Ref<Engine::UiImage> _progressBar;
    Engine::Ref<Engine::RectTransform> _particles;
    Engine::Ref<Tessel::CachablePrefab> _starPrefab;
    Tessel::AudioData _timeIsUpSound;
    Tessel::AudioData _starOffSound;
    Engine::Ref<Engine::Text> currentTime;
    Engine::Ref<Engine::Text> threeStarTime;
    Engine::Ref<Engine::Text> devTime;
    Engine::Ref<Engine::Text> twoStarTime;
    Engine::Ref<Engine::Text> oneStarTime;

    // Engaged once the warning for the next star was played.
    std::optional<UiSoundHandle> _soundSource;
    float _parentHeight = 0.0f;
    float _threeStarsNormalized = 0.0f;
    float _twoStarsNormalized = 0.0f;
    std::deque<Engine::Ref<Engine::Animator>> _levelStars;
    std::vector<Engine::Ref<Engine::GameObject>> _starMarkers;
    std::int32_t gameMode = 0;
    float _threeStarsTime = 0.0f;
    float _twoStarsTime = 0.0f;
    float _oneStarTime = 0.0f;
    float _fourStarsTime = 0.0f;
    bool _muted = false;
    bool _listening = false;
};

}  // namespace Velora
