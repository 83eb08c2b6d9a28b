// UiEvent: a widget's event — authored calls (UiCall) and callbacks added at run time, called in that order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/asset/field_codec.h"
#include "engine/object/ref.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_call.h"

namespace Engine {

// `Args` is the event's value (none for a click, bool for a toggle, float for a slider, the text for an
// input field). Invoke makes the authored calls in list order, then calls the run-time listeners in the
// order they were added, each guarded like a hook (a failure is logged and the next one is called).
// Listeners added or removed during Invoke take effect from the next Invoke. A listener added with an
// owner is dropped, uncalled, once its owner is destroyed, so a widget that outlives the object that
// listens to it calls nothing dead.
template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "a UI event carries at most one value");

public:
    using Listener = std::function<void(Args...)>;

    std::vector<UiCall> _calls;

    // Returns an id for RemoveListener.
    std::int32_t AddListener(Listener listener, const Ref<Object>& owner = {}) {
        const std::int32_t id = ++_nextId;
        _listeners.push_back({id, std::move(listener), owner, owner.Key() != nullptr});
        return id;
    }
    void RemoveListener(std::int32_t id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    // Removes every run-time listener (authored calls stay).
    void RemoveAllListeners() { _listeners.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(const Object* context, Args... args) {
        const MethodArgument value = ToArgument(args...);
        // Copies: a call or listener may destroy the widget that owns this event.
        const std::vector<UiCall> calls = _calls;
        std::erase_if(_listeners, [](const Entry& e) { return e.owned && !e.owner; });
        const std::vector<Entry> listeners = _listeners;
        for (const UiCall& call : calls) call.Invoke(value, context);
        for (const Entry& e : listeners) {
            if (e.owned && !e.owner) continue;
            Runtime::Guard(context, "UI event listener", [&] { e.listener(args...); });
        }
    }

private:
    struct Entry {
        std::int32_t id;
        Listener listener;
        Ref<Object> owner;
        bool owned;
    };

    static MethodArgument ToArgument() { return MethodArgument::None(); }
    static MethodArgument ToArgument(bool v) { return MethodArgument::Bool(v); }
    static MethodArgument ToArgument(float v) { return MethodArgument::Float(v); }
    static MethodArgument ToArgument(const std::string& v) { return MethodArgument::String(v); }
    // Values that authored methods cannot take (a scroll position) are passed as no argument.
    template <class T>
    static MethodArgument ToArgument(const T& /*value*/) {
        return MethodArgument::None();
    }

    std::vector<Entry> _listeners;
    std::int32_t _nextId = 0;
};

// Authored as the list of its calls; copying an object copies the calls, not the run-time listeners.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static std::string TypeName() { return "ui-event"; }
    static void Load(const nlohmann::json& in, UiEvent<Args...>& out, LoadContext& ctx) {
        FieldCodec<std::vector<UiCall>>::Load(in, out._calls, ctx);
    }
    static void Copy(const UiEvent<Args...>& from, UiEvent<Args...>& to, const CloneContext& ctx) {
        FieldCodec<std::vector<UiCall>>::Copy(from._calls, to._calls, ctx);
    }
    static nlohmann::json Save(const UiEvent<Args...>& v) { return FieldCodec<std::vector<UiCall>>::Save(v._calls); }
};

}  // namespace Engine
