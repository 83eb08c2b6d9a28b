// Condition modes by name, layer loading with state-name checks, and the shared compiled form.
#include "engine/anim/animator_controller.h"

#include <array>
#include <set>
#include <utility>

#include "engine/anim/compiled_controller.h"

namespace Engine {

// Turns authored JSON into condition modes and layers, writes them back, and builds the form that
// animators run. A layer is first filled field by field, then its state names are gathered, and
// only then are the default state and the transitions checked against them. Problems are reported
// to the load context at the place they occur, and the checks carry on, so one load can report
// several. Compilation is separate and waits until the compiled form is first requested.
VELORA_REGISTER_CLASS(AnimatorController)

namespace {

// Read in both directions, by value when saving and by name when loading, so a saved mode loads
// back as itself. A new mode needs a row here and a larger array size; the error text in Load
// lists the names separately.
constexpr std::array<std::pair<AnimatorConditionMode, std::string_view>, 6> kModeNames{{
    {AnimatorConditionMode::True, "True"},
    {AnimatorConditionMode::False, "False"},
    {AnimatorConditionMode::Greater, "Greater"},
    {AnimatorConditionMode::Less, "Less"},
    {AnimatorConditionMode::Equals, "Equals"},
    {AnimatorConditionMode::NotEquals, "NotEquals"},
}};

// Reports a state name that is not among `names`, at `field` of the current place.
void CheckStateName(const std::set<std::string, std::less<>>& names, const std::string& name, std::string_view field,
                    LoadContext& ctx) {
    if (names.contains(name)) return;
    LoadContext::Scope scope(ctx, field);
    ctx.Error("no state named '" + name + "' in this layer");
}

// The nested scopes give an error its full place: a bad target in the first transition of the
// third state is reported under _states, 2, _transitions, 0, _to.
void CheckTransitions(const std::set<std::string, std::less<>>& names, const std::vector<AnimatorTransition>& list,
                      std::string_view field, LoadContext& ctx) {
    LoadContext::Scope listScope(ctx, field);
    for (std::size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope itemScope(ctx, i);
        CheckStateName(names, list[i]._to, "_to", ctx);
    }
}

}  // namespace

std::string_view ConditionModeName(AnimatorConditionMode mode) {
    for (const auto& [value, name] : kModeNames) {
        if (value == mode) return name;
    }
    // Reached only for a value without a row in the table.
    return "True";
}

// The match is exact, including case. On either error `out` keeps the value it had.
void FieldCodec<AnimatorConditionMode>::Load(const nlohmann::json& in, AnimatorConditionMode& out, LoadContext& ctx) {
    if (!in.is_string()) {
        ctx.Error("expected a condition mode name, found " + detail::JsonKindName(in));
        return;
    }
    const std::string text = in.get<std::string>();
    for (const auto& [value, name] : kModeNames) {
        if (name == text) {
            out = value;
            return;
        }
    }
    ctx.Error("unknown condition mode '" + text + "' (True, False, Greater, Less, Equals or NotEquals)");
}

nlohmann::json FieldCodec<AnimatorConditionMode>::Save(const AnimatorConditionMode& mode) {
    return std::string(ConditionModeName(mode));
}

// Built on first use and then shared by Load, Copy and Save, so a field added to DeclareFields
// reaches all three.
const Fields<AnimatorLayer>& FieldCodec<AnimatorLayer>::Table() {
    static const Fields<AnimatorLayer> table = [] {
        Fields<AnimatorLayer> f;
        AnimatorLayer::DeclareFields(f);
        return f;
    }();
    return table;
}

void FieldCodec<AnimatorLayer>::Load(const nlohmann::json& in, AnimatorLayer& out, LoadContext& ctx) {
    if (!in.is_object()) {
        ctx.Error("expected an object, found " + detail::JsonKindName(in));
        return;
    }
    std::vector<const FieldInfo*> fields;
    for (const auto& f : Table().All()) fields.push_back(f.get());
    LoadFieldsFromObject(fields, in, &out, ctx);

    std::set<std::string, std::less<>> names;
    {
        LoadContext::Scope statesScope(ctx, "_states");
        for (std::size_t i = 0; i < out._states.size(); ++i) {
            LoadContext::Scope stateScope(ctx, i);
            const std::string& name = out._states[i]._name;
            if (name.empty()) {
                LoadContext::Scope nameScope(ctx, "_name");
                ctx.Error("a state needs a name");
            } else if (!names.insert(name).second) {
                LoadContext::Scope nameScope(ctx, "_name");
                ctx.Error("a second state named '" + name + "' in this layer");
            }
        }
    }
    // An empty name is valid here: it selects the first state.
    if (!out._defaultState.empty()) CheckStateName(names, out._defaultState, "_defaultState", ctx);
    {
        LoadContext::Scope statesScope(ctx, "_states");
        // Needs a second pass because a transition may name a state listed later: with states A
        // and B, A's move to B is checked once both names are known.
        for (std::size_t i = 0; i < out._states.size(); ++i) {
            LoadContext::Scope stateScope(ctx, i);
            CheckTransitions(names, out._states[i]._transitions, "_transitions", ctx);
        }
    }
    CheckTransitions(names, out._anyStateTransitions, "_anyStateTransitions", ctx);
}

void FieldCodec<AnimatorLayer>::Copy(const AnimatorLayer& from, AnimatorLayer& to, const CloneContext& ctx) {
    for (const auto& f : Table().All()) f->Copy(&from, &to, ctx);
}

nlohmann::json FieldCodec<AnimatorLayer>::Save(const AnimatorLayer& value) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& f : Table().All()) out[f->Name()] = f->Save(&value);
    return out;
}

// After MarkChanged empties the cache, the next call compiles again; holders of the earlier result
// keep it alive through their own shared_ptr.
std::shared_ptr<const CompiledController> AnimatorController::Compiled() const {
    if (!_compiled) _compiled = std::make_shared<const CompiledController>(CompiledController::Compile(*this));
    return _compiled;
}

}  // namespace Engine
