// The fixture level with a code-built interface around the context menu: camera, canvas, menu, items, exit button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/input/injected_input.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/core/cachable_prefab.h"
#include "framework/core/event_manager.h"
#include "framework/economy/task.h"
#include "framework/economy/task_in_queue.h"
#include "framework/economy/task_manager.h"
#include "framework/level/level_mouse_event.h"
#include "framework/levelobject/level_object.h"
#include "game/level/level_orders.h"
#include "game/level/velora_level.h"
#include "game/level_ui/blocked_path_drawer.h"
#include "game/level_ui/circle_layout_group.h"
#include "game/level_ui/context_menu.h"
#include "game/level_ui/context_menu_item.h"
#include "game/level_ui/no_resoure_sound.h"
#include "game/level_ui/tooltip.h"
#include "tests/game/play/play_test_support.h"

namespace MenuTest {

// Sets up a play session on the fixture level and builds the whole interface around the context
// menu in code, so that tests can order tasks by pointer or by event. SetUp starts the session and
// prepares the sounds and sprites; a test then calls BuildInterface once before it uses the
// camera, the menu or the items. Templates and components are wired while their objects are
// inactive and switched on afterwards. The helpers move the pointer, send presses and read back
// the queue, the menu items and the sounds.
inline std::string ClickClipPath() {
    return (TestSupport::SourcePath(__FILE__).parent_path() / "../../../content/audio/click.wav").lexically_normal();
}

// A UI element under `parent`, centred on its anchors.
inline Engine::RectTransform& MakeElement(Engine::GameObject& parent, const std::string& name, Engine::Vec2 anchor,
                                          Engine::Vec2 size, bool active = true) {
    Engine::GameObject& object = Engine::GameObject::Create(name, *parent.GetScene(), &parent);
    // Kept inactive while the rectangle is filled in, so nothing runs on half-set values. With
    // `active` false the caller goes on adding components and switches the object on itself, or
    // leaves it off as a template.
    object.SetActive(false);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // Both anchors are the same point, so the element does not stretch with its parent and `size`
    // is its actual size: {0, 0} is the parent's bottom left corner, {0.5, 0.5} its centre.
    rect._anchorMin = anchor;
    rect._anchorMax = anchor;
    rect._sizeDelta = size;
    if (active) object.SetActive(true);
    return rect;
}

// The fixture level (started) at 1920 × 1080, seen by a camera centred at `cameraX` with a half-height of 5.4,
// and an overlay canvas (reference 1920 × 1080, match by height) holding the menu.
class MenuFixture : public ::testing::Test {
protected:
    // Differs from the ids 6201 to 6203 of the dots, so no two templates share an id.
    static constexpr std::int32_t kItemPrefabId = 6101;

    void SetUp() override {
        session = PlayTest::LoadFixture();
        // These tests drive the interface with the pointer, which a play without drawing turns off.
        Engine::EventSystem::Current().SetSendsEvents(true);
        // A fatal failure in SetUp keeps the test body from running, so tests can rely on a
        // started level.
        ASSERT_TRUE(session->RunUntilStarted(5.0));
        // Equals the canvas's reference resolution, so one canvas unit is one pixel and positions
        // can be compared without scaling.
        Engine::Screen::SetSize(1920, 1080);
        unavailableClip.SetFile(ClickClipPath());
        noResourceClip.SetFile(ClickClipPath());
        // The order matters: BuildInterface takes hover, normal, pressed and own by the indices 0
        // to 3.
        for (const char* name : {"hover", "normal", "pressed", "own"}) {
            sprites.push_back(Engine::Sprite::Create(nullptr, {0, 0, 10, 10}, {0.5f, 0.5f}, 100, name));
        }
    }

