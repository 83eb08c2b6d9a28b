// LevelResult: the saved record of one level: whether it was won and the best star count.
#pragma once

#include <string>
#include <utility>

namespace Velora {

class LevelResult {
public:
    LevelResult() = default;
    explicit LevelResult(std::string levelName, bool complete = false, int starsCount = 0)
        : _levelName(std::move(levelName)), _complete(complete), _starsCount(starsCount) {}

    // The level's scene name, such as "Level 10".
    [[nodiscard]] const std::string& LevelName() const { return _levelName; }
    // The level has been won at least once.
    [[nodiscard]] bool Complete() const { return _complete; }
    void SetComplete(bool complete) { _complete = complete; }
    // Best star count reached, 0 to 5.
    [[nodiscard]] int StarsCount() const { return _starsCount; }
    void SetStarsCount(int starsCount) { _starsCount = starsCount; }

    friend bool operator==(const LevelResult&, const LevelResult&) = default;

private:
    std::string _levelName;
    bool _complete = false;
    int _starsCount = 0;
};

}  // namespace Velora
