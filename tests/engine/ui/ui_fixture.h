// UiFixture: a runtime with a 1280 × 720 screen and helpers that build canvases and UI elements.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace EngineTest {

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { Engine::Screen::SetSize(1280, 720); }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }

    // A root overlay canvas; with a reference resolution, scaled to it (matching the width).
    Engine::Canvas& MakeCanvas(const std::string& name, Engine::Vec2 referenceResolution = {0, 0}) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.AddComponent<Engine::RectTransform>();
        if (referenceResolution.x > 0) {
            auto& scaler = object.AddComponent<Engine::CanvasScaler>();
            scaler._uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            scaler._referenceResolution = referenceResolution;
        }
        return object.AddComponent<Engine::Canvas>();
    }

    // A UI element under `parent` with the given rectangle.
    static Engine::RectTransform& MakeElement(Engine::GameObject& parent, const std::string& name,
                                              Engine::Vec2 anchorMin, Engine::Vec2 anchorMax, Engine::Vec2 pivot,
                                              Engine::Vec2 anchoredPosition, Engine::Vec2 sizeDelta) {
        Engine::GameObject& object = Engine::GameObject::Create(name, *parent.GetScene(), &parent);
        object.SetActive(false);
        auto& rt = object.AddComponent<Engine::RectTransform>();
        rt._anchorMin = anchorMin;
        rt._anchorMax = anchorMax;
        rt._pivot = pivot;
        rt._anchoredPosition = anchoredPosition;
        rt._sizeDelta = sizeDelta;
        object.SetActive(true);
        return rt;
    }

    // A centred element of a fixed size.
    static Engine::RectTransform& MakeBox(Engine::GameObject& parent, const std::string& name, Engine::Vec2 position,
                                          Engine::Vec2 size) {
        return MakeElement(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }

    // A font whose file does not exist: every character is a box 0.6 em wide (spaces 0.3 em), ascent 0.8 em,
    // descent 0.2 em, 1.2 em between lines — exact numbers for layout tests.
    Engine::Font& MetricFont() {
        if (!_metricFont) {
            _metricFont = std::make_unique<Engine::Font>();
            _metricFont->_file = "/nonexistent/velora-metric-font.ttf";
        }
        return *_metricFont;
    }

    Engine::Runtime runtime;

private:
    std::unique_ptr<Engine::Font> _metricFont;
};

}  // namespace EngineTest
