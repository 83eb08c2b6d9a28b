// StatePair: a state of one object and the state another object is sent to when the first is entered.
#pragma once

#include <string>
#include <string_view>

#include "engine/asset/field.h"

namespace Velora {

struct StatePair {
    std::string State1;
    std::string State2;

    static constexpr std::string_view kRecordName = "StatePair";
    static void DeclareFields(Engine::Fields<StatePair>& f) {
        f.Add("State1", &StatePair::State1).Add("State2", &StatePair::State2);
    }
};

}  // namespace Velora
