// Tests of the game's cursor: the profile's choice, level objects that offer tasks, cursor buttons, pictures.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/headless/headless_driver.h"
#include "engine/input/cursor.h"
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/platform/platform_info.h"
#include "engine/render/image.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/core/event_manager.h"
#include "framework/level/i_on_level_mouse_handler.h"
#include "framework/level/level_mouse_event.h"
#include "framework/profile/profile_manager.h"
#include "game/level_ui/cursor_button.h"
#include "game/level_ui/cursor_manager.h"
#include "game/profile/velora_player_profile.h"
#include "tests/game/level_ui/cam_test_support.h"
#include "tests/support/content_sources.h"

namespace CamTest {

// A pointer handler of the level that is not a level object (the background).
class CamBackdrop : public Engine::Behaviour, public Tessel::IOnLevelMouseHandler {
    VELORA_CLASS(CamBackdrop, Engine::Behaviour)

public:
    [[nodiscard]] std::int32_t GetMouseHandlerPriority() const override { return 0; }
};

VELORA_REGISTER_CLASS(CamBackdrop)

}  // namespace CamTest

namespace {

using CamTest::CamBackdrop;
using Tessel::LevelMouseEventType;
using Velora::CursorManager;

using Rgba = std::array<std::uint8_t, 4>;
// Bytes in the order red, green, blue, alpha. The two colours differ in both the first and the
// third byte, so a single pixel, or just its blue byte, tells which picture is shown.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Without VELORA_HOME the folder is made under the current directory. Creating it again when it
// exists does no harm, so every helper can call this for its path.
std::filesystem::path TestFolder() {
    const char* home = std::getenv("VELORA_HOME");
    std::filesystem::path folder = std::filesystem::path(home != nullptr ? home : ".") / "cam_cursor_test";
    std::filesystem::create_directories(folder);
    return folder;
}

// A PNG of one colour; its path.
std::filesystem::path WritePng(const std::string& name, int width, int height, Rgba colour) {
    Engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) std::copy(colour.begin(), colour.end(), image.At(x, y));
    }
    const std::filesystem::path file = TestFolder() / name;
    std::string error;
    // A failed save is reported here but does not stop the test; the path is returned all the
    // same, and later checks on the picture may then fail as a consequence.
    EXPECT_TRUE(Engine::ImageFile::SavePng(image, file, error)) << error;
    return file;
}

// The asset holder is a base class, so it is destroyed after the members below: sprites and tasks
// outlive the runtime whose objects point to them.
class CursorTest : public CamTest::AssetHolder, public ::testing::Test {
protected:
    // The body runs once the members exist, so the profile is adopted with a runtime in place. The
    // cursor is static state shared by the tests in this process; resetting it keeps a custom
    // picture of an earlier test from showing up in Shown.
    CursorTest() {
        Engine::PlatformInfo::SetRunning(true);
        Tessel::ProfileManager::SetProfilesPath(TestFolder() / "profiles");
        Tessel::ProfileManager::Instance()->AdoptActiveProfile(std::make_unique<Velora::VeloraPlayerProfile>());
        Engine::Cursor::SetDefault();
    }

    static Tessel::PlayerProfile& Profile() {
        return *Tessel::ProfileManager::Instance()->GetActiveProfile<Tessel::PlayerProfile>();
    }

    // Sets the file path without opening the file, so a sprite for a missing picture can be made
    // too. Tests that need a region or a scale set those fields afterwards.
    Engine::Sprite& PictureSprite(const std::string& name, const std::filesystem::path& file) {
        Engine::Sprite& sprite = MakeAsset<Engine::Sprite>(name);
        sprite._file = file.string();
        return sprite;
    }

    // A manager with authored cursors: red for normal, blue for active (8 × 8).
    CursorManager& MakeManager() {
        normal = &PictureSprite("normal", WritePng("normal.png", 8, 8, kRed));
        active = &PictureSprite("active", WritePng("active.png", 8, 8, kBlue));
        Engine::GameObject& object = Engine::GameObject::Create("Cursor");
        // The object stays inactive until both cursors are set, so the manager becomes active with
        // its pictures in place. Callers expect the red cursor as soon as this returns, without
        // running a frame.
        object.SetActive(false);
        auto& manager = object.AddComponent<CursorManager>();
        manager.SetCursors(normal, active);
        object.SetActive(true);
        return manager;
    }

    // The colour of the custom cursor's first pixel; nothing for the platform's cursor.
    static std::optional<Rgba> Shown() {
        const Engine::CursorImage* image = Engine::Cursor::Custom();
        // An image shorter than one pixel also counts as nothing, so a broken picture fails the
        // comparison instead of being read past its end. One pixel is enough because the pictures
        // have a single colour.
        if (image == nullptr || image->rgba.size() < 4) return std::nullopt;
        return Rgba{image->rgba[0], image->rgba[1], image->rgba[2], image->rgba[3]};
    }

