// Physics2D: Box2D bodies that follow the colliders, the point query and the trigger contact pass.
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include <box2d/box2d.h>

#include "engine/log/log.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_pointer_events.h"
#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"

namespace Engine {

static_assert(ColliderShape::kMaxCorners == b2_maxPolygonVertices);

namespace {

// Coordinates beyond this (world units) are refused: the library asserts on non-finite bounds, and
// sums of such values could overflow.
constexpr float kMaxCoordinate = 1e9f;
// Corners closer than this are one corner. Twice the library's own welding distance, so that it never
// merges corners we pass.
constexpr float kWeldDistance = b2_linearSlop;
// Pieces with a smaller area (or circles with a smaller radius) are dropped silently: a zero scale is
// normal (objects growing from nothing), and the library refuses degenerate polygons.
constexpr float kMinArea = 1e-5f;
constexpr float kMinRadius = 1e-5f;

bool Finite(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; }
bool Finite(Vec2 v) { return Finite(v.x) && Finite(v.y); }

struct Placement {
    Vec2 position;
    float angle = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

// A transform's world values, as read; compared first so that unmoved objects cost no trigonometry.
struct WorldValues {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    friend bool operator==(const WorldValues&, const WorldValues&) = default;
};

WorldValues WorldValuesOf(const Transform& t) { return {t.Position(), t.Rotation(), t.LossyScale()}; }

// The world placement projected onto the xy plane: the images of the local x and y axes give the angle
// (from x) and the signed scales (y measured in the turned frame, so mirrors keep their sign).
Placement PlacementOf(const WorldValues& w) {
    const Vec3 p = w.position;
    const Quat q = w.rotation;
    const Vec3 s = w.scale;
    const Vec3 ax = q.Rotate({s.x, 0.0f, 0.0f});
    const Vec3 ay = q.Rotate({0.0f, s.y, 0.0f});
    Placement out;
    out.position = {p.x, p.y};
    const float xLength = std::sqrt(ax.x * ax.x + ax.y * ax.y);
    if (xLength > 0.0f) {
        out.angle = std::atan2(ax.y, ax.x);
        const float c = std::cos(out.angle);
        const float sn = std::sin(out.angle);
        out.scale = {xLength, -sn * ay.x + c * ay.y};
    } else {
        const float yLength = std::sqrt(ay.x * ay.x + ay.y * ay.y);
        out.angle = yLength > 0.0f ? std::atan2(ay.y, ay.x) - b2_pi * 0.5f : 0.0f;
        out.scale = {0.0f, yLength};
    }
    return out;
}

bool Finite(const Placement& p) { return Finite(p.position) && std::isfinite(p.angle) && Finite(p.scale); }

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

// Draw order of an object: the highest (layer rank, order) among its renderers.
struct DrawKey {
    int rank = INT_MIN;
    std::int32_t order = INT32_MIN;
};

DrawKey DrawKeyOf(const std::vector<const Renderer*>& renderers) {
    DrawKey key;
    for (const Renderer* r : renderers) {
        const DrawKey k{r->SortingLayerRank(), r->SortingOrder()};
        if (k.rank > key.rank || (k.rank == key.rank && k.order > key.order)) key = k;
    }
    return key;
}

// An object's renderers, remembered with the component list they were read from. Components are only ever
// appended or taken out (and a destroyed one leaves the list at once, except while its whole object goes,
// when the object's colliders have left the world already), so the same count ending in the same live
// component means the same renderers.
struct RendererMemo {
    std::size_t componentCount = 0;
    Ref<const Component> last;
    std::vector<const Renderer*> renderers;
    bool filled = false;

    const std::vector<const Renderer*>& Of(const GameObject& object) {
        const std::size_t count = object.ComponentCount();
        const Component* lastNow = count > 0 ? &object.ComponentAt(count - 1) : nullptr;
        if (filled && count == componentCount && last.Get() == lastNow) return renderers;
        renderers.clear();
        for (const Renderer* r : object.GetComponents<Renderer>()) renderers.push_back(r);
        componentCount = count;
        last = lastNow;
        filled = true;
        return renderers;
    }
};

// Whether the object or one above it is on its way out (destroyed now or at the next destroy point).
bool GoingAway(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o->IsDestroyRequested()) return true;
    }
    return false;
}

enum class ContactEdge : std::uint8_t { Enter, Exit };

// Tells every active and enabled behaviour of `receiver`'s object about `other`. Both are re-checked
// before each call, since callbacks may destroy either.
void Deliver(ContactEdge edge, const Ref<Collider2D>& receiver, const Ref<Collider2D>& other) {
    if (!receiver || !other) return;
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* b : receiver->GetGameObject().GetComponents<Behaviour>()) targets.emplace_back(b);
    for (const Ref<Behaviour>& target : targets) {
        if (!target || !other || !target->IsActiveAndEnabled()) continue;
        if (edge == ContactEdge::Enter) {
            Runtime::Guard(target.Get(), "OnTriggerEnter2D", [&] { target->OnTriggerEnter2D(*other); });
        } else {
            Runtime::Guard(target.Get(), "OnTriggerExit2D", [&] { target->OnTriggerExit2D(*other); });
        }
    }
}

