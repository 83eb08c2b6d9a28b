// AsyncOperation: the progress of a background scene load, with activation that can be held back.
#pragma once

#include <string>

#include "engine/routine/routine.h"

namespace Engine {

// Progress runs from 0 to 0.9 while the scene is being built; it stays at 0.9 while activation is
// held back (`SetAllowSceneActivation(false)`), and becomes 1 with `IsDone` once the scene is live.
class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    [[nodiscard]] const std::string& SceneName() const { return _sceneName; }
    [[nodiscard]] float Progress() const { return _progress; }
    [[nodiscard]] bool IsDone() const { return _done; }
    // True when the scene could not be built (unknown name or bad data); IsDone is then also true.
    [[nodiscard]] bool Failed() const { return _failed; }
    [[nodiscard]] bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool value) { _allowActivation = value; }

    // Awaiting the operation in a routine resumes at the first frame check after it is done.
    [[nodiscard]] WaitUntil Wait() const {
        return WaitUntil([this] { return _done; });
    }

private:
    friend class Runtime;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    bool _allowActivation = true;
};

}  // namespace Engine
