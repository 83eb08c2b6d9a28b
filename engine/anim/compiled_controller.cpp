// Resolving a controller's names into indices, with every problem logged once.
#include "engine/anim/compiled_controller.h"

#include "engine/log/log.h"

namespace Engine {

namespace {

// Turns an authored controller into tables in which states, conditions and transitions refer to
// each other by vector position instead of by name. Parameters are compiled first, because states
// and conditions are resolved against the finished parameter list; within a layer, the states are
// added before the transitions that point at them. A name that does not resolve is logged and
// replaced by a fallback (-1, the first state, or a transition marked unusable), and compiling
// goes on. The lookups at the end search the finished tables and give -1 for a miss.
std::string_view TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "float";
}

// Equality is accepted for ints only, and a trigger can be tested only for being set. A float with
// Equals or a trigger with False is therefore refused, which makes the whole transition unusable.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Float:
            return mode == M::Greater || mode == M::Less;
        case AnimatorParameterType::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEquals;
        case AnimatorParameterType::Bool:
            return mode == M::True || mode == M::False;
        case AnimatorParameterType::Trigger:
            return mode == M::True;
    }
    return false;
}

// Holds the result while it is built. It keeps only a reference to the controller, which must
// outlive it, and Run moves the result out, so an instance serves for one run.
class Compiler {
public:
    explicit Compiler(const AnimatorController& controller) : _controller(controller) {}

    CompiledController Run() {
        // The order of these loops fixes the indices and settles clashes: after two distinct
        // floats the first int gets index 2, and a name declared as both a float and a trigger
        // stays a float.
        for (const auto& [name, value] : _controller._floats) Add(name, AnimatorParameterType::Float, value, 0, false);
        for (const auto& [name, value] : _controller._ints) Add(name, AnimatorParameterType::Int, 0, value, false);
        for (const auto& [name, value] : _controller._bools) Add(name, AnimatorParameterType::Bool, 0, 0, value);
        for (const std::string& name : _controller._triggers) Add(name, AnimatorParameterType::Trigger, 0, 0, false);
        for (const AnimatorLayer& layer : _controller._layers) AddLayer(layer);
        return std::move(_out);
    }

private:
    void Problem(const std::string& where, const std::string& what) const {
        Log::Error("Animator controller " + where + ": " + what, &_controller);
    }

    void Add(const std::string& name, AnimatorParameterType type, float f, std::int32_t i, bool b) {
        if (name.empty()) {
            Problem("parameters", "a parameter needs a name");
            return;
        }
        if (_out.parameterIndex.contains(name)) {
            Problem("parameters", "'" + name + "' is declared as two kinds of parameter; the first is used");
            return;
        }
        // The index is the size before the push, so the map entry and the vector element have to
        // be added together and in this order.
        _out.parameterIndex.emplace(name, static_cast<int>(_out.parameters.size()));
        _out.parameters.push_back({name, type, f, i, b, AnimatorParameterId::Of(name)});
    }

    // The index of the parameter `name` of `type`; -1 (logged) when there is none or it is of another kind.
    int Parameter(const std::string& name, AnimatorParameterType type, const std::string& where) const {
        const int index = _out.FindParameter(name);
        // A missing name falls through to the final return with its negative index; a parameter of
        // the wrong kind has a valid index, so that branch must return -1 itself.
        if (index < 0) {
            Problem(where, "no parameter named '" + name + "'");
        } else if (_out.parameters[static_cast<std::size_t>(index)].type != type) {
            Problem(where, "parameter '" + name + "' is not a " + std::string(TypeName(type)) + " parameter");
            return -1;
        }
        return index;
    }

    // Resolves one authored transition against the layer's state index and the parameters. A
    // failure only clears `usable`; the transition is still returned, so the compiled list keeps
    // the authored order and positions.
    CompiledController::Transition Transition(const CompiledController::Layer& layer, const AnimatorTransition& t,
                                              const std::string& where) const {
        CompiledController::Transition out;
        out.hasExitTime = t._hasExitTime;
        out.exitTime = t._exitTime;
        const std::string here = where + ", transition to '" + t._to + "'";
        auto it = layer.stateIndex.find(t._to);
        if (it == layer.stateIndex.end()) {
            Problem(here, "no such state; the transition is never taken");
            out.usable = false;
        } else {
            out.to = it->second;
        }
        for (const AnimatorCondition& c : t._conditions) {
            const int index = _out.FindParameter(c._parameter);
            if (index < 0) {
                Problem(here, "no parameter named '" + c._parameter + "'; the transition is never taken");
                out.usable = false;
                // Going on to the next condition lets one compile report every condition that does
                // not resolve.
                continue;
            }
            const AnimatorParameterType type = _out.parameters[static_cast<std::size_t>(index)].type;
            if (!ModeFits(c._mode, type)) {
                Problem(here, "condition " + std::string(ConditionModeName(c._mode)) + " does not fit the " +
                                  std::string(TypeName(type)) + " parameter '" + c._parameter +
                                  "'; the transition is never taken");
                out.usable = false;
                continue;
            }
            out.conditions.push_back({index, c._mode, c._threshold});
        }
        return out;
    }

