// UI authored in content: a menu scene whose button, sprite-tagged label and slider work as authored.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/input/injected_input.h"
#include "engine/object/behaviour.h"
#include "engine/object/find.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

// Receiver for the callbacks that the scene's button and slider name. Both methods append a string
// to the same vector, so one comparison at the end checks which methods ran, with which arguments
// and in which order.
class MenuActions : public Engine::Behaviour {
    VELORA_CLASS(MenuActions, Engine::Behaviour)

public:
    std::vector<std::string> calls;
    void Open(const std::string& what) { calls.push_back("Open " + what); }
    // The value is turned into a whole percentage by a cast that drops the fraction, so 0.75 is
    // recorded as "Volume 75".
    void Volume(float value) { calls.push_back("Volume " + std::to_string(static_cast<int>(value * 100))); }
    // These strings are what the scene's "_method" entries must spell: the button asks for "Open"
    // and the slider for "Volume". Renaming one here without the scene text below breaks the link,
    // and the compiler cannot notice.
    static void DeclareMethods(Engine::Methods<MenuActions>& m) {
        m.Add("Open", &MenuActions::Open).Add("Volume", &MenuActions::Volume);
    }
};

class UiContentTest : public UiFixture {
protected:
    // The database is built from the base class's runtime, which is constructed before this member
    // and destroyed after it.
    Engine::ContentDatabase database{runtime};
};

TEST_F(UiContentTest, AnAuthoredMenuLoadsAndItsButtonsCallsAndSpriteTagsWork) {
    Engine::ContentSources sources;
    sources.assets.push_back(
        {"ui/coin", "memory/coin.asset.json", R"({"class": "Sprite", "name": "coin", "_pixelSize": [32, 32]})", {}});
    sources.assets.push_back({"ui/button",
                              "memory/button.asset.json",
                              R"({"class": "Sprite", "name": "button", "_pixelSize": [64, 32]})",
                              {}});
    sources.assets.push_back({"ui/button_hover",
                              "memory/button_hover.asset.json",
                              R"({"class": "Sprite", "name": "button_hover", "_pixelSize": [64, 32]})",
                              {}});
    // Both controls reach the receiver through the id "actions" of the first object. The button's
    // target names the object alone, while the slider's also names the component. The button keeps
    // a number and a string argument side by side, and the expected "Open map" shows that the
    // string is the one handed to a method taking a string.
    sources.scenes.push_back({"Menu",
                              "memory/Menu.scene.json",
                              R"({"objects": [
        {"name": "Actions", "id": "actions", "components": [{"class": "MenuActions"}]},
        {"name": "Canvas", "components": [
            {"class": "RectTransform"},
            {"class": "CanvasScaler", "_uiScaleMode": 1, "_referenceResolution": [1920, 1080]},
            {"class": "Canvas", "_sortingLayerName": "UI", "_sortingOrder": 100}],
         "children": [
            {"name": "Play", "components": [
                {"class": "RectTransform", "_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5], "_sizeDelta": [300, 90]},
                {"class": "UiImage", "_sprite": {"asset": "ui/button"}, "_type": 1,
                 "_border": {"_left": 8, "_bottom": 8, "_right": 8, "_top": 8}},
                {"class": "Button", "_transition": 2,
                 "_spriteState": {"_highlightedSprite": {"asset": "ui/button_hover"}},
                 "_colors": {"_fadeDuration": 0},
                 "_onClick": [{"_target": {"object": "actions"}, "_method": "Open", "_argument": 3,
                               "_stringArgument": "map"}]}]},
            {"name": "Cost", "components": [
                {"class": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [1, 1], "_pivot": [0.5, 1],
                 "_sizeDelta": [-40, 60]},
                {"class": "Text", "_text": "<b>Cost:</b> 5 <sprite=\"coin\" index=0>", "_fontSize": 32,
                 "_alignment": 4, "_color": "#FFEEDD"}]},
            {"name": "Music", "components": [
                {"class": "RectTransform", "_anchorMin": [0.5, 0], "_anchorMax": [0.5, 0], "_anchoredPosition": [0, 100],
                 "_sizeDelta": [400, 40]},
                {"class": "UiImage"},
                {"class": "Slider", "_value": 0.25,
                 "_onValueChanged": [{"_target": {"object": "actions", "component": "MenuActions"},
                                      "_method": "Volume", "_argument": 6}]}]}
         ]}
    ]})",
                              {}});
    // The failure message is built only when loading fails, so the front of the problem list is
    // not read after a successful load.
    ASSERT_TRUE(database.LoadSources(sources)) << database.Problems().front().message;
    Engine::SceneManager::LoadScene("Menu");
    Frame();

    auto* actions = Engine::FindObjectOfType<MenuActions>();
    auto* button = Engine::FindObjectOfType<Engine::Button>();
    auto* label = Engine::FindObjectOfType<Engine::Text>();
    auto* slider = Engine::FindObjectOfType<Engine::Slider>();
    // This has to be an ASSERT, since all four pointers are dereferenced further down.
    ASSERT_TRUE(actions != nullptr && button != nullptr && label != nullptr && slider != nullptr);
    // The sprite is looked up by its name, "coin", as the tag in the label does, and not by its
    // asset id "ui/coin".
    EXPECT_EQ(label->ResolvedSprites(),
              (std::vector<const Engine::Sprite*>{database.FindAsset<Engine::Sprite>("coin")}));
    // "#FFEEDD" has no alpha digits, so the expected alpha is 1. The other channels are the hex
    // pairs divided by 255.
    EXPECT_EQ(label->GetColor(), (Engine::Color{1, 0xEE / 255.0f, 0xDD / 255.0f, 1}));

    // The scaled canvas is 1920 units wide on the 1280-pixel screen; the button is at the centre.
    Engine::InjectedInput::MovePointer(640, 360);
    Frame();
    // The authored fade duration is 0, and the highlighted sprite is expected after a single
    // frame.
    EXPECT_EQ(button->GetImage()->ActiveSprite()->Name(), "button_hover");
    Engine::InjectedInput::Click(640, 360);
    Frame();
    // The slider is 400 units wide (267 pixels) and 100 units (67 pixels) above the bottom.
    Engine::InjectedInput::Click(640 + 100 * 2.0f / 3.0f, 100 * 2.0f / 3.0f);
    // Both clicks get a frame of their own, which fixes the order of the two recorded calls.
    Frame();
    // The slider's click lands 100 units right of its centre, so the value is (200 + 100) / 400 =
    // 0.75. The authored starting value 0.25 must not be reported: a "Volume 25" entry from
    // loading the scene would make this comparison fail.
    EXPECT_EQ(actions->calls, (std::vector<std::string>{"Open map", "Volume 75"}));
}

}  // namespace
}  // namespace EngineTest

// The macro stands outside the namespaces and takes the qualified name, while the scene text
// refers to the class simply as "MenuActions".
VELORA_REGISTER_CLASS(EngineTest::MenuActions)
