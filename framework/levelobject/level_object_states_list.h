// LevelObjectStatesList: an authored list of level-object state names that a record or trigger applies to.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/asset/field.h"

namespace Tessel {

// Names are compared exactly (case-sensitive). The authoring tool offers the states of the object that the
// owning record or trigger refers to; at run time the list is plain membership.
class LevelObjectStatesList {
public:
    LevelObjectStatesList() = default;
    explicit LevelObjectStatesList(std::vector<std::string> names) : _levelObjectStateNames(std::move(names)) {}

    [[nodiscard]] bool Contains(std::string_view name) const {
        return std::find(_levelObjectStateNames.begin(), _levelObjectStateNames.end(), name) !=
               _levelObjectStateNames.end();
    }
    [[nodiscard]] const std::vector<std::string>& Names() const { return _levelObjectStateNames; }

    static void DeclareFields(Engine::Fields<LevelObjectStatesList>& f) {
        f.Add("_levelObjectStateNames", &LevelObjectStatesList::_levelObjectStateNames);
    }

private:
    std::vector<std::string> _levelObjectStateNames;
};

}  // namespace Tessel
