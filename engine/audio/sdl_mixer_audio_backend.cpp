// SdlMixerAudioBackend: SDL_mixer device, chunks, channels, volume and panning.
#include "engine/audio/sdl_mixer_audio_backend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/log/log.h"

namespace Engine {

namespace {
// Plays clips through SDL_mixer, with each file decoded whole into a chunk. Start puts a chunk on
// a mixer channel and returns a token of channel number and generation; later calls go through
// Lookup, which ignores tokens whose channel was released or reused. `_channels` mirrors the
// mixer's channels by index. A start partway into a clip plays a partial chunk that borrows the
// whole chunk's samples, and Pump changes a looping one over to the whole clip when that rest has
// played. The mixer is global to the process, so this flag allows one open backend at a time.
bool g_deviceOpen = false;

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// At 44100 Hz, 1024 frames hold about 23 ms of sound.
constexpr int kBufferFrames = 1024;
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string& error) {
    if (g_deviceOpen) {
        error = "the sound device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        error = Mix_GetError();
        // Each failure undoes the steps before it, so Open can be tried again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Not fatal: clips in other formats can still be loaded without Ogg support.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Warning(std::string("Ogg Vorbis sounds cannot be decoded: ") + Mix_GetError());
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may run in another format than the one asked for, and offsets and lengths must be
    // worked out from the real one.
    Mix_QuerySpec(&frequency, &format, &channels);
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    Mix_AllocateChannels(kInitialChannels);
    g_deviceOpen = true;
    return std::make_unique<SdlMixerAudioBackend>(OpenKey{}, frequency, frameBytes, channels);
}

SdlMixerAudioBackend::SdlMixerAudioBackend(OpenKey /*key*/, int frequency, int frameBytes, int channels)
    : _frequency(frequency), _frameBytes(frameBytes), _outputChannels(channels), _channels(kInitialChannels) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Partial chunks are released before the whole chunks whose samples they borrow, and all
    // chunks are freed before the mixer closes.
    StopAll();
    for (auto& [id, chunk] : _chunks) Mix_FreeChunk(chunk);
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

std::string SdlMixerAudioBackend::Description() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return Log::Format("SDL_mixer on the '{}' driver, {} Hz, {} channels", driver != nullptr ? driver : "unknown",
                       _frequency, _outputChannels);
}

bool SdlMixerAudioBackend::LoadClip(std::int32_t clipId, const std::filesystem::path& file, std::string& error) {
    // Frees any earlier chunk under this id, which the assignment below would otherwise leak. If
    // the reload then fails, the clip is left unloaded.
    UnloadClip(clipId);
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
        error = Mix_GetError();
        return false;
    }
    _chunks[clipId] = chunk;
    return true;
}

void SdlMixerAudioBackend::UnloadClip(std::int32_t clipId) {
    auto it = _chunks.find(clipId);
    if (it == _chunks.end()) return;
    for (std::size_t c = 0; c < _channels.size(); ++c) {
        // Matched by clip id and not by chunk, so that channels playing a partial chunk are halted
        // too before their samples are freed.
        if (_channels[c].inUse && _channels[c].clipId == clipId) {
            Mix_HaltChannel(static_cast<int>(c));
            Release(_channels[c]);
        }
    }
    Mix_FreeChunk(it->second);
    _chunks.erase(it);
}

double SdlMixerAudioBackend::DecodedLength(std::int32_t clipId) const {
    auto it = _chunks.find(clipId);
    if (it == _chunks.end() || _frameBytes <= 0 || _frequency <= 0) return 0.0;
    // The integer division counts whole frames: 176400 bytes at 4 per frame are 44100 frames, or 1
    // s at 44100 Hz.
    return static_cast<double>(it->second->alen / static_cast<Uint32>(_frameBytes)) / _frequency;
}