    // Stands in for the pointer: the event goes directly to the listeners, whatever lies under the
    // real pointer. The tests check the cursor right after this call, so the manager has to react
    // within the dispatch.
    static void Send(LevelMouseEventType type, Tessel::IOnLevelMouseHandler* target) {
        Tessel::EventManager::Instance()->DispatchEvent(
            Tessel::LevelMouseEvent(type, Engine::Ref<Tessel::IOnLevelMouseHandler>(target)));
    }

    // A level object whose state offers a task, one whose state offers none, and the backdrop; their states are
    // entered after one frame.
    void MakeObjects() {
        Tessel::Task& task = MakeAsset<Tessel::Task>("Clear");
        withTasks = &CamTest::MakeLevelObject("Rubble", {CamTest::StateWithTasks("Idle", {&task})}, "Idle",
                                              [](Engine::GameObject&) {});
        withoutTasks =
            &CamTest::MakeLevelObject("Tree", {Tessel::LevelObjectState("Idle")}, "Idle", [](Engine::GameObject&) {});
        backdrop = &Engine::GameObject::Create("Background").AddComponent<CamBackdrop>();
        driver.RunFrames(1);
    }

    // Declared before the driver, which is constructed with a reference to it and has to be
    // destroyed first.
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
    Engine::Sprite* normal = nullptr;
    Engine::Sprite* active = nullptr;
    Tessel::LevelObject* withTasks = nullptr;
    Tessel::LevelObject* withoutTasks = nullptr;
    CamBackdrop* backdrop = nullptr;
};

TEST_F(CursorTest, LevelObjectsThatOfferTasksAndCursorButtonsShowTheActiveCursor) {
    MakeObjects();
    MakeManager();
    ASSERT_EQ(Shown(), kRed);
    ASSERT_NE(Engine::Cursor::Custom(), nullptr);
    EXPECT_EQ(Engine::Cursor::Custom()->hotX, CursorManager::kHotSpotX);
    EXPECT_EQ(Engine::Cursor::Custom()->hotY, CursorManager::kHotSpotY);

    auto& button = Engine::GameObject::Create("Button").AddComponent<Velora::CursorButton>();
    Engine::PointerEventData pointer;
    struct Step {
        const char* what;
        std::function<void()> act;
        Rgba expected;
    };
    // The order matters, since each step starts from the cursor the previous one left. Leaving the
    // tree turns the cursor red although the rubble had made it blue: leaving a level object
    // resets it, whichever object set it. Leaving the background must not, so that step follows a
    // press that made the cursor blue; after a red one it would prove nothing.
    const Step steps[] = {
        {"over an object with tasks", [&] { Send(LevelMouseEventType::MouseOver, withTasks); }, kBlue},
        {"out of it", [&] { Send(LevelMouseEventType::MouseOut, withTasks); }, kRed},
        {"over an object without tasks", [&] { Send(LevelMouseEventType::MouseOver, withoutTasks); }, kRed},
        {"press on the object with tasks", [&] { Send(LevelMouseEventType::MouseDown, withTasks); }, kBlue},
        {"out of the object without tasks", [&] { Send(LevelMouseEventType::MouseOut, withoutTasks); }, kRed},
        {"press on the object with tasks again", [&] { Send(LevelMouseEventType::MouseUp, withTasks); }, kBlue},
        {"out of the background", [&] { Send(LevelMouseEventType::MouseOut, backdrop); }, kBlue},
        {"out of an object", [&] { Send(LevelMouseEventType::MouseOut, withTasks); }, kRed},
        {"over a cursor button", [&] { button.OnPointerEnter(pointer); }, kBlue},
        {"out of the cursor button", [&] { button.OnPointerExit(pointer); }, kRed},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Shown(), step.expected) << step.what;
    }
}

TEST_F(CursorTest, WithTheSystemCursorChosenNothingChangesTheCursor) {
    // Chosen before the manager is made, so the manager's own start must respect it as well.
    Profile().SetSystemCursor(true);
    MakeObjects();
    MakeManager();
    EXPECT_FALSE(Engine::Cursor::IsCustom());
    // The count catches a custom cursor that is set and then taken away again, which IsCustom
    // alone would miss at the end.
    const std::uint64_t changes = Engine::Cursor::ChangeCount();
    Send(LevelMouseEventType::MouseOver, withTasks);
    Send(LevelMouseEventType::MouseDown, withTasks);
    Send(LevelMouseEventType::MouseOut, withTasks);
    Engine::PointerEventData pointer;
    Engine::GameObject::Create("Button").AddComponent<Velora::CursorButton>().OnPointerEnter(pointer);
    EXPECT_EQ(Engine::Cursor::ChangeCount(), changes);
    EXPECT_FALSE(Engine::Cursor::IsCustom());

    // The option is turned off in the options window, which then asks the manager to apply it.
    Profile().SetSystemCursor(false);
    // The cursor comes back as the normal one, although the pointer entered a cursor button above
    // and never left it.
    CursorManager::Instance()->UpdateSystemCursor();
    EXPECT_EQ(Shown(), kRed);
    Profile().SetSystemCursor(true);
    CursorManager::Instance()->UpdateSystemCursor();
    EXPECT_FALSE(Engine::Cursor::IsCustom());
}

