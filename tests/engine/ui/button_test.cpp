// Buttons through a scripted pointer: sprite-swap and colour-tint states, clicks, authored calls and listeners.
#include "engine/ui/button.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/injected_input.h"
#include "engine/log/log_capture.h"
#include "engine/object/behaviour.h"
#include "engine/object/find.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace EngineTest {
namespace {

using Engine::InjectedInput;
using State = Engine::Selectable::SelectionState;

// Receives authored calls.
class Jukebox : public Engine::Behaviour {
    VELORA_CLASS(Jukebox, Engine::Behaviour)

public:
    // What was called, in order. The number of entries also tells a listener how many calls ran
    // before it.
    std::vector<std::string> calls;
    void Play() { calls.emplace_back("Play"); }
    // Writes the volume in whole tenths, so that 0.5 becomes "Volume 5" and the text doesn't
    // depend on how a float is printed.
    void Volume(float v) { calls.push_back("Volume " + std::to_string(static_cast<int>(v * 10))); }
    // Ties the names used in authored calls to the member functions. A call finds its method by
    // this text, so it must match `_method` exactly.
    static void DeclareMethods(Engine::Methods<Jukebox>& m) {
        m.Add("Play", &Jukebox::Play).Add("Volume", &Jukebox::Volume);
    }
};

// A canvas with one button of 200 by 80. In these tests the pointer at (640, 360) is over the
// button and at (10, 10) beside it.
class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The tests pick sprites by index, so this order counts: 0 normal, 1 highlighted, 2
        // pressed, 3 selected, 4 disabled.
        for (const char* name : {"normal", "highlighted", "pressed", "selected", "disabled"}) {
            sprites.push_back(Engine::Sprite::Create(nullptr, {0, 0, 10, 10}, {0.5f, 0.5f}, 100, name));
        }
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        Engine::RectTransform& rt = MakeBox(canvas.GetGameObject(), "Button", {0, 0}, {200, 80});
        image = &rt.GetGameObject().AddComponent<Engine::UiImage>();
        image->SetSprite(sprites[0].get());
        button = &rt.GetGameObject().AddComponent<Engine::Button>();
        // Counts clicks for all tests. It is the first listener, so it runs along with those that
        // a test adds.
        button->OnClick().AddListener([this] { ++clicks; });
    }

    // The name of the sprite on display, which is the swapped one if there is one and otherwise
    // the image's own. The image must have a sprite, as the pointer is not checked.
    std::string Shown() const { return image->ActiveSprite()->Name(); }

    // Moving the pointer only injects the input; the button reacts when the frame runs.
    void Pointer(float x, float y) {
        InjectedInput::MovePointer(x, y);
        Frame();
    }

    // Owns the sprites. The image and the button's sprite state get plain pointers to them.
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    Engine::UiImage* image = nullptr;
    Engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, SpriteSwapShowsEachStatesSpriteAsThePointerEntersPressesAndReleases) {
    button->SetTransition(Engine::Selectable::Transition::SpriteSwap);
    // Highlighted, pressed, selected, disabled. There is no entry for normal, which shows the
    // sprite set on the image.
    button->SetSpriteState({sprites[1].get(), sprites[2].get(), sprites[3].get(), sprites[4].get()});

    Pointer(10, 10);
    EXPECT_EQ(button->CurrentSelectionState(), State::Normal);
    EXPECT_EQ(Shown(), "normal");

    Pointer(640, 360);
    EXPECT_EQ(button->CurrentSelectionState(), State::Highlighted);
    EXPECT_EQ(Shown(), "highlighted");

    InjectedInput::PressButton();
    Frame();
    EXPECT_EQ(button->CurrentSelectionState(), State::Pressed);
    EXPECT_EQ(Shown(), "pressed");
    // A press alone is no click; it counts when the button is released over the same element.
    EXPECT_EQ(clicks, 0);

    InjectedInput::ReleaseButton();
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentSelectionState(), State::Selected);
    EXPECT_EQ(Shown(), "selected");
    EXPECT_EQ(Engine::EventSystem::Current().CurrentSelectedGameObject(), &button->GetGameObject());

    // It stays selected when the pointer leaves, until a press lands elsewhere.
    Pointer(10, 10);
    EXPECT_EQ(Shown(), "selected");
    // A click on empty space takes the selection away and must not count as a click on the button.
    InjectedInput::Click(10, 10);
    Frame();
    EXPECT_EQ(button->CurrentSelectionState(), State::Normal);
    EXPECT_EQ(Shown(), "normal");
    EXPECT_EQ(clicks, 1);

    // A state without a sprite shows the image's own; a non-interactable button its disabled sprite.
    button->SetSpriteState({nullptr, sprites[2].get(), nullptr, sprites[4].get()});
    // The button is highlighted now, but that entry is null, so the image falls back to "normal".
    Pointer(640, 360);
    EXPECT_EQ(Shown(), "normal");
    // Takes effect at once: the next check runs without a frame in between.
    button->SetInteractable(false);
    EXPECT_EQ(Shown(), "disabled");
    InjectedInput::Click(640, 360);
    Frame();
    EXPECT_EQ(clicks, 1);
    // A disabled button ignores a click from code just as it ignores the pointer.
    button->Click();
    EXPECT_EQ(clicks, 1);

    // Switching transitions leaves no swapped sprite behind.
    button->SetTransition(Engine::Selectable::Transition::ColorTint);
    EXPECT_EQ(Shown(), "normal");
}

