// Test behaviours that write every hook call into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"

namespace EngineTest {

// The journal of the running test; tests clear it in SetUp.
std::vector<std::string>& Journal();

// Records "<label>.<Hook>" for every hook. The label defaults to the object's name.
class HookRecorder : public Engine::Behaviour {
    VELORA_CLASS(HookRecorder, Engine::Behaviour)

public:
    explicit HookRecorder(std::string label = {}) : _label(std::move(label)) {}

    std::string _label;
    int _updates = 0;

    static void DeclareFields(Engine::Fields<HookRecorder>& f) { f.Add("_label", &HookRecorder::_label); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++_updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    [[nodiscard]] std::string Label() const { return _label.empty() ? GetGameObject().Name() : _label; }

private:
    void Note(const char* hook) const { Journal().push_back(Label() + "." + hook); }
};

// Journal entries that start with `prefix`, in order.
std::vector<std::string> JournalWith(const std::string& prefix);

}  // namespace EngineTest