std::uint64_t g_nextSerial = 1;

Physics2D* FindWorld(const Runtime& runtime) { return runtime.FindFrameSystem<Physics2D>(); }

}  // namespace

struct Physics2D::Impl {
    struct Entry {
        Collider2D* collider = nullptr;
        b2Body* body = nullptr;
        WorldValues values;
        Placement placement;
        std::uint32_t shapeVersion = 0;
        bool hasShape = false;
        bool warned = false;
        // Joined, moved or changed outline since the last contact pass: its pairs are tested again.
        bool changed = true;
        RendererMemo drawn;
    };
    // A contact between two colliders, the older (lower serial) first.
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    // Each side hears the ending of a contact only when it heard its beginning (a callback of the first
    // side may end the contact before the second side is told).
    struct Contact {
        Ref<Collider2D> first;
        Ref<Collider2D> second;
        bool firstHeard = false;
        bool secondHeard = false;
    };
    struct Found {
        PairKey key;
        Collider2D* first;
        Collider2D* second;
    };
    struct Hit {
        DrawKey draw;
        std::uint64_t serial;
        Collider2D* collider;
    };

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<Entry> entries;
    std::map<PairKey, Contact> contacts;
    std::uint64_t syncedVersion = 0;
    bool dirty = false;
    bool moved = false;
    // Grows whenever a collider joins or leaves the world or its body moves or changes its outline: the
    // colliders containing a point can only differ between two queries when it grew in between.
    std::uint64_t hitVersion = 1;
    // The colliders at the last queried point (hit order is applied afresh at every query, since draw
    // order may change without anything moving).
    struct PointMemo {
        Vec2 point;
        std::uint64_t version = 0;
        std::vector<Hit> hits;
    };
    PointMemo memo;
    ColliderShape shape;
    std::vector<Hit> hits;
    std::vector<Found> found;
    std::vector<Collider2D*> partners;

    ~Impl() {
        for (Entry& e : entries) e.collider->_physics = nullptr;
    }