void SdlMixerAudioBackend::SendMix(int channel, Channel& state, float gain, float pan) {
    // Stored so that Pump can send the same mix again after it restarts the channel.
    state.gain = gain;
    state.pan = pan;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives 128 left and 255
    // right.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

VoiceToken SdlMixerAudioBackend::Start(std::int32_t clipId, bool loop, double offsetSeconds, float gain, float pan) {
    auto it = _chunks.find(clipId);
    if (it == _chunks.end()) return {};
    Mix_Chunk* whole = it->second;
    Mix_Chunk* partial = nullptr;
    // Cut to whole frames before turning into bytes, so playback cannot begin in the middle of a
    // sample: 0.5 s at 44100 Hz and 4 bytes per frame is byte 88200.
    const auto offsetFrames = static_cast<Uint32>(std::max(0.0, offsetSeconds) * _frequency);
    const Uint32 offsetBytes = offsetFrames * static_cast<Uint32>(_frameBytes);
    if (offsetBytes > 0 && offsetBytes < whole->alen) {
        // Points into the whole chunk's samples without copying them, so the whole chunk must
        // outlive this one.
        partial = Mix_QuickLoad_RAW(whole->abuf + offsetBytes, whole->alen - offsetBytes);
    }
    Mix_Chunk* chunk = partial != nullptr ? partial : whole;
    // Looping the partial chunk would repeat only the clip's end. A looping 10 s clip started at 6
    // s plays its last 4 s once, and Pump then loops all of it.
    const int loops = loop && partial == nullptr ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    // Passing -1 only asks for the number of channels and changes nothing.
    const int allocated = Mix_AllocateChannels(-1);
    // With all channels busy, their number is doubled up to the limit and the start is tried once
    // more.
    if (channel < 0 && allocated < kMaxChannels) {
        const int more = std::min(allocated * 2, kMaxChannels);
        Mix_AllocateChannels(more);
        _channels.resize(static_cast<std::size_t>(more));
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) {
        // No channel took the partial chunk over, so it has to be freed here.
        if (partial != nullptr) Mix_FreeChunk(partial);
        Log::Debug(std::string("No free sound channel: ") + Mix_GetError());
        return {};
    }
    if (static_cast<std::size_t>(channel) >= _channels.size()) _channels.resize(static_cast<std::size_t>(channel) + 1);
    Channel& state = _channels[static_cast<std::size_t>(channel)];
    // The device may have finished an earlier voice on this channel before the system stopped it.
    Release(state);
    state.inUse = true;
    state.clipId = clipId;
    state.partial = partial;
    state.loopAfterPartial = loop && partial != nullptr;
    state.paused = false;
    // Tokens of earlier voices on this channel stop matching, so a late Stop cannot cut off the
    // new sound.
    ++state.generation;
    // Sent after the start, because the channel still has the volume of its earlier voice.
    SendMix(channel, state, gain, pan);
    return {channel, state.generation};
}

SdlMixerAudioBackend::Channel* SdlMixerAudioBackend::Lookup(VoiceToken voice) {
    if (voice.channel < 0 || static_cast<std::size_t>(voice.channel) >= _channels.size()) return nullptr;
    Channel& state = _channels[static_cast<std::size_t>(voice.channel)];
    return state.inUse && state.generation == voice.generation ? &state : nullptr;
}

bool SdlMixerAudioBackend::IsSounding(VoiceToken voice) const {
    if (voice.channel < 0 || static_cast<std::size_t>(voice.channel) >= _channels.size()) return false;
    const Channel& state = _channels[static_cast<std::size_t>(voice.channel)];
    // Mix_Playing also counts a paused channel, so a paused voice reads as sounding.
    return state.inUse && state.generation == voice.generation && Mix_Playing(voice.channel) != 0;
}

// Updates the bookkeeping but does not halt the channel, so callers halt a sounding one first. The
// generation is left alone so that it keeps rising across reuse.
void SdlMixerAudioBackend::Release(Channel& channel) {
    if (channel.partial != nullptr) {
        // A chunk made by Mix_QuickLoad_RAW does not own its samples; this frees only the chunk itself.
        Mix_FreeChunk(channel.partial);
        channel.partial = nullptr;
    }
    channel.inUse = false;
    channel.loopAfterPartial = false;
    channel.paused = false;
}

void SdlMixerAudioBackend::SetMix(VoiceToken voice, float gain, float pan) {
    if (Channel* state = Lookup(voice)) SendMix(voice.channel, *state, gain, pan);
}

void SdlMixerAudioBackend::SetPaused(VoiceToken voice, bool paused) {
    Channel* state = Lookup(voice);
    if (state == nullptr) return;
    state->paused = paused;
    if (paused) {
        Mix_Pause(voice.channel);
    } else {
        Mix_Resume(voice.channel);
    }
}

void SdlMixerAudioBackend::Stop(VoiceToken voice) {
    Channel* state = Lookup(voice);
    if (state == nullptr) return;
    Mix_HaltChannel(voice.channel);
    Release(*state);
}

void SdlMixerAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
    for (Channel& state : _channels) Release(state);
}

void SdlMixerAudioBackend::Pump() {
    for (std::size_t c = 0; c < _channels.size(); ++c) {
        Channel& state = _channels[c];
        const int channel = static_cast<int>(c);
        // A paused channel is passed over because restarting it would make it heard; a later Pump
        // picks it up once it is resumed.
        if (!state.inUse || !state.loopAfterPartial || state.paused || Mix_Playing(channel) != 0) continue;
        // The rest of the clip after a jump has played: from now on the whole clip loops.
        auto it = _chunks.find(state.clipId);
        if (it == _chunks.end()) continue;
        Mix_FreeChunk(state.partial);
        state.partial = nullptr;
        state.loopAfterPartial = false;
        // Reuses the same channel and leaves the generation as it is, so the voice's token stays
        // valid across the change.
        if (Mix_PlayChannel(channel, it->second, -1) < 0) {
            Release(state);
            continue;
        }
        // SDL_mixer drops a channel's panning when its sound ends, so the mix has to be set again.
        SendMix(channel, state, state.gain, state.pan);
    }
}

}  // namespace Engine
