// ResourceValue: an amount of one resource kind (a record embedded in assets and made at run time).
#pragma once

#include <utility>

#include "engine/asset/field.h"
#include "engine/object/ref.h"
#include "framework/economy/resource.h"

namespace Tessel {

// No identity beyond the object: the level's stock entry of a kind is one particular object, and resource
// events carry that object. The kind may be empty: a value without a kind is the refresh signal that
// screens outside levels send after changing persistent counts directly.
class ResourceValue {
public:
    ResourceValue() = default;
    ResourceValue(Engine::Ref<Tessel::Resource> resource, float count)
        : _resource(std::move(resource)), _count(count) {}
    ResourceValue(const ResourceValue&) = default;
    ResourceValue& operator=(const ResourceValue&) = default;
    virtual ~ResourceValue() = default;

    static void DeclareFields(Engine::Fields<ResourceValue>& f) { DeclareValueFields(f); }

    // The kind (the class is named in full below: this property hides it inside the class).
    [[nodiscard]] Tessel::Resource* Resource() const { return _resource.Get(); }
    void SetResource(Engine::Ref<Tessel::Resource> resource) { _resource = std::move(resource); }
    [[nodiscard]] float Count() const { return _count; }
    void SetCount(float count) { _count = count; }

protected:
    // The fields of this class, declared for a derived record R (each record declares all of its fields).
    template <class R>
    static void DeclareValueFields(Engine::Fields<R>& f) {
        f.Add("_resource", static_cast<Engine::Ref<Tessel::Resource> R::*>(&ResourceValue::_resource))
            .Add("_count", static_cast<float R::*>(&ResourceValue::_count));
    }

private:
    Engine::Ref<Tessel::Resource> _resource;
    float _count = 0.0f;
};

}  // namespace Tessel