    static PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
        return a._serial < b._serial ? PairKey{a._serial, b._serial} : PairKey{b._serial, a._serial};
    }

    // ---- Bodies ----

    void ClearFixtures(Entry& e) {
        for (b2Fixture* f = e.body->GetFixtureList(); f != nullptr;) {
            b2Fixture* next = f->GetNext();
            e.body->DestroyFixture(f);
            f = next;
        }
        e.hasShape = false;
    }

    void MarkUnusable(Entry& e) {
        ClearFixtures(e);
        e.changed = true;
        ++hitVersion;
        if (!e.warned) {
            e.warned = true;
            Log::Warning(
                "Collider2D left out of the physics world: its placement or outline is not finite or too large",
                e.collider);
        }
    }

    void AddFixture(Entry& e, const b2Shape& s) {
        b2FixtureDef def;
        def.shape = &s;
        def.density = 0.0f;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(e.collider);
        e.body->CreateFixture(&def);
    }

    // Rebuilds the fixtures of `e` for its current placement and outline; false when something is not
    // finite (the entry is then left without fixtures).
    bool BuildFixtures(Entry& e) {
        ClearFixtures(e);
        shape.Clear();
        e.collider->BuildShape(e.placement.scale, shape);
        e.shapeVersion = e.collider->ShapeVersion();
        for (const ColliderShape::Circle& c : shape.circles) {
            if (!Finite(c.center) || !Finite(c.radius)) return false;
            if (c.radius < kMinRadius) continue;
            b2CircleShape circle;
            circle.m_p.Set(c.center.x, c.center.y);
            circle.m_radius = c.radius;
            AddFixture(e, circle);
        }
        for (const ColliderShape::Convex& piece : shape.polygons) {
            b2Vec2 corners[b2_maxPolygonVertices];
            std::int32_t count = 0;
            for (std::size_t i = 0; i < piece.count; ++i) {
                const Vec2 v = piece.corners[i];
                if (!Finite(v)) return false;
                const b2Vec2 p(v.x, v.y);
                bool distinct = true;
                for (std::int32_t k = 0; k < count && distinct; ++k)
                    distinct = b2Distance(p, corners[k]) > kWeldDistance;
                if (distinct) corners[count++] = p;
            }
            if (count < 3) continue;
            float twiceArea = 0.0f;
            for (std::int32_t i = 0; i < count; ++i)
                twiceArea += b2Cross(corners[i] - corners[0], corners[(i + 1) % count] - corners[0]);
            if (std::fabs(twiceArea) * 0.5f < kMinArea) continue;
            b2PolygonShape polygon;
            polygon.Set(corners, count);
            // No skin: contacts and hits follow the authored outline exactly.
            polygon.m_radius = 0.0f;
            AddFixture(e, polygon);
        }
        e.hasShape = e.body->GetFixtureList() != nullptr;
        return true;
    }

    // Brings one body up to date with its collider; `force` rebuilds the outline.
    void Sync(Entry& e, bool force) {
        const WorldValues values = WorldValuesOf(e.collider->GetGameObject().GetTransform());
        if (!force && values == e.values && e.shapeVersion == e.collider->ShapeVersion()) return;
        e.values = values;
        const Placement now = PlacementOf(values);
        if (!Finite(now)) {
            e.placement = now;
            MarkUnusable(e);
            return;
        }
        const bool poseChanged = now.position != e.placement.position || now.angle != e.placement.angle;
        const bool outlineChanged = force || now.scale != e.placement.scale ||
                                    e.shapeVersion != e.collider->ShapeVersion() || !Finite(e.placement);
        if (!poseChanged && !outlineChanged) return;
        e.placement = now;
        e.body->SetTransform(b2Vec2(now.position.x, now.position.y), now.angle);
        e.changed = true;
        moved = true;
        ++hitVersion;
        if (outlineChanged) {
            if (BuildFixtures(e)) {
                e.warned = false;
            } else {
                MarkUnusable(e);
            }
        }
    }

    void SyncAll() {
        const std::uint64_t version = Transform::PlacementVersion();
        if (version == syncedVersion && !dirty) return;
        syncedVersion = version;
        dirty = false;
        for (Entry& e : entries) Sync(e, false);
    }

    // ---- Membership ----

    void Add(Collider2D& collider, Physics2D& owner) {
        if (collider._serial == 0) collider._serial = g_nextSerial++;
        Entry e;
        e.collider = &collider;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        e.body = world.CreateBody(&def);
        collider._physics = &owner;
        collider._entry = static_cast<std::uint32_t>(entries.size());
        entries.push_back(e);
        ++hitVersion;
        // Not finite yet, so the first Sync places the body and builds the outline.
        entries.back().placement.position.x = INFINITY;
        entries.back().placement.scale.x = INFINITY;
        Sync(entries.back(), true);
    }

    void Remove(Collider2D& collider) {
        const std::size_t index = collider._entry;
        world.DestroyBody(entries[index].body);
        if (index + 1 != entries.size()) {
            entries[index] = entries.back();
            entries[index].collider->_entry = static_cast<std::uint32_t>(index);
        }
        entries.pop_back();
        collider._physics = nullptr;
        ++hitVersion;
    }

    // Takes every contact of `collider` out of the contact list, in contact order.
    std::vector<Contact> TakeContacts(const Collider2D& collider) {
        std::vector<Contact> out;
        for (auto it = contacts.begin(); it != contacts.end();) {
            if (it->first.first == collider._serial || it->first.second == collider._serial) {
                out.push_back(std::move(it->second));
                it = contacts.erase(it);
            } else {
                ++it;
            }
        }
        return out;
    }

    // ---- Queries ----

    class PointQuery final : public b2QueryCallback {
    public:
        PointQuery(b2Vec2 point, std::vector<Hit>& hits) : _point(point), _hits(hits) {}
        bool ReportFixture(b2Fixture* fixture) override {
            if (!fixture->TestPoint(_point)) return true;
            Collider2D* c = ColliderOf(fixture);
            const bool seen = std::any_of(_hits.begin(), _hits.end(), [c](const Hit& h) { return h.collider == c; });
            if (!seen) _hits.push_back({DrawKey{}, c->_serial, c});
            return true;
        }

    private:
        b2Vec2 _point;
        std::vector<Hit>& _hits;
    };

    void CollidersAt(Vec2 point, std::vector<Collider2D*>& out) {
        out.clear();
        if (!Finite(point)) return;
        SyncAll();
        if (memo.version == hitVersion && memo.point == point) {
            hits = memo.hits;
        } else {
            hits.clear();
            const b2Vec2 p(point.x, point.y);
            PointQuery query(p, hits);
            b2AABB box;
            box.lowerBound = p;
            box.upperBound = p;
            world.QueryAABB(&query, box);
            memo.point = point;
            memo.version = hitVersion;
            memo.hits = hits;
        }
        for (Hit& h : hits) h.draw = DrawKeyOf(entries[h.collider->_entry].drawn.Of(h.collider->GetGameObject()));
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
            if (a.draw.rank != b.draw.rank) return a.draw.rank > b.draw.rank;
            if (a.draw.order != b.draw.order) return a.draw.order > b.draw.order;
            return a.serial < b.serial;
        });
        out.reserve(hits.size());
        for (const Hit& h : hits) out.push_back(h.collider);
    }

    bool Contains(const Collider2D& collider, Vec2 point) {
        if (!Finite(point)) return false;
        SyncAll();
        const Entry& e = entries[collider._entry];
        const b2Vec2 p(point.x, point.y);
        for (const b2Fixture* f = e.body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            if (f->TestPoint(p)) return true;
        }
        return false;
    }

    // ---- Trigger contacts ----

    [[nodiscard]] bool Changed(const Collider2D& c) const { return entries[c._entry].changed; }

    // Candidates touching one fixture of a changed collider. A pair is tested once: from its only
    // changed collider, or from the older one when both changed.
    class OverlapQuery final : public b2QueryCallback {
    public:
        OverlapQuery(const Impl& impl, const Collider2D& self, const b2Fixture& fixture,
                     std::vector<Collider2D*>& partners)
            : _impl(impl), _self(self), _fixture(fixture), _partners(partners) {}
        bool ReportFixture(b2Fixture* candidate) override {
            Collider2D* other = ColliderOf(candidate);
            if (other == &_self || &other->GetGameObject() == &_self.GetGameObject()) return true;
            if (!_self.IsTrigger() && !other->IsTrigger()) return true;
            if (_impl.Changed(*other) && other->_serial < _self._serial) return true;
            if (std::find(_partners.begin(), _partners.end(), other) != _partners.end()) return true;
            if (b2TestOverlap(_fixture.GetShape(), 0, candidate->GetShape(), 0, _fixture.GetBody()->GetTransform(),
                              candidate->GetBody()->GetTransform())) {
                _partners.push_back(other);
            }
            return true;
        }

    private:
        const Impl& _impl;
        const Collider2D& _self;
        const b2Fixture& _fixture;
        std::vector<Collider2D*>& _partners;
    };

    // Every overlapping pair with a trigger, sorted by key. Pairs of two unchanged colliders keep the
    // state of the last pass; only pairs with a changed collider are tested.
    void FindOverlaps() {
        found.clear();
        for (const auto& [key, contact] : contacts) {
            if (!Changed(*contact.first) && !Changed(*contact.second)) {
                found.push_back({key, contact.first.Get(), contact.second.Get()});
            }
        }
        const std::size_t carried = found.size();
        for (const Entry& e : entries) {
            if (!e.changed || !e.hasShape) continue;
            partners.clear();
            for (const b2Fixture* f = e.body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
                OverlapQuery query(*this, *e.collider, *f, partners);
                world.QueryAABB(&query, f->GetAABB(0));
            }
            for (Collider2D* other : partners) {
                const bool selfFirst = e.collider->_serial < other->_serial;
                found.push_back(
                    {KeyOf(*e.collider, *other), selfFirst ? e.collider : other, selfFirst ? other : e.collider});
            }
        }
        for (Entry& e : entries) e.changed = false;
        // The carried pairs come in key order already; only the tested ones need sorting.
        const auto byKey = [](const Found& a, const Found& b) { return a.key < b.key; };
        const auto tested = found.begin() + static_cast<std::ptrdiff_t>(carried);
        std::sort(tested, found.end(), byKey);
        std::inplace_merge(found.begin(), tested, found.end(), byKey);
    }

    void Step() {
        SyncAll();
        if (moved) {
            // No dynamic bodies and no time: this only settles the broad phase after bodies moved.
            world.Step(0.0f, 0, 0);
            moved = false;
        }
        FindOverlaps();

        // Compare with the contacts of the last step (both lists are sorted by key).
        std::vector<PairKey> ended;
        std::vector<std::pair<PairKey, Contact>> begun;
        auto c = contacts.begin();
        std::size_t i = 0;
        while (c != contacts.end() || i < found.size()) {
            if (i == found.size() || (c != contacts.end() && c->first < found[i].key)) {
                ended.push_back(c->first);
                ++c;
            } else if (c == contacts.end() || found[i].key < c->first) {
                begun.emplace_back(found[i].key, Contact{found[i].first, found[i].second});
                ++i;
            } else {
                ++c;
                ++i;
            }
        }

        // Callbacks may change the world (and the contact list) under us: every contact is checked
        // again just before it is reported.
        for (const PairKey& key : ended) {
            auto it = contacts.find(key);
            if (it == contacts.end()) continue;
            const Contact contact = std::move(it->second);
            contacts.erase(it);
            DeliverExit(contact);
        }
        for (auto& [key, contact] : begun) {
            if (!contact.first || !contact.second || !contact.first->IsInWorld() || !contact.second->IsInWorld())
                continue;
            if (contacts.contains(key)) continue;
            contact.firstHeard = true;
            contacts.emplace(key, contact);
            Deliver(ContactEdge::Enter, contact.first, contact.second);
            auto it = contacts.find(key);
            if (it == contacts.end()) continue;
            it->second.secondHeard = true;
            Deliver(ContactEdge::Enter, contact.second, contact.first);
        }
    }

    static void DeliverExit(const Contact& contact) {
        if (contact.firstHeard) Deliver(ContactEdge::Exit, contact.first, contact.second);
        if (contact.secondHeard) Deliver(ContactEdge::Exit, contact.second, contact.first);
    }
};

