// Localized texts, pictures and the language buttons: what they show, and a language switch at run time.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/platform/settings.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/core/event_manager.h"
#include "framework/localization/languege_icons.h"
#include "framework/localization/languege_switcher_button.h"
#include "framework/localization/localization_manager.h"
#include "framework/localization/localized_image.h"
#include "framework/localization/localized_text.h"

#include "localization_test_support.h"

namespace FrameworkTest {
namespace {

using Tessel::Language;
using Tessel::LocalizationManager;

// Builds a small menu of localized texts, a picture and language buttons in code, then runs it on
// a headless engine and checks what the elements show. The constructor prepares language tables,
// pictures, icons and the scene builder; Open starts the localization manager, loads the scene and
// lets frames pass before a test looks at it. Switching the language reloads the scene, so Build
// runs again and its objects are new ones. Tests therefore look elements up by name after a switch
// instead of keeping earlier references.
class LocalizedComponentsTest : public LocalizationFixture {
protected:
    LocalizedComponentsTest() {
        // The doubled backslash puts a backslash and the letter n into the hint's value, while the
        // plain newline ends the row. With a real line break there, the row would be cut in two.
        WriteTable("English", "title;Hello\nhint;Two\\nlines\n");
        WriteTable("German", "title;Hallo\nhint;Zwei\\nZeilen\n");
        // The two sizes differ on purpose of the width check after a switch: 8 pixels for English,
        // 3 for German.
        WritePicture("English/top logo.png", 8, 4);
        WritePicture("German/top logo.png", 3, 3);
        // This has to be stored before Open fetches the manager for the first time, as the tests
        // expect the first screen in English. The odd spelling is part of the key, and the switch
        // test reads the same key back.
        Engine::Settings::SetString("Languege", "English");
        for (Language language : {Language::English, Language::German}) {
            Tessel::LanguegeIcons::Entry entry{language, {}};
            for (int state = 0; state < 3; ++state) {
                // The sprite is owned by _sprites and the icon entry gets only its raw pointer.
                // Since the vector holds unique pointers, its growth moves the pointers but not
                // the sprites, so earlier entries stay valid.
                _sprites.push_back(Engine::Sprite::CreateFromImage(Engine::Image(2, 2), {0.5f, 0.5f}, 100.0f));
                entry.Sprites.emplace_back(_sprites.back().get());
            }
            _icons.Icons.push_back(entry);
        }
        // The lambda keeps this fixture's address and runs at scene load, not here. Build
        // therefore sees the members as they are at that moment, and the scene must not be loaded
        // once the fixture is gone.
        Engine::SceneManager::RegisterScene("Menu", [this](Engine::Scene& scene) { Build(scene); });
    }

    void Build(Engine::Scene& scene) {
        auto element = [&scene](const char* name) -> Engine::GameObject& {
            Engine::GameObject& object = Engine::GameObject::Create(name, scene);
            object.AddComponent<Engine::RectTransform>();
            return object;
        };
        Engine::GameObject& title = element("Title");
        title.AddComponent<Engine::Text>();
        // The key is assigned after AddComponent has returned, so the component can show the right
        // text only if it reads the key later than its own creation.
        title.AddComponent<Tessel::LocalizedText>()._localizationKey = Tessel::LocalizationKey("title");
        Engine::GameObject& hint = element("Hint");
        hint.AddComponent<Engine::Text>();
        hint.AddComponent<Tessel::LocalizedTextMesh>()._localizationKey = Tessel::LocalizationKey("hint");
        Engine::GameObject& unknown = element("Unknown");
        // The authored text differs from both the key and an empty string, so the checks can tell
        // that the component really replaced it.
        unknown.AddComponent<Engine::Text>()._text = "authored";
        unknown.AddComponent<Tessel::LocalizedText>()._localizationKey = Tessel::LocalizationKey("nowhere");
        Engine::GameObject& empty = element("Empty");
        empty.AddComponent<Engine::Text>()._text = "authored";
        empty.AddComponent<Tessel::LocalizedText>();
        Engine::GameObject& logo = element("Logo");
        logo.AddComponent<Engine::UiImage>();
        // logoKey is read on each build, which lets a test choose another picture by changing it
        // before Open.
        logo.AddComponent<Tessel::LocalizedImage>()._localizationImageName = Tessel::LocalizationImageName(logoKey);
        for (Language language : {Language::English, Language::German}) {
            Engine::GameObject& button = element(language == Language::English ? "English" : "German");
            button.AddComponent<Engine::UiImage>();
            button.AddComponent<Engine::Button>();
            auto& switcher = button.AddComponent<Tessel::LanguegeSwitcherButton>();
            switcher._language = language;
            switcher.languegeIcons = &_icons;
        }
        Engine::GameObject& current = element("Current");
        current.AddComponent<Engine::UiImage>();
        current.AddComponent<Engine::Button>();
        current.AddComponent<Tessel::SelectLanguegeButton>().languegeIcons = &_icons;
    }

    // Brings the manager and then the scene up in the order the screens need; anything that
    // influences the first display, such as logoKey, must be set before this call.
    void Open() {
        // As start-up does: the first fetch starts the load, and localized screens wait for it.
        (void)LocalizationManager::Instance();
        driver.RunUntil([] { return LocalizationManager::IsInited(); });
        Engine::SceneManager::LoadScene("Menu");
        driver.RunFrames(8);
    }

