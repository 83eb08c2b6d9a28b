// AudioComponentState: the sounds a level object plays in some states.
#pragma once

#include <utility>
#include <vector>

#include "engine/asset/field.h"
#include "framework/levelobject/audio_component_state_type.h"
#include "framework/levelobject/audio_data.h"
#include "framework/levelobject/base_component_state.h"

namespace Tessel {

// Adds a list of sounds to the base state record, which AudioComponent walks in order when an
// activation completes.
class AudioComponentState : public BaseComponentState<AudioComponentStateType> {
public:
    [[nodiscard]] const std::vector<AudioData>& AudioDataList() const { return _audioDataList; }
    // AudioComponent matches sounds by record address and the new list's records have their own,
    // so set it before the component plays from it.
    void SetAudioDataList(std::vector<AudioData> list) { _audioDataList = std::move(list); }

    static void DeclareFields(Engine::Fields<AudioComponentState>& f) {
        DeclareStateFields(f);
        f.Add("_audioDataList", &AudioComponentState::_audioDataList);
    }

private:
    std::vector<AudioData> _audioDataList;
};

}  // namespace Tessel
