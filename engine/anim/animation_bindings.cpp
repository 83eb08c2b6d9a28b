// Resolving track targets by path and class, writing sampled values, and putting the default pose back.
#include "engine/anim/animation_bindings.h"

#include <string_view>
#include <utility>

#include "engine/asset/class_registry.h"
#include "engine/asset/field.h"
#include "engine/log/log.h"

namespace Engine {

namespace {

// One bit per Property value: Position is 1, Color 16 and Float 64. The mask has eight bits, so an
// enum grown beyond eight values needs a wider type.
constexpr std::uint8_t Bit(int property) { return static_cast<std::uint8_t>(1u << property); }

// The object at `path` below `root` ("" is root itself; "A/B" is A's child B), inactive ones included.
GameObject* FindPath(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    // For "A/B" the first round looks up "A" and leaves "B"; the second finds no slash, looks up
    // "B" and empties the path. A child that is not found ends the loop with null.
    while (!path.empty() && at != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        at = at->FindChild(name);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// Whether `object` goes with a destroy in progress (its own or one above it): its active flag is left alone, so
// that no creation or enable hook runs on a tree that is being torn down.
bool Doomed(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o->IsDestroyRequested()) return true;
    }
    return false;
}

void ReportMissing(const GameObject& root, const AnimationClip& clip, const std::string& what) {
    Log::Warning("Animation clip '" + clip.Name() + "': " + what + "; the track is skipped", &root);
}

}  // namespace

// The field's address is taken relative to the class that declares it, so the component is first
// cast to that class. The cast to float is valid only for a field of type float; Resolve checks
// the type name before calling this.
float* AnimationBindings::FloatTarget::Locate() const {
    Component* c = component.Get();
    if (c == nullptr || declaring == nullptr || field == nullptr) return nullptr;
    void* holder = declaring->cast(*c);
    return holder != nullptr ? static_cast<float*>(field->Address(holder)) : nullptr;
}

// Looks first at the clip used last, then in the map, and only then searches the object tree. The
// root matters only in that search: later calls return the targets found then. The reference stays
// valid until Forget or RestoreDefaults clears the map.
AnimationBindings::ClipTargets& AnimationBindings::Resolve(GameObject& root, const Ref<AnimationClip>& clipRef) {
    if (_lastTargets != nullptr && _lastClip == clipRef.Key()) return *_lastTargets;
    auto found = _clips.find(clipRef.Key());
    if (found != _clips.end()) {
        _lastClip = found->first;
        _lastTargets = &found->second;
        return found->second;
    }

    const AnimationClip& clip = *clipRef;
    ClipTargets targets;
    targets.clip = clipRef;
    // Both helpers report a missing target and return null, which is stored as an empty reference
    // that Apply skips. As the entry is cached, the warning is not repeated each frame.
    auto object = [&](const std::string& path) -> GameObject* {
        GameObject* o = FindPath(root, path);
        if (o == nullptr) ReportMissing(root, clip, "no object at path '" + path + "'");
        return o;
    };
    auto renderer = [&](const std::string& path) -> Ref<SpriteRenderer> {
        GameObject* o = object(path);
        if (o == nullptr) return nullptr;
        auto* r = o->GetComponent<SpriteRenderer>();
        if (r == nullptr) ReportMissing(root, clip, "no SpriteRenderer at path '" + path + "'");
        return r;
    };
    // Every track gets an entry, even when its target is missing, because Apply pairs tracks and
    // targets by index.
    for (const SpriteTrack& t : clip._sprites) targets.sprites.push_back({renderer(t._path)});
    for (const TransformTrack& t : clip._transforms) targets.transforms.push_back({object(t._path)});
    for (const ColorTrack& t : clip._colors) targets.colors.push_back({renderer(t._path)});
    for (const ActivationTrack& t : clip._activations) targets.activations.push_back({object(t._path)});
    for (const FloatFieldTrack& t : clip._floats) {
        FloatTarget target;
        GameObject* o = object(t._path);
        const ClassInfo* wanted = ClassRegistry::Instance().Find(t._component);
        // The class is reported only when the object exists; otherwise the path warning has
        // already explained the skipped track.
        if (o != nullptr && wanted == nullptr) ReportMissing(root, clip, "no registered class '" + t._component + "'");
        if (o != nullptr && wanted != nullptr) {
            // The first component that is of the wanted class or derives from it is taken; further
            // matches on the same object are ignored.
            for (std::size_t i = 0; i < o->ComponentCount() && !target.component; ++i) {
                Component& c = o->ComponentAt(i);
                if (c.GetClass() != nullptr && c.GetClass()->IsA(*wanted)) target.component = &c;
            }
            if (!target.component) {
                ReportMissing(root, clip, "no " + t._component + " at path '" + t._path + "'");
            } else {
                // Each class lists only the fields it declares itself, so the search climbs from
                // the component's actual class to its bases. If a name occurs twice, the most
                // derived declaration wins. The class is stored with the field because Locate has
                // to cast to it.
                for (const ClassInfo* k = target.component->GetClass(); k != nullptr && target.field == nullptr;
                     k = k->base) {
                    for (const auto& f : k->ownFields) {
                        if (f->Name() == t._field) {
                            target.field = f.get();
                            target.declaring = k;
                            break;
                        }
                    }
                }
                // A field of another type leaves the address null and is handled like a missing
                // one. The target is then reset as a whole, so that no half-resolved component
                // remains.
                if (target.field != nullptr && target.field->TypeName() == "float") target.address = target.Locate();
                if (target.address == nullptr) {
                    ReportMissing(root, clip, t._component + " has no declared float field '" + t._field + "'");
                    target = FloatTarget{};
                }
            }
        }
        targets.floats.push_back({target});
    }
    // Elements of an unordered_map keep their address when it grows, so the pointer kept in
    // _lastTargets survives later insertions.
    ClipTargets& added = _clips.emplace(clipRef.Key(), std::move(targets)).first->second;
    _lastClip = clipRef.Key();
    _lastTargets = &added;
    return added;
}

// Saves a property's present value as the default, once per target, however many tracks or clips
// animate it. It has to run before the write; afterwards the animated value would be saved as the
// default.
void AnimationBindings::Record(Property property, Object& target, std::uint8_t& recorded,
                               const FloatTarget* floatTarget) {
    const std::uint8_t bit = Bit(static_cast<int>(property));
    if ((recorded & bit) != 0) return;
    // The bit is set before the lookup below, so this track skips the call from now on even when
    // another track did the recording.
    recorded |= bit;
    Ref<Object> ref(&target);
    // The field tells apart several float tracks on one component; for the other properties it is
    // null.
    const auto key = std::make_tuple(ref.Key(), property, floatTarget != nullptr ? floatTarget->field : nullptr);
    // The bits belong to one clip's targets, while this map spans all clips and survives Forget.
    // If clip A has moved an object and clip B then animates its position, B's bit is clear but
    // the key exists; without this test A's animated position would replace the true default.
    if (_recorded.contains(key)) return;
    Original original;
    original.property = property;
    original.target = ref;
    // The casts are unchecked: callers must pass a GameObject for the transform properties and
    // Active, a SpriteRenderer for Sprite and Color, and a float target with a live address for
    // Float.
    switch (property) {
        case Property::Position:
            original.vector = static_cast<GameObject&>(target).GetTransform().LocalPosition();
            break;
        case Property::Rotation:
            original.rotation = static_cast<GameObject&>(target).GetTransform().LocalRotation();
            break;
        case Property::Scale:
            original.vector = static_cast<GameObject&>(target).GetTransform().LocalScale();
            break;
        case Property::Sprite:
            original.sprite = static_cast<SpriteRenderer&>(target)._sprite;
            break;
        case Property::Color:
            original.color = static_cast<SpriteRenderer&>(target)._color;
            break;
        case Property::Active:
            original.active = static_cast<GameObject&>(target).ActiveSelf();
            break;
        case Property::Float:
            original.floatTarget = *floatTarget;
            original.value = *floatTarget->Address();
            break;
    }
    // The present size is the index that the push_back below gives the new entry.
    _recorded.emplace(key, _originals.size());
    _originals.push_back(std::move(original));
}

void AnimationBindings::Apply(GameObject& root, const Ref<AnimationClip>& clipRef, float time) {
    if (!clipRef) return;
    const AnimationClip& clip = *clipRef;
    // Sampling searches the keys by binary search, so they must be sorted before any track is
    // read.
    clip.EnsurePrepared();
    ClipTargets& targets = Resolve(root, clipRef);
    // Every track after its first write: the recorded bit is looked at here, without the call.
    const auto unrecorded = [](std::uint8_t recorded, Property property) {
        return (recorded & Bit(static_cast<int>(property))) == 0;
    };
    if (targets.sprites.size() != clip._sprites.size() || targets.transforms.size() != clip._transforms.size() ||
        targets.colors.size() != clip._colors.size() || targets.activations.size() != clip._activations.size() ||
        targets.floats.size() != clip._floats.size()) {
        return;  // the clip was edited after it was bound; Rebind resolves it again
    }

    for (std::size_t i = 0; i < clip._sprites.size(); ++i) {
        auto& t = targets.sprites[i];
        SpriteRenderer* r = t.target.Get();
        // Null covers both a target that was missing when resolved and one destroyed since.
        if (r == nullptr) continue;
        if (unrecorded(t.recorded, Property::Sprite)) Record(Property::Sprite, *r, t.recorded);
        Sprite* sprite = clip.SampleSprite(clip._sprites[i], time);
        // The reference is assigned only on change, as a sprite usually stays the same for several
        // frames. A null sample is written as well.
        if (r->_sprite.Get() != sprite) r->_sprite = sprite;
    }
    for (std::size_t i = 0; i < clip._transforms.size(); ++i) {
        auto& t = targets.transforms[i];
        GameObject* o = t.target.Get();
        if (o == nullptr) continue;
        const TransformTrack& track = clip._transforms[i];
        Transform& transform = o->GetTransform();
        // A property without keys is neither recorded nor written, so other code may drive it and
        // RestoreDefaults leaves it alone.
        if (!track._position.empty()) {
            if (unrecorded(t.recorded, Property::Position)) Record(Property::Position, *o, t.recorded);
            const Vec2 p = AnimationClip::Sample(track._position, time);
            // The track has only x and y; z keeps its current value.
            transform.SetLocalPosition({p.x, p.y, transform.LocalPosition().z});
        }
        if (!track._rotation.empty()) {
            if (unrecorded(t.recorded, Property::Rotation)) Record(Property::Rotation, *o, t.recorded);
            // The angle is blended as a plain number and not along the shorter way round: halfway
            // from 350 to 10 degrees is 180. The result replaces the whole local rotation.
            transform.SetLocalRotation(Quat::FromZDegrees(AnimationClip::Sample(track._rotation, time)));
        }
        if (!track._scale.empty()) {
            if (unrecorded(t.recorded, Property::Scale)) Record(Property::Scale, *o, t.recorded);
            const Vec2 s = AnimationClip::Sample(track._scale, time);
            transform.SetLocalScale({s.x, s.y, transform.LocalScale().z});
        }
    }
    for (std::size_t i = 0; i < clip._colors.size(); ++i) {
        auto& t = targets.colors[i];
        SpriteRenderer* r = t.target.Get();
        if (r == nullptr || clip._colors[i]._keys.empty()) continue;
        if (unrecorded(t.recorded, Property::Color)) Record(Property::Color, *r, t.recorded);
        r->_color = AnimationClip::Sample(clip._colors[i]._keys, time);
    }
    for (std::size_t i = 0; i < clip._floats.size(); ++i) {
        auto& t = targets.floats[i];
        // The address is read anew in each call and is null once the component is gone, so a
        // cached pointer is never written through after that.
        float* value = t.target.Address();
        if (value == nullptr || clip._floats[i]._keys.empty()) continue;
        if (unrecorded(t.recorded, Property::Float))
            Record(Property::Float, *t.target.component, t.recorded, &t.target);
        *value = AnimationClip::Sample(clip._floats[i]._keys, time);
    }
    // Activation runs hooks, which may do anything (even rebind this animator): it comes last, from a list of
    // its own.
    std::vector<std::pair<Ref<GameObject>, bool>> activations;
    // This loop only samples, records and collects. The references in the list turn null if a hook
    // of an earlier entry destroys a later object.
    for (std::size_t i = 0; i < clip._activations.size(); ++i) {
        auto& t = targets.activations[i];
        GameObject* o = t.target.Get();
        if (o == nullptr || clip._activations[i]._keys.empty()) continue;
        const bool active = AnimationClip::Sample(clip._activations[i]._keys, time);
        // Recorded even if the flag already matches, so the default is the state before the clip
        // first touched it.
        if (unrecorded(t.recorded, Property::Active)) Record(Property::Active, *o, t.recorded);
        if (o->ActiveSelf() != active) activations.emplace_back(o, active);
    }
    // From the first SetActive on, a hook may have cleared the bindings, so this loop must not use
    // the targets or their tracks. Existence and pending destruction are tested per entry, because
    // an earlier hook can change both.
    for (auto& [object, active] : activations) {
        if (object && !Doomed(*object)) object->SetActive(active);
    }
}

// The records are moved into a local list and the members cleared before anything is written back.
// Hooks run by SetActive may therefore apply clips again and start new records without disturbing
// the loops here.
void AnimationBindings::RestoreDefaults() {
    std::vector<Original> originals = std::move(_originals);
    // A moved-from vector is only guaranteed to be valid, not empty, hence the explicit clear.
    _originals.clear();
    _recorded.clear();
    // The targets must go together with the records: their bits would still say "recorded", and
    // the next Apply would write without saving a default.
    Forget();
    for (const Original& o : originals) {
        Object* target = o.target.Get();
        if (target == nullptr) continue;
        switch (o.property) {
            case Property::Position:
                // Restores z too, as the whole vector was recorded.
                static_cast<GameObject*>(target)->GetTransform().SetLocalPosition(o.vector);
                break;
            case Property::Rotation:
                static_cast<GameObject*>(target)->GetTransform().SetLocalRotation(o.rotation);
                break;
            case Property::Scale:
                static_cast<GameObject*>(target)->GetTransform().SetLocalScale(o.vector);
                break;
            case Property::Sprite:
                static_cast<SpriteRenderer*>(target)->_sprite = o.sprite;
                break;
            case Property::Color:
                static_cast<SpriteRenderer*>(target)->_color = o.color;
                break;
            case Property::Float:
                if (float* value = o.floatTarget.Address()) *value = o.value;
                break;
            // Active flags wait for the second pass, so that hooks run on objects whose other
            // values are already back.
            case Property::Active:
                break;
        }
    }
    for (const Original& o : originals) {
        if (o.property != Property::Active) continue;
        auto* object = static_cast<GameObject*>(o.target.Get());
        // An unchanged flag triggers no call, and an object being destroyed is left as it is.
        if (object != nullptr && object->ActiveSelf() != o.active && !Doomed(*object)) object->SetActive(o.active);
    }
}

}  // namespace Engine