    void AddLayer(const AnimatorLayer& authored) {
        CompiledController::Layer layer;
        layer.name = authored._name;
        layer.weight = authored._weight;
        const std::string layerWhere = "layer '" + authored._name + "'";
        for (const AnimatorState& s : authored._states) {
            const std::string where = layerWhere + ", state '" + s._name + "'";
            CompiledController::State state;
            state.name = s._name;
            state.clip = s._clip;
            state.speed = s._speed;
            if (!s._speedParameter.empty()) {
                state.speedParameter = Parameter(s._speedParameter, AnimatorParameterType::Float, where);
            }
            if (s._overrideLoop) state.loopOverride = s._loop ? 1 : 0;
            // The direction parameters are looked up only when there are directions, so a state
            // without them logs nothing about their names.
            if (!s._directions.empty()) {
                state.directionX = Parameter(s._directionXParameter, AnimatorParameterType::Float, where);
                state.directionY = Parameter(s._directionYParameter, AnimatorParameterType::Float, where);
                for (const AnimatorDirection& d : s._directions) state.directions.push_back({d._angle, d._clip});
            }
            for (const auto& b : s._behaviours) {
                // Null entries are dropped, so positions here can differ from those in the
                // authored list.
                if (b) state.behaviours.emplace_back(b.get());
            }
            // For a repeated name emplace keeps the first entry, so lookups by name reach the
            // earlier state. The later one still takes a slot, which keeps the compiled states
            // aligned with the authored ones.
            layer.stateIndex.emplace(s._name, static_cast<int>(layer.states.size()));
            layer.states.push_back(std::move(state));
        }
        if (!layer.states.empty()) {
            // Set before the name is looked up, so an unknown default name leaves the first state
            // in place. A layer without states keeps -1.
            layer.defaultState = 0;
            if (!authored._defaultState.empty()) {
                auto it = layer.stateIndex.find(authored._defaultState);
                if (it != layer.stateIndex.end()) {
                    layer.defaultState = it->second;
                } else {
                    Problem(layerWhere, "no default state named '" + authored._defaultState + "'; the first is used");
                }
            }
        }
        // Needs its own pass because a transition may target a state listed later: with Idle
        // before Walk, Idle's transition to Walk finds index 1 only once both are in stateIndex.
        for (std::size_t i = 0; i < authored._states.size(); ++i) {
            const std::string where = layerWhere + ", state '" + authored._states[i]._name + "'";
            for (const AnimatorTransition& t : authored._states[i]._transitions) {
                layer.states[i].transitions.push_back(Transition(layer, t, where));
            }
        }
        for (const AnimatorTransition& t : authored._anyStateTransitions) {
            layer.anyState.push_back(Transition(layer, t, layerWhere + ", any state"));
        }
        _out.layers.push_back(std::move(layer));
    }

    const AnimatorController& _controller;
    CompiledController _out;
};

}  // namespace

CompiledController CompiledController::Compile(const AnimatorController& controller) {
    return Compiler(controller).Run();
}

int CompiledController::FindParameter(std::string_view name) const {
    auto it = parameterIndex.find(name);
    return it != parameterIndex.end() ? it->second : -1;
}

// Ids count names across the process, while the result is a position in this controller: a name
// with id 40 may well be parameter 2 here.
int CompiledController::FindParameter(AnimatorParameterId id) const {
    // Controllers have a handful of parameters: a scan of the ids beats any lookup structure.
    if (!id.Valid()) return -1;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

int CompiledController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return -1;
    const auto& index = layers[static_cast<std::size_t>(layer)].stateIndex;
    auto it = index.find(name);
    return it != index.end() ? it->second : -1;
}

}  // namespace Engine
