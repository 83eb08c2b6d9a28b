// Graphic: tint fades, hit tests and the canvas a graphic belongs to.
#include "engine/ui/graphic.h"

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_system.h"

namespace Engine {

// Computes a graphic's tint, colour, material and hit area on demand. A fade is stored as two
// colours, a start time and a duration, and CurrentTint() works out the value whenever it is read,
// so nothing has to advance it per frame. Now() supplies the clock for both starting and reading a
// fade, and gives 0 when no runtime exists.
double Graphic::Now(bool realTime) {
    if (Runtime::TryCurrent() == nullptr) return 0.0;
    return realTime ? Time::UnscaledTime() : Time::CurrentTime();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // The tint is read before _fade is overwritten, so a fade that interrupts another starts from
    // the colour reached so far instead of jumping.
    const Color current = CurrentTint();
    if (!useAlpha) target.a = current.a;
    _fade.from = current;
    _fade.to = target;
    _fade.duration = duration > 0 ? duration : 0.0f;
    _fade.realTime = ignoreTimeScale;
    _fade.start = Now(ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = CurrentTint();
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

Color Graphic::CurrentTint() const {
    // This also keeps the division below from dividing by zero. Halfway through a 0.5 s fade, at
    // 0.25 s, t is 0.5 and the tint is midway between the two colours.
    if (_fade.duration <= 0) return _fade.to;
    const auto t = static_cast<float>((Now(_fade.realTime) - _fade.start) / _fade.duration);
    if (t >= 1.0f) return _fade.to;
    return UiMath::Lerp(_fade.from, _fade.to, UiMath::Clamp01(t));
}

Color Graphic::DrawnColor() const { return UiMath::Multiply(_color, CurrentTint()); }

void Graphic::SetSharedMaterial(Material* material) {
    _material = material;
    // DrawingMaterial() prefers the graphic's own copy, so the copy must go for the new shared
    // material to show. References from GetMaterial() end here.
    _materialInstance.reset();
}

Material& Graphic::GetMaterial() {
    if (!_materialInstance) {
        const Material& source = _material ? *_material : Material::Default();
        _materialInstance = source.Clone();
    }
    return *_materialInstance;
}

const Material* Graphic::DrawingMaterial() const {
    if (_materialInstance) return _materialInstance.get();
    return _material.Get();
}

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
    const RectTransform* rt = GetRectTransform();
    return rt != nullptr ? rt->RootCanvas() : nullptr;
}

void Graphic::PopulateMesh(std::vector<UiQuad>& /*out*/, float /*pixelsPerUnit*/) {}

bool Graphic::HitsLocalPoint(Vec2 local) const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) return false;
    const Rect r = rt->GetRect();
    // Edges count as inside, so a point on the border shared by two graphics hits both.
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

void Graphic::OnEnable() { UiSystem::MarkLayoutDirty(*this); }
void Graphic::OnDisable() { UiSystem::MarkLayoutDirty(*this); }

}  // namespace Engine

VELORA_REGISTER_CLASS(Engine::Graphic)
