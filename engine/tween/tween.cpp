// Tween: the generic and the target factories.
#include "engine/tween/tween.h"

#include <utility>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/property_tween.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"

namespace Engine {

// Builds property tweens from a getter, a setter and an end value, and hands back light handles to
// them. The public factories all lead to Make, which creates the core, binds it to its target if
// there is one and registers it with the current runtime's TweenSystem. The handle refers to the
// core weakly, so the system's shared pointer is what keeps the tween alive once Make returns.
// Registering does not step the tween, so settings chained directly onto the returned handle are
// in place before its first step.
template <class V>
Tween Tween::Make(std::function<V()> getter, std::function<void(V)> setter, V end, float duration, bool relative,
                  Object* target) {
    auto core =
        std::make_shared<detail::PropertyTween<V>>(std::move(getter), std::move(setter), end, duration, relative);
    if (target != nullptr) core->Bind(*target);
    TweenSystem::Of(Runtime::Current()).Add(core);
    return Tween(core);
}

Tween Tween::SetEase(Ease ease) {
    const auto core = Lock();
    if (core && !core->HasEnded()) {
        // The ease belongs to PropertyTween<V>, not to the shared core, so the value type has to
        // be found by casting. At most one of the three casts succeeds; a new value type needs its
        // own line here or SetEase does nothing for it.
        if (auto* f = dynamic_cast<detail::PropertyTween<float>*>(core.get())) f->ease = ease;
        if (auto* v = dynamic_cast<detail::PropertyTween<Vec3>*>(core.get())) v->ease = ease;
        if (auto* c = dynamic_cast<detail::PropertyTween<Color>*>(core.get())) c->ease = ease;
    }
    return *this;
}

// With no target the core counts as alive until SetTarget binds one, so whatever the getter and
// setter capture has to outlive the tween until then.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Make<float>(std::move(getter), std::move(setter), end, duration, false, nullptr);
}

Tween Tween::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
    return Make<Vec3>(std::move(getter), std::move(setter), end, duration, false, nullptr);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Make<Color>(std::move(getter), std::move(setter), end, duration, false, nullptr);
}

// The accessors below hold plain pointers: a tween calls them only while its bound target lives, and
// the transform lives inside the bound object.

Tween Tween::ScaleTo(Transform& transform, float uniformScale, float duration) {
    return ScaleTo(transform, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

Tween Tween::ScaleTo(Transform& transform, Vec3 scale, float duration) {
    Transform* t = &transform;
    return Make<Vec3>([t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, scale, duration, false,
                      &transform.GetGameObject());
}

Tween Tween::MoveTo(Transform& transform, Vec3 worldPosition, float duration) {
    Transform* t = &transform;
    return Make<Vec3>([t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, worldPosition, duration, false,
                      &transform.GetGameObject());
}

Tween Tween::MoveLocalTo(Transform& transform, Vec3 localPosition, float duration) {
    Transform* t = &transform;
    return Make<Vec3>([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, localPosition,
                      duration, false, &transform.GetGameObject());
}

Tween Tween::MoveBy(Transform& transform, Vec3 localDelta, float duration) {
    Transform* t = &transform;
    // Passing true makes the end value an offset: from local x 3, a delta of 2 ends at x 5.
    return Make<Vec3>([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, localDelta, duration,
                      true, &transform.GetGameObject());
}

Tween Tween::MoveYBy(Transform& transform, float deltaY, float duration) {
    Transform* t = &transform;
    // Reads the position afresh on each call and replaces y alone, so x and z written by another
    // tween in the same frame survive.
    auto setY = [t](float y) {
        Vec3 p = t->LocalPosition();
        p.y = y;
        t->SetLocalPosition(p);
    };
    return Make<float>([t] { return t->LocalPosition().y; }, setY, deltaY, duration, true, &transform.GetGameObject());
}

Tween Tween::RotateZTo(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    // Plain numbers are eased here: from a reading of 170 to a target of -170 the angle runs back
    // through 0, a turn of 340 degrees rather than 20.
    return Make<float>([t] { return t->LocalRotation().EulerDegrees().z; },
                       [t](float z) { t->SetLocalRotation(Quat::FromZDegrees(z)); }, degrees, duration, false,
                       &transform.GetGameObject());
}

Tween Tween::ColorTo(SpriteRenderer& renderer, Color color, float duration) {
    SpriteRenderer* r = &renderer;
    return Make<Color>([r] { return r->GetColor(); }, [r](Color c) { r->SetColor(c); }, color, duration, false,
                       &renderer);
}

Tween Tween::FadeTo(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Make<float>([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration, false, &group);
}

Tween Tween::FadeTo(SpriteRenderer& renderer, float alpha, float duration) {
    SpriteRenderer* r = &renderer;
    // Takes the current colour on each call, so a tween changing red, green or blue meanwhile is
    // not overwritten with old values.
    auto setAlpha = [r](float a) {
        Color c = r->GetColor();
        c.a = a;
        r->SetColor(c);
    };
    return Make<float>([r] { return r->GetColor().a; }, setAlpha, alpha, duration, false, &renderer);
}

}  // namespace Engine