    // The name must belong to an object in the loaded scene that has a Text, because both lookups
    // are dereferenced without a check.
    static std::string TextOf(const char* name) {
        return Engine::FindGameObject(name)->GetComponent<Engine::Text>()->GetText();
    }
    static Engine::UiImage& ImageOf(const char* name) {
        return *Engine::FindGameObject(name)->GetComponent<Engine::UiImage>();
    }
    static Engine::Button& ButtonOf(const char* name) {
        return *Engine::FindGameObject(name)->GetComponent<Engine::Button>();
    }
    // State 0 is the normal picture, 1 the highlighted one, and 2 serves as both pressed and
    // disabled, as the button checks below show. The language needs an entry in _icons, which the
    // constructor adds for English and German.
    Engine::Sprite* Icon(Language language, int state) {
        return _icons.Find(language)->Sprites[static_cast<std::size_t>(state)].Get();
    }

    std::string logoKey = "top logo.png";
    Engine::Runtime runtime;
    // Must stay declared after runtime, because members are initialized in declaration order and
    // the driver is built from it.
    Engine::HeadlessDriver driver{runtime, 0.1f};

private:
    std::vector<std::unique_ptr<Engine::Sprite>> _sprites;
    Tessel::LanguegeIcons _icons;
};

TEST_F(LocalizedComponentsTest, TextsPicturesAndButtonsShowTheCurrentLanguage) {
    Open();
    EXPECT_EQ(TextOf("Title"), "Hello");
    EXPECT_EQ(TextOf("Hint"), "Two\nlines") << "backslash-n becomes a line break on the element";
    EXPECT_EQ(TextOf("Unknown"), "nowhere") << "an unknown key shows the key";
    EXPECT_EQ(TextOf("Empty"), "") << "an empty key empties the element";

    Engine::UiImage& logo = ImageOf("Logo");
    // Compares pointers, so the element has to show the very sprite the manager hands out. The
    // null check that follows is needed because two nulls would also be equal.
    EXPECT_EQ(logo.GetSprite(), LocalizationManager::GetImage("top logo.png"));
    ASSERT_NE(logo.GetSprite(), nullptr);
    EXPECT_TRUE(logo.Enabled());
    EXPECT_FALSE(Engine::FindGameObject("Logo")->GetComponent<Tessel::LocalizedImage>()->IsWaiting());

    EXPECT_FALSE(ButtonOf("English").Interactable()) << "the current language's button is disabled";
    EXPECT_TRUE(ButtonOf("German").Interactable());
    EXPECT_EQ(ImageOf("German").GetSprite(), Icon(Language::German, 0));
    EXPECT_EQ(ButtonOf("German").GetSpriteState()._highlightedSprite.Get(), Icon(Language::German, 1));
    EXPECT_EQ(ButtonOf("German").GetSpriteState()._pressedSprite.Get(), Icon(Language::German, 2));
    EXPECT_EQ(ButtonOf("German").GetSpriteState()._disabledSprite.Get(), Icon(Language::German, 2));
    EXPECT_EQ(ButtonOf("German").GetSpriteState()._selectedSprite.Get(), nullptr);
    EXPECT_EQ(ImageOf("Current").GetSprite(), Icon(Language::English, 0));
}

TEST_F(LocalizedComponentsTest, SwitchingTheLanguageReloadsTheSceneWithTheNewTextsAndPictures) {
    Open();
    // Proves that a picture was shown before the switch; the width check further down is what
    // tells the two languages apart.
    Engine::Sprite* englishLogo = ImageOf("Logo").GetSprite();
    ASSERT_NE(englishLogo, nullptr);

    ButtonOf("German").Click();
    // The click alone is not enough: the reload and the new texts are looked at only after these
    // frames have run.
    driver.RunFrames(10);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(Engine::Settings::GetString("Languege"), "German");
    EXPECT_EQ(TextOf("Title"), "Hallo");
    EXPECT_EQ(TextOf("Hint"), "Zwei\nZeilen");
    Engine::UiImage& logo = ImageOf("Logo");
    ASSERT_NE(logo.GetSprite(), nullptr);
    EXPECT_EQ(logo.GetSprite(), LocalizationManager::GetImage("top logo.png"));
    // 3 pixels at 100 pixels per unit give 0.03, whereas the 8 pixel English picture would give
    // 0.08.
    EXPECT_FLOAT_EQ(logo.GetSprite()->WorldSize().x, 0.03f) << "the German picture";
    EXPECT_TRUE(ButtonOf("English").Interactable());
    EXPECT_FALSE(ButtonOf("German").Interactable());
    EXPECT_EQ(ImageOf("Current").GetSprite(), Icon(Language::German, 0));
}

TEST_F(LocalizedComponentsTest, AMissingPictureShowsNothingAndAppearsWhenItArrives) {
    // Has to come before Open, since Build copies the name into the component. No file of that
    // name exists yet.
    logoKey = "late.png";
    Open();
    Engine::UiImage& logo = ImageOf("Logo");
    auto* localized = Engine::FindGameObject("Logo")->GetComponent<Tessel::LocalizedImage>();
    EXPECT_EQ(logo.GetSprite(), nullptr);
    EXPECT_FALSE(logo.Enabled()) << "no plain rectangle instead of the picture";
    EXPECT_TRUE(localized->IsWaiting());

    WritePicture("English/late.png", 5, 5);
    LocalizationManager::LoadImagesInEditor({"late.png"});
    // No frame is run between this dispatch and the checks, so the waiting component must have
    // taken the picture by the time the call returns. The scene is not reloaded either, which
    // keeps logo and localized valid.
    Tessel::EventManager::Instance()->DispatchEvent(
        Tessel::LocalizationEvent(Tessel::LocalizationEventType::ImageLoaded));
    EXPECT_NE(logo.GetSprite(), nullptr);
    EXPECT_TRUE(logo.Enabled());
    EXPECT_FALSE(localized->IsWaiting());
}

}  // namespace
}  // namespace FrameworkTest
