// ProjectSettings: reading project.json and the name checks made against it.
#include "engine/content/project_settings.h"

#include <algorithm>
#include <set>

namespace Engine {

// Reads a JSON document into three settings and answers name lookups against them. Load fills the
// members through the table built here, then cleans both name lists in place, and the lookups scan
// the results linearly. The two built-in names are treated differently: the untagged name is kept
// out of _tags and matched in IsKnownTag, while the default layer is stored in its list because
// its position counts.
void ProjectSettings::DeclareFields(Fields<ProjectSettings>& fields) {
    fields.Add("tags", &ProjectSettings::_tags)
        .Add("sortingLayers", &ProjectSettings::_sortingLayers)
        .Add("startScene", &ProjectSettings::_startScene);
}

bool ProjectSettings::IsKnownTag(std::string_view tag) const {
    return tag == kUntagged || std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

std::optional<std::size_t> ProjectSettings::SortingLayerIndex(std::string_view name) const {
    auto it = std::find(_sortingLayers.begin(), _sortingLayers.end(), name);
    // The index is the position in the vector, so reordering or inserting layers changes what
    // earlier calls returned.
    if (it == _sortingLayers.end()) return std::nullopt;
    return static_cast<std::size_t>(it - _sortingLayers.begin());
}

namespace {

// Drops empty and repeated names from `names` (reporting each), keeping the first of each.
void CheckNames(std::vector<std::string>& names, const char* member, const char* what, LoadContext& context) {
    LoadContext::Scope memberScope(context, member);
    std::set<std::string, std::less<>> seen;
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The scope uses the index in the uncleaned list, so dropping earlier entries does not
        // shift later reports. For "a", "", "a", "b" the errors fall on 1 and 2, and "a", "b"
        // remain.
        LoadContext::Scope scope(context, i);
        if (names[i].empty()) {
            context.Error(std::string("an empty ") + what + " name");
        } else if (!seen.insert(names[i]).second) {
            context.Error(std::string(what) + " '" + names[i] + "' is listed twice");
        } else {
            kept.push_back(names[i]);
        }
    }
    names = std::move(kept);
}

}  // namespace

void ProjectSettings::Load(const nlohmann::json& document, LoadContext& context) {
    if (!document.is_object()) {
        context.Error("expected an object, found " + detail::JsonKindName(document));
        return;
    }
    static const Fields<ProjectSettings> table = [] {
        Fields<ProjectSettings> f;
        DeclareFields(f);
        return f;
    }();
    std::vector<const FieldInfo*> fields;
    // These pointers borrow from the table, which is static and so outlives every call.
    for (const auto& f : table.All()) fields.push_back(f.get());
    LoadFieldsFromObject(fields, document, this, context);

    CheckNames(_tags, "tags", "tag", context);
    // A listed untagged name is removed without a report; a second copy was already reported by
    // CheckNames.
    std::erase(_tags, std::string(kUntagged));
    CheckNames(_sortingLayers, "sortingLayers", "sorting layer", context);
    // Runs after the cleaning, on the final list. "Back" alone becomes "Default", "Back", moving
    // "Back" to index 1; a list that already names the default keeps its order.
    if (!SortingLayerIndex(kDefaultSortingLayer))
        _sortingLayers.insert(_sortingLayers.begin(), std::string(kDefaultSortingLayer));
}

}  // namespace Engine