TEST_F(ButtonTest, ColourTintMultipliesTheTargetGraphicsColourPerState) {
    Engine::ColorBlock colors;
    colors._highlightedColor = {1, 0, 0, 1};
    colors._pressedColor = {0, 1, 0, 1};
    colors._colorMultiplier = 0.5f;
    // Without a fade the new colour is there in the same frame; otherwise the checks would meet a
    // blend of two colours.
    colors._fadeDuration = 0;
    button->SetColors(colors);
    image->SetColor({1, 1, 1, 0.8f});

    Pointer(640, 360);
    // State colour times multiplier times the image's own colour. Red is 1 * 0.5 * 1 = 0.5 and
    // alpha is 1 * 0.5 * 0.8 = 0.4, so the multiplier acts on alpha too.
    EXPECT_EQ(image->DrawnColor(), (Engine::Color{0.5f, 0, 0, 0.4f}));
    InjectedInput::PressButton();
    Frame();
    EXPECT_EQ(image->DrawnColor(), (Engine::Color{0, 0.5f, 0, 0.4f}));
    InjectedInput::ReleaseButton();
    Pointer(10, 10);
    // The release left the button selected. Clicking elsewhere brings it back to normal, whose
    // colour was not changed and is white, so each channel is halved.
    InjectedInput::Click(10, 10);
    Frame();
    EXPECT_EQ(image->DrawnColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 0.4f}));
}

TEST_F(ButtonTest, AClickRunsTheAuthoredCallsThenTheListenersAndDropsListenersOfDestroyedOwners) {
    Engine::GameObject& jukeboxObject = Engine::GameObject::Create("Jukebox");
    Jukebox& jukebox = jukeboxObject.AddComponent<Jukebox>();
    Engine::UiCall play;
    // This call targets the game object, and Play is found on its Jukebox component. The second
    // call names the component directly.
    play._target = &jukeboxObject;
    play._method = "Play";
    Engine::UiCall volume;
    volume._target = &jukebox;
    volume._method = "Volume";
    // Says which of the stored arguments is passed on. Play takes none and keeps the default.
    volume._argument = Engine::UiCall::Argument::Float;
    volume._floatArgument = 0.5f;
    button->OnClick()._calls = {play, volume};

    std::vector<std::string> order;
    // Notes how many authored calls had run by then. "listener saw 2" proves that both came before
    // the listeners.
    button->OnClick().AddListener([&] { order.push_back("listener saw " + std::to_string(jukebox.calls.size())); });
    Engine::GameObject& owner = Engine::GameObject::Create("Owner");
    // The second argument ties the listener to an owner, and the listener is dropped once that
    // object is destroyed.
    button->OnClick().AddListener([&] { order.emplace_back("owned"); }, &owner);

    InjectedInput::Click(640, 360);
    Frame();
    EXPECT_EQ(jukebox.calls, (std::vector<std::string>{"Play", "Volume 5"}));
    EXPECT_EQ(order, (std::vector<std::string>{"listener saw 2", "owned"}));

    Engine::DestroyImmediate(owner);
    button->Click();
    // Both authored calls ran again, making four, and "owned" was not added a second time. The
    // click from code reached the fixture's counter as well.
    EXPECT_EQ(order, (std::vector<std::string>{"listener saw 2", "owned", "listener saw 4"}));
    EXPECT_EQ(clicks, 2);

    // A call whose method nobody declares is reported, and the rest still run.
    Engine::LogCapture capture;
    // Breaks only the first call. It gives one warning, while Volume, the listeners and the click
    // count go on as before.
    button->OnClick()._calls[0]._method = "Missing";
    button->Click();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(jukebox.calls.back(), "Volume 5");
    EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace EngineTest

VELORA_REGISTER_CLASS(EngineTest::Jukebox)
