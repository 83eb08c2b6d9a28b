// The class registry and field iteration along the base chain.
#include "engine/asset/class_registry.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace Engine {

// Answers questions about a class, and moves its declared fields between objects and JSON, by
// walking the chain of bases. Lookups by name start at the class itself and go up, so the nearest
// declaration wins; listing, copying and saving start at the root. The registry owns one ClassInfo
// per name, and IsA compares their addresses, not their names.
bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c != nullptr; c = c->base) {
        if (c == &other) return true;
    }
    return false;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base != nullptr) out = base->AllFields();
    for (const auto& f : ownFields) out.push_back(f.get());
    return out;
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    for (const ClassInfo* c = this; c != nullptr; c = c->base) {
        for (const auto& f : c->ownFields) {
            if (f->Name() == fieldName) return f.get();
        }
    }
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view methodName) const {
    for (const ClassInfo* c = this; c != nullptr; c = c->base) {
        for (const auto& m : c->ownMethods) {
            if (m->Name() == methodName) return m.get();
        }
    }
    return nullptr;
}

bool ClassInfo::InvokeMethod(Object& object, std::string_view methodName, const MethodArgument& argument) const {
    for (const ClassInfo* c = this; c != nullptr; c = c->base) {
        for (const auto& m : c->ownMethods) {
            if (m->Name() != methodName) continue;
            // The cast belongs to the class that declares the method, not to the one asked: the
            // method expects a pointer to that class, whose address can differ within the object.
            void* holder = c->cast(object);
            if (holder == nullptr) return false;
            m->Invoke(holder, argument);
            return true;
        }
    }
    return false;
}

void ClassInfo::LoadFields(const nlohmann::json& in, Object& object, LoadContext& context,
                           const std::vector<std::string>& reserved) const {
    if (!in.is_object()) {
        context.Error("expected an object, found " + detail::JsonKindName(in));
        return;
    }
    // The keys of the input drive the loading, so a field that is absent from it keeps the value
    // the object already has.
    for (const auto& [key, value] : in.items()) {
        bool found = false;
        for (const ClassInfo* c = this; c != nullptr && !found; c = c->base) {
            for (const auto& f : c->ownFields) {
                if (f->Name() == key) {
                    f->Load(value, c->cast(object), context);
                    found = true;
                    break;
                }
            }
        }
        // `reserved` only silences the error: a reserved key that also names a field has been
        // loaded above.
        if (!found && std::find(reserved.begin(), reserved.end(), key) == reserved.end()) {
            LoadContext::Scope scope(context, key);
            context.Error("unknown field '" + key + "' for class " + name);
        }
    }
}

void ClassInfo::CopyFields(const Object& from, Object& to, const CloneContext& context) const {
    // Each level copies just its own fields, so this call is what carries the inherited ones, even
    // when this class declares none.
    if (base != nullptr) base->CopyFields(from, to, context);
    if (ownFields.empty()) return;
    const void* src = castConst(from);
    void* dst = cast(to);
    VELORA_ASSERT(src != nullptr && dst != nullptr, "field copy between objects of different classes");
    for (const auto& f : ownFields) f->Copy(src, dst, context);
}

nlohmann::json ClassInfo::SaveFields(const Object& object) const {
    // The bases are written first, so for a field name declared twice the derived value replaces
    // the inherited one. LoadFields matches this by giving the key to the nearest class.
    nlohmann::json out = base != nullptr ? base->SaveFields(object) : nlohmann::json::object();
    if (const void* holder = castConst(object)) {
        for (const auto& f : ownFields) out[f->Name()] = f->Save(holder);
    }
    return out;
}

ClassRegistry& ClassRegistry::Instance() {
    // Built on first use, because registrations run while the source files' globals are
    // initialized, in an order that is not fixed between files.
    static ClassRegistry registry;
    return registry;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    auto it = _classes.find(name);
    return it != _classes.end() ? it->second.get() : nullptr;
}

std::vector<const ClassInfo*> ClassRegistry::All() const {
    std::vector<const ClassInfo*> out;
    out.reserve(_classes.size());
    for (const auto& [name, info] : _classes) out.push_back(info.get());
    return out;
}

ClassInfo& ClassRegistry::Add(std::unique_ptr<ClassInfo> info) {
    // The map holds each ClassInfo through a pointer, so base pointers and references handed out
    // earlier stay valid as more classes are added.
    auto [it, inserted] = _classes.try_emplace(info->name, std::move(info));
    VELORA_ASSERT(inserted, "a class name is registered twice");
    return *it->second;
}

}  // namespace Engine