    // Builds the interface; `beforeMenu` runs first (objects the menu collects when it is set up: "Light" areas,
    // "Mouse" creatures).
    void BuildInterface(float cameraX = 0.0f, const std::function<void()>& beforeMenu = {}) {
        if (beforeMenu) beforeMenu();
        Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({cameraX, 0.0f, -10.0f});
        camera = &cameraObject.AddComponent<Engine::Camera>();
        // A half-height of 5.4 shows 10.8 units on 1080 pixels, which is 100 pixels per unit, and
        // 9.6 units to each side of the centre.
        camera->SetOrthographicSize(5.4f);

        Engine::GameObject& canvasObject = Engine::GameObject::Create("Interface");
        canvasObject.AddComponent<Engine::RectTransform>();
        auto& scaler = canvasObject.AddComponent<Engine::CanvasScaler>();
        scaler._uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler._referenceResolution = {1920, 1080};
        // With 1 only the height counts: 1080 / 1080 gives a scale of 1.
        scaler._matchWidthOrHeight = 1.0f;
        canvas = &canvasObject.AddComponent<Engine::Canvas>();
        canvas->PlaceRoot();

        // The blocked-path dots.
        Engine::GameObject& drawerObject =
            MakeElement(canvasObject, "Blocked path", {0, 0}, {10, 10}, false).GetGameObject();
        std::vector<Engine::GameObject*> dots;
        for (std::int32_t id : {6201, 6202, 6203}) {
            // The dots are made inactive and stay so; they serve only as templates for the drawer.
            Engine::GameObject& dot =
                MakeElement(canvasObject, "Dot " + std::to_string(id), {0, 0}, {8, 8}, false).GetGameObject();
            dot.AddComponent<Tessel::CachablePrefab>()._prefabId = id;
            dots.push_back(&dot);
        }
        drawer = &drawerObject.AddComponent<Velora::BlockedPathDrawer>();
        // The drawer gets its templates before its object is switched on in the next line.
        drawer->SetTemplates(dots[0], dots[1], dots[2]);
        drawerObject.SetActive(true);

        // The item template: a button with a label.
        Engine::GameObject& item = MakeElement(canvasObject, "Item", {0.5f, 0.5f}, {110, 110}, false).GetGameObject();
        image = &item.AddComponent<Engine::UiImage>();
        // The template has a sprite of its own, distinct from the three in the menu's button
        // entry, so a test can tell which one an item shows.
        image->SetSprite(sprites[3].get());
        auto& button = item.AddComponent<Engine::Button>();
        Engine::GameObject& label = MakeElement(item, "Label", {0.5f, 0.5f}, {100, 30}).GetGameObject();
        auto& text = label.AddComponent<Engine::Text>();
        text.SetText("template");
        // The label covers part of the button; without this, it could be hit by the pointer in
        // place of the button's image.
        text._raycastTarget = false;
        auto& itemComponent = item.AddComponent<Velora::ContextMenuItem>();
        itemComponent._button = &button;
        itemComponent._text = &text;
        item.AddComponent<Tessel::CachablePrefab>()._prefabId = kItemPrefabId;
        // The item is not switched on here, as the menu needs it only as a template.
        itemTemplate = &item;

        // The menu, its ring and its exit button.
        Engine::GameObject& menuObject =
            MakeElement(canvasObject, "Context Menu", {0, 0}, {340, 340}, false).GetGameObject();
        // A rectangle of zero size in the middle of the menu, so the ring is laid out around the
        // menu's centre.
        Engine::GameObject& buttons = MakeElement(menuObject, "Buttons", {0.5f, 0.5f}, {0, 0}).GetGameObject();
        layout = &buttons.AddComponent<Velora::CircleLayoutGroup>();
        Engine::GameObject& exit = MakeElement(menuObject, "Exit", {1, 1}, {60, 60}, false).GetGameObject();
        exit.AddComponent<Engine::Button>();
        // The menu object is still inactive here, so the prefab, container, exit button and
        // sprites below are all in place when it is switched on.
        menu = &menuObject.AddComponent<Velora::ContextMenu>();
        menu->TaskUnavailableSound.SetSound(&unavailableClip);
        menu->_contextMenuItemPrefab = &item;
        menu->_buttonsContainer = buttons.GetComponent<Engine::RectTransform>();
        menu->exitButton = &exit;
        Velora::ContextMenuButton sprites3;
        // Both tasks share one entry and therefore the same three sprites.
        sprites3.tasks = {session->FindTask("Task_ClearRubble"), session->FindTask("Task_ChopLog")};
        sprites3.hover = sprites[0].get();
        sprites3.normal = sprites[1].get();
        sprites3.pressed = sprites[2].get();
        menu->contextMenuButtons = {sprites3};
        noResourceSound = &menuObject.AddComponent<Velora::NoResoureSound>();
        noResourceSound->_noResourceSound.SetSound(&noResourceClip);
        menuObject.SetActive(true);
        // Checks that this menu is the one reached through Instance. A failure leaves only this
        // function, so the test body would go on without the listener and the step below.
        ASSERT_EQ(Velora::ContextMenu::Instance(), menu);

        // Records the count passed with each showing, so tests can check how often the menu opened
        // and with what.
        Velora::ContextMenu::OnMenuShow().Add(menuObject, [this](std::int32_t& count) { menuShows.push_back(count); });
        // Gives the new objects one step in the running session before the test touches them.
        session->Step();
    }

