// TagCollection: set queries over short tag lists, and the equality rules of collections.
#include "framework/core/tag_collection.h"

#include <algorithm>
#include <typeinfo>

namespace Tessel {

namespace {

// Answers set questions about tag lists by linear scans. Has is the membership test under the
// queries, and AppendNew builds the list results in input order without repeats. The Equals
// overloads settle null and class mismatches first, then rest on Count and Contains.
bool Has(std::span<const std::string> tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Appends every tag of `tags` that passes `keep` and is not in `result` yet.
template <class Keep>
void AppendNew(std::vector<std::string>& result, std::span<const std::string> tags, Keep keep) {
    for (const std::string& tag : tags) {
        if (keep(tag) && !Has(result, tag)) result.push_back(tag);
    }
}

}  // namespace

// An empty `tags` gives true, since no tag is missing.
bool TagCollection::Contains(std::span<const std::string> tags) const {
    return std::all_of(tags.begin(), tags.end(), [this](const std::string& tag) { return Has(_tags, tag); });
}

// An empty `tags` gives false, the opposite of Contains.
bool TagCollection::HasIntersection(std::span<const std::string> tags) const {
    return std::any_of(tags.begin(), tags.end(), [this](const std::string& tag) { return Has(_tags, tag); });
}

std::vector<std::string> TagCollection::GetIntersection(std::span<const std::string> tags) const {
    return GetIntersection(_tags, tags);
}

std::vector<std::string> TagCollection::GetIntersection(std::span<const std::string> a,
                                                        std::span<const std::string> b) {
    std::vector<std::string> result;
    AppendNew(result, a, [b](const std::string& tag) { return Has(b, tag); });
    return result;
}

// This collection's tags come first, then the new ones from `tags`: [a, b, a] with [c, b] gives
// [a, b, c].
std::vector<std::string> TagCollection::GetUnion(std::span<const std::string> tags) const {
    std::vector<std::string> result;
    const auto all = [](const std::string&) { return true; };
    AppendNew(result, _tags, all);
    AppendNew(result, tags, all);
    return result;
}

bool TagCollection::Equals(const TagCollection* other) const {
    return other != nullptr && other->Count() == Count() && Contains(other->_tags);
}

bool TagCollection::Equals(const ITagCollection* object) const {
    if (object == nullptr) return false;
    if (object == this) return true;
    if (typeid(*object) != typeid(*this)) return false;
    // The cast picks the TagCollection overload; passing `object` as it is would call this same
    // function again without end.
    return Equals(static_cast<const TagCollection*>(object));
}

bool TagCollection::Equals(const TagCollection* a, const TagCollection* b) {
    // With at least one side null, the pointers match only when both are.
    if (a == nullptr || b == nullptr) return a == b;
    return a->Equals(b);
}

}  // namespace Tessel
