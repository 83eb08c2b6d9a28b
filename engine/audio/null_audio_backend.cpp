// NullAudioBackend: channel bookkeeping without a device.
#include "engine/audio/null_audio_backend.h"

namespace Engine {

// Stands in for a device by keeping a table of channels that the other calls edit and tests can
// read. Start needs a clip that LoadClip has registered, and calls with a token whose channel is
// gone do nothing. Nothing here ends a channel with time; it stays until stopped or its clip is
// unloaded.
bool NullAudioBackend::LoadClip(std::int32_t clipId, const std::filesystem::path& /*file*/, std::string& /*error*/) {
    _loaded.insert(clipId);
    return true;
}

void NullAudioBackend::UnloadClip(std::int32_t clipId) {
    _loaded.erase(clipId);
    // Playbacks of the clip go with it, so their tokens stop matching.
    std::erase_if(_channels, [clipId](const auto& entry) { return entry.second.clipId == clipId; });
}

VoiceToken NullAudioBackend::Start(std::int32_t clipId, bool loop, double offsetSeconds, float gain, float pan) {
    if (!_loaded.contains(clipId)) return {};
    // Channel numbers are never reused here, so the generation is always 1.
    const std::int32_t channel = _nextChannel++;
    _channels[channel] = Channel{clipId, loop, false, gain, pan, offsetSeconds};
    return {channel, 1};
}

NullAudioBackend::Channel* NullAudioBackend::Lookup(VoiceToken voice) {
    auto it = _channels.find(voice.channel);
    return it != _channels.end() && voice.generation == 1 ? &it->second : nullptr;
}

const NullAudioBackend::Channel* NullAudioBackend::Find(VoiceToken voice) const {
    auto it = _channels.find(voice.channel);
    return it != _channels.end() && voice.generation == 1 ? &it->second : nullptr;
}

void NullAudioBackend::SetMix(VoiceToken voice, float gain, float pan) {
    if (Channel* c = Lookup(voice)) {
        c->gain = gain;
        c->pan = pan;
    }
}

void NullAudioBackend::SetPaused(VoiceToken voice, bool paused) {
    if (Channel* c = Lookup(voice)) c->paused = paused;
}

void NullAudioBackend::Stop(VoiceToken voice) {
    if (Lookup(voice) != nullptr) _channels.erase(voice.channel);
}

// Loaded clips and the channel counter stay, so old tokens cannot match channels started later.
void NullAudioBackend::StopAll() { _channels.clear(); }

}  // namespace Engine