    Tessel::LevelObject& Object(const std::string& name) {
        const Velora::PlaySession::Lookup lookup = session->FindLevelObject(name);
        EXPECT_NE(lookup.levelObject, nullptr) << lookup.error;
        return *lookup.levelObject;
    }
    // An unknown name is recorded as a failure and null is returned, so the caller still gets a
    // pointer it can compare.
    Tessel::Task* Task(const std::string& name) {
        Tessel::Task* task = session->FindTask(name);
        EXPECT_NE(task, nullptr) << name;
        return task;
    }

    // The pointer over the object's position (as the main camera shows it).
    void PointAt(const Tessel::LevelObject& levelObject) {
        // With the camera at x 0, an object at (2, 1) shows at pixel 960 + 200 = 1160 across and
        // 540 + 100 = 640 up.
        const Engine::Vec3 screen = camera->WorldToScreenPoint(levelObject.GetTransform().Position());
        Engine::InjectedInput::MovePointer(screen.x, screen.y);
        // The injected move takes effect through a step of the session, so a press sent afterwards
        // finds the pointer in place.
        session->Step();
    }

    // What the level sends when the primary button goes down over `levelObject`.
    static void Press(Tessel::IOnLevelMouseHandler& handler) {
        Tessel::EventManager::Instance()->DispatchEvent(Tessel::LevelMouseEvent(
            Tessel::LevelMouseEventType::MouseDown, Engine::Ref<Tessel::IOnLevelMouseHandler>(&handler)));
    }
    // The press event names only the handler and carries no position, so the pointer is put over
    // the object first.
    void PressAt(Tessel::LevelObject& levelObject) {
        PointAt(levelObject);
        Press(levelObject);
    }

    static std::size_t QueueSize() { return Tessel::TaskManager::Instance()->TasksQueue().size(); }
    // Object and task must both match, since the same task can be queued for several objects.
    static bool Queued(const Tessel::LevelObject& levelObject, const Tessel::Task* task) {
        for (const auto& queued : Tessel::TaskManager::Instance()->TasksQueue()) {
            if (queued->Initiator() == &levelObject && queued->Task() == task) return true;
        }
        return false;
    }
    // Counts every sound in the audio system, so a test should compare it with a count taken
    // earlier rather than with a fixed number.
    static std::size_t SoundsPlaying() { return Engine::AudioSystem::Current().PlayingCount(); }
    static const std::string& TooltipText() { return Velora::Tooltip::Instance()->Text(); }

    // The items of the open menu, in task order.
    std::vector<Velora::ContextMenuItem*> Items() const {
        std::vector<Velora::ContextMenuItem*> items;
        for (const auto& cachable : menu->ContextMenuItems()) {
            // An empty entry stays in the list as null, so an index here is still the index of the
            // task.
            items.push_back(cachable ? cachable->GetGameObject().GetComponent<Velora::ContextMenuItem>() : nullptr);
        }
        return items;
    }

    // Declared first: assets outlive the runtime.
    Engine::AudioClip unavailableClip;
    Engine::AudioClip noResourceClip;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    // Declared before the session and so destroyed after it, which keeps it alive while the
    // session shuts down.
    PlayTest::NoErrorsLogged noErrors;
    std::unique_ptr<Velora::PlaySession> session;
    // These pointers are null until BuildInterface has run. They do not own anything: the objects
    // belong to the session's scenes and must not be used after it ends.
    Engine::Camera* camera = nullptr;
    Engine::Canvas* canvas = nullptr;
    Velora::ContextMenu* menu = nullptr;
    Velora::CircleLayoutGroup* layout = nullptr;
    Velora::NoResoureSound* noResourceSound = nullptr;
    Velora::BlockedPathDrawer* drawer = nullptr;
    Engine::GameObject* itemTemplate = nullptr;
    Engine::UiImage* image = nullptr;
    std::vector<std::int32_t> menuShows;
};

}  // namespace MenuTest
