// AudioSystem: the current system, the per-frame update, the listener and the one-shots.
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/assert.h"
#include "engine/log/log.h"
#include "engine/runtime/runtime.h"

namespace Engine {

namespace {
// Runs all sound of a run: it measures real time once per frame, moves every tracked source and
// one-shot by it, and then lets the backend do its own per-frame work. Live systems form a chain
// from `g_current` through `_previous`, newest first, so an older one takes over when the newest
// ends. A source belongs to the system whose serial stands in its `_trackedBy`; list entries with
// another mark are skipped and later dropped. Listener changes are pushed to all voices at once
// through ApplyAll instead of waiting for the next frame.
AudioSystem* g_current = nullptr;
// Starts at 1 because 0 in `_trackedBy` means that no system updates the source.
std::uint64_t g_nextSerial = 1;
// Shared by all systems, so an id given out by one does not match a one-shot of another; 0 is kept
// for "no sound".
std::uint32_t g_nextOneShotId = 1;
std::uint64_t g_warnedRuntime = 0;
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : _runtime(runtime),
      _backend(backend != nullptr ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      _serial(g_nextSerial++),
      _lastRealtime(runtime.Time().realtimeSinceStartup),
      _previous(g_current) {
    // `_previous` took the old value in the initializer list, so the older system stays reachable
    // behind this one.
    g_current = this;
    _runtime.AddFrameSystem(*this);
}

// Leaves the frame first, so no update can reach a half-ended system. Sources are detached while
// the backend still exists, and StopAll then silences the channels they have forgotten. Sources
// marked with another serial now belong to that system and must be left alone.
AudioSystem::~AudioSystem() {
    _runtime.RemoveFrameSystem(*this);
    for (const Ref<AudioSource>& ref : _sources) {
        AudioSource* source = ref.Get();
        if (source != nullptr && source->_trackedBy == _serial) source->DetachAudio();
    }
    _sources.clear();
    _oneShots.clear();
    _backend->StopAll();
    _backend.reset();
    // Systems normally end newest first; one that ends out of turn is unlinked from the chain.
    if (g_current == this) {
        g_current = _previous;
    } else {
        for (AudioSystem* s = g_current; s != nullptr; s = s->_previous) {
            // With systems 1, 2 and 3 made in that order, ending 2 makes 3 point at 1.
            if (s->_previous == this) {
                s->_previous = _previous;
                break;
            }
        }
    }
}

AudioSystem* AudioSystem::TryCurrent() { return g_current; }

AudioSystem& AudioSystem::Current() {
    VELORA_ASSERT(g_current != nullptr, "no audio system exists");
    return *g_current;
}

AudioSystem* AudioSystem::ForPlaying(const LogContext* context) {
    if (g_current != nullptr) return g_current;
    const Runtime* runtime = Runtime::TryCurrent();
    const std::uint64_t id = runtime != nullptr ? runtime->Id() : 0;
    // Remembers the runtime warned about last, so repeated attempts to play under one runtime log
    // a single warning.
    if (g_warnedRuntime != id) {
        g_warnedRuntime = id;
        Log::Warning("No audio system exists, so sounds are not played", context);
    }
    return nullptr;
}

AudioSystem* AudioSystem::FindBySerial(std::uint64_t serial) {
    if (serial == 0) return nullptr;
    // Searches the older systems too, since a source may still play on one that is no longer
    // current. Serials are not reused, so the serial of an ended system finds nothing.
    for (AudioSystem* s = g_current; s != nullptr; s = s->_previous) {
        if (s->_serial == serial) return s;
    }
    return nullptr;
}

// ---- Listener ----

void AudioSystem::SetListenerPaused(bool paused) {
    if (_listenerPaused == paused) return;
    _listenerPaused = paused;
    ApplyAll();
}

void AudioSystem::SetListenerVolume(float volume) {
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyAll();
}

void AudioSystem::SetView(const ListenerView& view) {
    _view = view;
    ApplyAll();
}

AudioSystem::Mix AudioSystem::MixOf(const VoiceSettings& settings) const {
    // Only x and y of the position count towards the spatial mix; z has no effect.
    const SpatialMix spatial =
        settings.spatial ? SpatialMix::Evaluate(_view, {settings.position.x, settings.position.y}) : SpatialMix{};
    Mix mix;
    mix.pan = spatial.pan;
    // Listener volume 0.5, source volume 0.8 and attenuation 0.5 give a gain of 0.2. Mute only
    // zeroes the gain: the voice's clock runs on, so unmuting continues at the right place in the
    // clip.
    mix.gain = settings.mute ? 0.0f : _listenerVolume * std::clamp(settings.volume, 0.0f, 1.0f) * spatial.attenuation;
    return mix;
}

void AudioSystem::ApplyAll() {
    for (const Ref<AudioSource>& ref : _sources) {
        AudioSource* source = ref.Get();
        if (source != nullptr && source->_trackedBy == _serial) source->Reapply();
    }
    for (OneShot& shot : _oneShots) shot.voice.Apply(*this, shot.settings);
}

// ---- Clips ----

bool AudioSystem::PrepareClip(AudioClip& clip) {
    // Silent clips are turned away before the cache, so they never reach the backend.
    if (clip.IsSilent()) return false;
    const std::int32_t id = clip.GetInstanceID();
    if (!_preparedClips.contains(id)) {
        std::string error;
        const bool decoded = _backend->LoadClip(id, clip.FilePath(), error);
        if (!decoded) {
            Log::Warning(Log::Format("Audio clip '{}' cannot be played on the {} device ({}); it is not heard but "
                                     "plays for its length",
                                     clip.Name(), _backend->Name(), error),
                         &clip);
        }
        // A failure is stored as well, so a clip that cannot be decoded is tried, and warned
        // about, once until ForgetClip removes it.
        _preparedClips[id] = decoded;
    }
    // True even after a failed decode: the voice then runs on its clock alone, with a token that
    // matches no channel.
    return true;
}

void AudioSystem::ForgetClip(std::int32_t clipId) {
    // Dropping the entry makes the next PrepareClip load the clip again.
    if (_preparedClips.erase(clipId) > 0) _backend->UnloadClip(clipId);
}

// ---- Sounds ----

void AudioSystem::Track(AudioSource& source) {
    if (source._trackedBy == _serial) return;
    // Overwrites the mark of any earlier system, which then skips this source and drops its entry
    // in its next Advance.
    source._trackedBy = _serial;
    _sources.emplace_back(&source);
}

AudioHandle AudioSystem::PlayOneShot(AudioClip& clip, const OneShotSettings& settings) {
    OneShot shot;
    shot.id = g_nextOneShotId++;
    // Loop and mute keep their false defaults, so a one-shot ends by itself at the clip's length.
    shot.settings.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    shot.settings.ignoreListenerPause = settings.ignoreListenerPause;
    shot.settings.spatial = settings.spatial;
    shot.settings.position = settings.position;
    if (!shot.voice.Start(*this, clip, shot.settings, 0.0)) return {};
    _oneShots.push_back(std::move(shot));
    // The handle carries an id and not a pointer, because one-shots move within the vector as
    // others are added or erased.
    return AudioHandle(_oneShots.back().id);
}

AudioSystem::OneShot* AudioSystem::FindOneShot(std::uint32_t id) {
    if (id == 0) return nullptr;
    auto it = std::find_if(_oneShots.begin(), _oneShots.end(), [id](const OneShot& s) { return s.id == id; });
    // The pointer leads into `_oneShots` and is good only until that list next changes. A one-shot
    // that has ended but is not yet swept out counts as gone.
    return it != _oneShots.end() && it->voice.IsActive() ? &*it : nullptr;
}

void AudioSystem::StopOneShot(std::uint32_t id) {
    if (OneShot* shot = FindOneShot(id)) shot->voice.Stop(*this);
    std::erase_if(_oneShots, [](const OneShot& s) { return !s.voice.IsActive(); });
}

void AudioSystem::StopAll() {
    // Stopping a source only marks it idle; the frame update drops it from the list.
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        AudioSource* source = _sources[i].Get();
        if (source != nullptr && source->_trackedBy == _serial) source->Stop();
    }
    for (OneShot& shot : _oneShots) shot.voice.Stop(*this);
    _oneShots.clear();
}

std::size_t AudioSystem::PlayingCount() const {
    std::size_t count = 0;
    for (const Ref<AudioSource>& ref : _sources) {
        const AudioSource* source = ref.Get();
        if (source != nullptr && source->_trackedBy == _serial && source->_voice.IsActive()) ++count;
    }
    for (const OneShot& shot : _oneShots) {
        if (shot.voice.IsActive()) ++count;
    }
    return count;
}

// ---- Frame ----

void AudioSystem::SampleInput() {
    const double now = _runtime.Time().realtimeSinceStartup;
    // Clocks at 10.00 and then 10.25 give 0.25 s; a clock that went backwards counts as no time,
    // so voices never rewind.
    const double elapsed = std::max(0.0, now - _lastRealtime);
    _lastRealtime = now;
    Advance(elapsed);
}

void AudioSystem::Advance(double seconds) {
    // Sources may start others' playback while advancing (a clip switch plays), which appends to the list.
    // A source that moved on to another system is left to that one.
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        // Read by index, since an append during the call may reallocate the vector and would
        // invalidate iterators.
        AudioSource* source = _sources[i].Get();
        if (source != nullptr && source->_trackedBy == _serial) source->AdvanceAudio(*this, seconds);
    }
    std::erase_if(_sources, [this](const Ref<AudioSource>& ref) {
        AudioSource* source = ref.Get();
        if (source == nullptr || source->_trackedBy != _serial) return true;
        if (source->NeedsAudioFrames()) return false;
        // Without clearing the mark, Track would take the source for one still listed and return
        // early, and its next playback would never advance.
        source->_trackedBy = 0;
        return true;
    });
    for (OneShot& shot : _oneShots) shot.voice.Advance(*this, shot.settings, seconds);
    std::erase_if(_oneShots, [](const OneShot& s) { return !s.voice.IsActive(); });
    // Comes last, so voices that ended in this frame are already stopped and the backend does not
    // carry on their loops.
    _backend->Pump();
}

}  // namespace Engine
