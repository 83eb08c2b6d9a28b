// AudioHandle: a handle on an unattached one-shot sound that can be stopped, muted or asked about.
#pragma once

#include <cstdint>

namespace Engine {

// A plain value: copies name the same sound. Ids are never reused in a process, so a handle whose
// sound has ended (or whose audio system is gone) reads not playing, and Stop, SetMute and SetVolume
// on it do nothing. An empty handle (default, or from a one-shot that could not start) behaves the same.
class AudioHandle {
public:
    AudioHandle() = default;
    explicit AudioHandle(std::uint32_t id) : _id(id) {}

    [[nodiscard]] std::uint32_t Id() const { return _id; }
    // Whether this handle was given a sound at all (it may have ended since).
    [[nodiscard]] bool IsEmpty() const { return _id == 0; }

    // Playing or held by the listener pause; false once stopped or at the clip's end.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsMuted() const;
    // Seconds into the clip.
    [[nodiscard]] float Time() const;

    void Stop() const;
    // A muted sound keeps playing (its clock runs) without being heard.
    void SetMute(bool mute) const;
    void SetVolume(float volume) const;

    friend bool operator==(const AudioHandle&, const AudioHandle&) = default;

private:
    std::uint32_t _id = 0;
};

}  // namespace Engine
