// SequenceCore: a timeline of tweens and callbacks placed at times (internal to engine/tween).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace Engine::detail {

// Parts are kept ordered by start time, ties in the order they were added. Moving forward is done in
// sub-steps that stop at every part's start and end, so however far one frame (or completing) jumps,
// every part starts, ends and calls back in timeline order, and a part that starts where another
// ends reads the value that one left.
class SequenceCore final : public TweenCore {
public:
    // Each returns false (and logs why) when the part cannot be placed; the sequence is then unchanged.
    bool Append(const std::shared_ptr<TweenCore>& part);
    // Starts with the last part added (tween or callback), wherever it was placed.
    bool Join(const std::shared_ptr<TweenCore>& part);
    bool Insert(double at, const std::shared_ptr<TweenCore>& part);
    bool AppendInterval(double seconds);
    bool AppendCallback(std::function<void()> action);
    bool InsertCallback(double at, std::function<void()> action);

    [[nodiscard]] double CycleDuration() const override;
    void Rewind() override;
    [[nodiscard]] bool TargetsAlive() const override;
    [[nodiscard]] bool Involves(const Object& object) const override;

protected:
    void AdvanceTo(double c) override;
    void KillParts() override;

private:
    struct Part {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        bool done = false;
    };

    [[nodiscard]] bool CanChange() const;
    [[nodiscard]] bool CanAdopt(const std::shared_ptr<TweenCore>& part) const;
    bool Place(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback);
    [[nodiscard]] static double PartEnd(const Part& part);
    // Moves the current cycle forward to local time `local`.
    void RunTo(double local);

    std::vector<Part> _parts;
    double _intervalEnd = 0.0;
    double _lastStart = 0.0;
    double _cursor = 0.0;
    double _cycle = 0.0;
};

}  // namespace Engine::detail
