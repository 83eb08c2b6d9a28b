// ContentChecks: the registry of cross-field checks and running them on one loaded object.
#include "engine/content/content_checks.h"

#include <utility>

namespace Engine {

namespace {

struct Entry {
    const ClassInfo* forClass;
    ContentChecks::Check check;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void ContentChecks::Add(const ClassInfo& forClass, Check check) { Entries().push_back({&forClass, std::move(check)}); }

void ContentChecks::Run(const Object& object, ContentLoadContext& context) {
    const ClassInfo* info = object.GetClass();
    if (info == nullptr) return;
    for (const Entry& entry : Entries()) {
        if (info->IsA(*entry.forClass)) entry.check(object, context);
    }
}

bool ContentChecks::Empty() { return Entries().empty(); }

}  // namespace Engine
