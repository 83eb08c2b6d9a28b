// DemoHud: a rich-text label over the demo, drawn by the interface layer.
#include "app/demo/demo_hud.h"

#include <string>

#include "app/demo/demo_base.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace VeloraDemo {

// Builds a small text panel on a screen canvas and keeps its text in step with the base.
// MakeDemoHud creates the objects and gives the label to a DemoHud component. That component's
// Update looks the base up by type and rewrites the text only when the stock or the number of
// walkers has changed.
void DemoHud::Update() {
    const DemoBase* base = Engine::FindObjectOfType<DemoBase>();
    if (!_label || base == nullptr) return;
    // Packs both numbers into one value to compare: 35 goods and 6 walkers give 3506. The pairs
    // stay distinct only while there are fewer than 100 walkers.
    const int shown = base->Stock() * 100 + base->Walkers();
    // _shownStock starts at -1, so the first result is written even when it is 0.
    if (shown == _shownStock) return;
    _shownStock = shown;
    _label->SetText("<b>Velora</b> engine demo\n<color=#F4CC61>" + std::to_string(base->Walkers()) +
                    "</color> walkers, <color=#F4CC61>" + std::to_string(base->Stock()) + "</color> goods at the base");
}

namespace {

Engine::RectTransform& Element(Engine::GameObject& parent, const std::string& name, Engine::Vec2 anchor,
                               Engine::Vec2 position, Engine::Vec2 size) {
    Engine::GameObject& object = Engine::GameObject::Create(name, *parent.GetScene(), &parent);
    auto& rt = object.AddComponent<Engine::RectTransform>();
    // Both anchors and the pivot share one point, so the size is the element's full size and the
    // position is its offset from that point of the parent.
    rt._anchorMin = anchor;
    rt._anchorMax = anchor;
    rt._pivot = anchor;
    rt._anchoredPosition = position;
    rt._sizeDelta = size;
    return rt;
}

}  // namespace

void MakeDemoHud(Engine::Scene& scene) {
    Engine::GameObject& root = Engine::GameObject::Create("HUD", scene);
    root.AddComponent<Engine::RectTransform>();
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler._uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler._referenceResolution = {1280, 720};
    root.AddComponent<Engine::Canvas>();

    Engine::RectTransform& panel = Element(root, "Panel", {0, 1}, {16, -16}, {360, 76});
    panel.GetGameObject().AddComponent<Engine::UiImage>().SetColor({0.08f, 0.10f, 0.07f, 0.72f});
    // A child of the panel, so its offset counts from the panel's corner: 14 + 340 stays within
    // 360, and 10 + 60 within 76.
    Engine::RectTransform& label = Element(panel.GetGameObject(), "Label", {0, 1}, {14, -10}, {340, 60});
    auto& text = label.GetGameObject().AddComponent<Engine::Text>();
    text.SetFontSize(22);
    text.SetColor({0.96f, 0.95f, 0.90f, 1});
    text.SetText("<b>Velora</b> engine demo");
    root.AddComponent<DemoHud>()._label = &text;
}

}  // namespace VeloraDemo

VELORA_REGISTER_CLASS(VeloraDemo::DemoHud)