TEST_F(CursorTest, ACursorButtonHiddenUnderThePointerGivesTheNormalCursorBack) {
    MakeManager();
    Engine::PointerEventData pointer;
    auto& button = Engine::GameObject::Create("Button").AddComponent<Velora::CursorButton>();
    auto& other = Engine::GameObject::Create("Other").AddComponent<Velora::CursorButton>();
    button.OnPointerEnter(pointer);
    ASSERT_EQ(Shown(), kBlue);
    // If a button reset the cursor whenever it was hidden, this one would take the active cursor
    // away from the button that is under the pointer.
    other.GetGameObject().SetActive(false);  // not under the pointer: says nothing
    EXPECT_EQ(Shown(), kBlue);
    button.GetGameObject().SetActive(false);  // the window holding it closes
    EXPECT_EQ(Shown(), kRed);
    // No OnPointerExit was sent, so hiding the button has to clear this flag itself.
    EXPECT_FALSE(button.PointerInside());
}

TEST_F(CursorTest, CursorPicturesAreTheSpritesRegionAtTheFilesOwnSize) {
    // Four rows from the top: red, red, blue, blue; the region [1, 0, 2, 2] is the bottom two rows' middle.
    Engine::Image image(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Rgba& colour = y < 2 ? kRed : kBlue;
            std::copy(colour.begin(), colour.end(), image.At(x, y));
        }
    }
    const std::filesystem::path png = TestFolder() / "rows.png";
    std::string error;
    ASSERT_TRUE(Engine::ImageFile::SavePng(image, png, error)) << error;
    Engine::Sprite& region = PictureSprite("region", png);
    // The region is x, y, width, height with y counted from the bottom: columns 1 and 2 of the
    // picture's rows 2 and 3 from the top, all blue. Were y counted from the top, rows 0 and 1
    // would be taken and the blue byte checked below would be 0.
    region._rect = {1, 0, 2, 2};
    Engine::Image out;
    ASSERT_TRUE(CursorManager::ReadCursorImage(region, out, error)) << error;
    ASSERT_EQ(out.Width(), 2);
    ASSERT_EQ(out.Height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) EXPECT_EQ(out.At(x, y)[2], 255) << x << "," << y;
    }

    const std::filesystem::path svg = TestFolder() / "arrow.svg";
    // The stream is a temporary that closes at the end of this statement, so the whole text is in
    // the file before it is read.
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="32" viewBox="0 0 24 32">)"
                       << R"(<rect x="0" y="0" width="24" height="32" fill="#00ff00"/></svg>)";
    Engine::Sprite& vector = PictureSprite("arrow", svg);
    vector._pixelsPerUnit = 10;  // the cursor is drawn at the picture's own size, not the level's scale
    ASSERT_TRUE(CursorManager::ReadCursorImage(vector, out, error)) << error;
    EXPECT_EQ(out.Width(), 24);
    EXPECT_EQ(out.Height(), 32);

    Engine::Sprite& missing = PictureSprite("missing", TestFolder() / "missing.png");
    EXPECT_FALSE(CursorManager::ReadCursorImage(missing, out, error));
    // A picture that cannot be read leaves the cursor as it is.
    CursorManager& manager = MakeManager();
    // Red rather than nothing shows that the manager keeps its last cursor and does not fall back
    // to the platform's.
    manager.ShowCursor(&missing);
    EXPECT_EQ(Shown(), kRed);
}

TEST_F(CursorTest, AManagerMadeOnRequestTakesTheCursorSpritesOfTheContentByName) {
    Engine::ContentDatabase database(runtime);
    Engine::ContentSources sources = TestSupport::SourcesWithEmptyStartScene();
    // The paths are pasted into JSON text below, where a backslash would start an escape;
    // generic_string writes forward slashes on every platform.
    const std::string red = WritePng("content_normal.png", 8, 8, kRed).generic_string();
    const std::string blue = WritePng("content_active.png", 8, 8, kBlue).generic_string();
    sources.assets.push_back({"ui/cursor_normal",
                              "memory/cursor_normal.asset.json",
                              R"({"class": "Sprite", "_file": ")" + red + R"("})",
                              {}});
    sources.assets.push_back({"ui/cursor_active",
                              "memory/cursor_active.asset.json",
                              R"({"class": "Sprite", "_file": ")" + blue + R"("})",
                              {}});
    ASSERT_TRUE(database.LoadSources(sources));

    // No manager has been made in this test, so this call creates one. The content has to be
    // loaded by then, because the new manager looks for its sprites there.
    CursorManager* manager = CursorManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->NormalCursor(), nullptr);
    EXPECT_EQ(manager->NormalCursor()->Name(), "cursor_normal");
    EXPECT_EQ(Shown(), kRed);
    Engine::PointerEventData pointer;
    Engine::GameObject::Create("Button").AddComponent<Velora::CursorButton>().OnPointerEnter(pointer);
    // Blue proves that the active sprite was found too, which the checks on the normal one leave
    // open.
    EXPECT_EQ(Shown(), kBlue);
}

}  // namespace