Physics2D::Physics2D(Runtime& /*runtime*/, CreationKey) : _impl(std::make_unique<Impl>()) {}

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Of(Runtime& runtime) {
    if (Physics2D* existing = FindWorld(runtime)) return *existing;
    auto owned = std::make_unique<Physics2D>(runtime, CreationKey{});
    Physics2D& physics = *owned;
    runtime.AdoptFrameSystem(std::move(owned));
    // Pointer callbacks on colliders come with the world.
    ColliderPointerEvents::Install(runtime);
    return physics;
}

Physics2D& Physics2D::Current() { return Of(Runtime::Current()); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    std::vector<Collider2D*> out;
    const Runtime* runtime = Runtime::TryCurrent();
    if (runtime == nullptr) return out;
    if (Physics2D* physics = FindWorld(*runtime)) physics->CollidersAt(point, out);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    const std::vector<Collider2D*> all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

void Physics2D::CollidersAt(Vec2 point, std::vector<Collider2D*>& out) { _impl->CollidersAt(point, out); }

std::size_t Physics2D::ColliderCount() const { return _impl->entries.size(); }

void Physics2D::PhysicsStep(float /*step*/) { _impl->Step(); }

void Physics2D::Register(Collider2D& collider) {
    if (collider._physics == this) return;
    if (collider._physics != nullptr) collider._physics->Unregister(collider);
    _impl->Add(collider, *this);
}

void Physics2D::Unregister(Collider2D& collider) {
    if (collider._physics != this) return;
    _impl->Remove(collider);
    std::vector<Impl::Contact> ended = _impl->TakeContacts(collider);
    if (ended.empty()) return;
    // The collider's own object hears the endings only while it stays active (the collider alone was
    // switched off or removed).
    const GameObject& own = collider.GetGameObject();
    const bool ownSideHears = own.ActiveInHierarchy() && !GoingAway(own);
    const Ref<Collider2D> self(&collider);
    for (Impl::Contact& contact : ended) {
        if (!ownSideHears) (contact.first == self ? contact.firstHeard : contact.secondHeard) = false;
        Impl::DeliverExit(contact);
    }
}

void Physics2D::Forget(Collider2D& collider) {
    if (collider._physics != this) return;
    _impl->Remove(collider);
    _impl->TakeContacts(collider);
}

void Physics2D::ShapeChanged() { _impl->dirty = true; }

bool Physics2D::Contains(const Collider2D& collider, Vec2 point) {
    return collider._physics == this && _impl->Contains(collider, point);
}

}  // namespace Engine
