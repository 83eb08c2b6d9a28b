// Sequence: building a sequence through its handle.
#include "engine/tween/sequence.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_system.h"

namespace Engine {

namespace {

// Builds a sequence through its handle. `Create` registers a new core with the current runtime's
// tween system; each building call then locks the handle, checks that it holds a sequence core and
// passes the part on to it. If the lock gives no sequence core, the call logs an error and changes
// nothing.
std::shared_ptr<detail::SequenceCore> AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return std::dynamic_pointer_cast<detail::SequenceCore>(core);
}

}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenSystem::Of(Runtime::Current()).Add(core);
    return Sequence(core);
}

Sequence Sequence::Append(const TweenHandle& tween) {
    if (const auto s = AsSequence(Lock())) {
        // A null part is not checked here, because the core refuses and logs it.
        s->Append(tween.Lock());
    } else {
        Log::Error("Cannot append to an ended or empty sequence");
    }
    // Returned after a failure too, so a chain goes on with its next call.
    return *this;
}

// After an `AppendInterval` this still uses the start of the last part placed, not the moved end.
Sequence Sequence::Join(const TweenHandle& tween) {
    if (const auto s = AsSequence(Lock())) {
        s->Join(tween.Lock());
    } else {
        Log::Error("Cannot join into an ended or empty sequence");
    }
    return *this;
}

Sequence Sequence::Insert(float at, const TweenHandle& tween) {
    if (const auto s = AsSequence(Lock())) {
        // The core turns a negative or non-finite time into 0.
        s->Insert(at, tween.Lock());
    } else {
        Log::Error("Cannot insert into an ended or empty sequence");
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (const auto s = AsSequence(Lock())) {
        // The core ignores zero, negative and non-finite lengths without logging them.
        s->AppendInterval(seconds);
    } else {
        Log::Error("Cannot append an interval to an ended or empty sequence");
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> action) {
    if (const auto s = AsSequence(Lock())) {
        s->AppendCallback(std::move(action));
    } else {
        Log::Error("Cannot append a callback to an ended or empty sequence");
    }
    return *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> action) {
    if (const auto s = AsSequence(Lock())) {
        s->InsertCallback(at, std::move(action));
    } else {
        Log::Error("Cannot insert a callback into an ended or empty sequence");
    }
    return *this;
}

}  // namespace Engine
