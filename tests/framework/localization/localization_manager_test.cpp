// LocalizationManager: language choice and fallbacks, the remembered setting, lookups, events and pictures.
#include "framework/localization/localization_manager.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/log/log_capture.h"
#include "engine/platform/settings.h"
#include "engine/runtime/runtime.h"
#include "framework/core/event_manager.h"
#include "framework/core/listener_owner.h"
#include "framework/localization/localization_event.h"

#include "localization_test_support.h"

namespace FrameworkTest {
namespace {

using Tessel::Language;
using Tessel::LocalizationManager;

// Hears localization events and reads the current text of "title" when the strings arrive.
class EventProbe final : public Tessel::ListenerOwner {
public:
    // Looking up the text inside the handler shows which table is current at the moment of the
    // event; a lookup after the load could not tell whether the event came too early. Any other
    // subtype is counted as a picture.
    void OnEvent(const Tessel::LocalizationEvent& event) {
        if (event.EventSubtype() == Tessel::LocalizationEventType::StringsLoaded) {
            titles.push_back(LocalizationManager::GetString("title"));
        } else {
            ++images;
        }
    }
    std::vector<std::string> titles;
    int images = 0;
};

// Gives the tests a runtime and a driver that advances it frame by frame, so a test decides how
// far a load or the arrival of pictures has come before it looks.
class LocalizationManagerTest : public LocalizationFixture {
protected:
    // Makes the manager, whose first fetch starts LoadLocale(Unknown), and runs until that load has ended.
    void StartManager() {
        // InstalledInstance is asked first so that a repeated call does nothing, which lets Load
        // call this method each time.
        if (LocalizationManager::InstalledInstance() != nullptr) return;
        (void)LocalizationManager::Instance();
        // IsInited turning true is not taken as the end of the load, hence the extra frame after
        // it.
        driver.RunUntil([] { return LocalizationManager::IsInited(); });
        driver.RunFrames(1);
    }
    // Loads `language` on the manager and runs frames until the load has ended.
    void Load(Language language) {
        // The first Load in a test therefore runs two loads: the start-up load, which picks a
        // language itself and remembers it, and then the one asked for. Events and log lines of
        // the start-up load count too unless StartManager was called before listening.
        StartManager();
        Engine::RoutineHandle handle = LocalizationManager::StartLoadLocale(language);
        // Waits for the table only; pictures may still be arriving when this returns.
        driver.RunUntil([&] { return !handle.IsRunning(); });
    }

    // Must be declared before the driver, which is constructed from it and has to be destroyed
    // first.
    Engine::Runtime runtime;
    Engine::HeadlessDriver driver{runtime, 0.1f};
};

struct FallbackCase {
    const char* name;
    std::vector<const char*> folders;  // folders that have a table; each table's "title" is its folder name
    // Unknown selects the start-up load instead of an explicit one.
    Language asked;
    std::optional<const char*> remembered;  // the "Languege" setting before the load
    // Given to the test through the VELORA_LANGUAGE variable.
    const char* systemLocale;
    // Also the language whose name must be in the setting afterwards; Unknown stands for the
    // Default table or an empty one.
    Language loaded;
    // Equals the folder that was read, or the key "title" itself when no table could be read.
    const char* title;
};

// LocalizationManagerTest is also used by plain TEST_F tests, so the parameter is added here
// through WithParamInterface.
class LocalizationFallback : public LocalizationManagerTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(LocalizationFallback, LoadsTheRightTableAndRemembersIt) {
    const FallbackCase& c = GetParam();
    for (const char* folder : c.folders) WriteTable(folder, std::string("title;") + folder + "\n");
    // Without a value the setting stays absent, since the fixture gives the test a fresh home.
    if (c.remembered) Engine::Settings::SetString("Languege", *c.remembered);
    // The setting and this variable must be in place before the manager starts, because its
    // start-up load chooses from them.
    Engine::Testing::ScopedEnvironment system("VELORA_LANGUAGE", c.systemLocale);

    if (c.asked == Language::Unknown) {
        StartManager();  // the start-up load
    } else {
        // In the AskedLanguage case the start-up load finds no French table for fr_FR and settles
        // on English; only then is German loaded, so the result also shows that an explicit
        // request beats the remembered English.
        Load(c.asked);
    }
    EXPECT_TRUE(LocalizationManager::IsInited());
    EXPECT_EQ(LocalizationManager::CurrentLanguege(), c.loaded);
    // The setting must name the language that was loaded, not the one asked for.
    EXPECT_EQ(Engine::Settings::GetString("Languege"), Tessel::LanguageName(c.loaded));
    EXPECT_EQ(LocalizationManager::GetString("title"), c.title);
    // A locale object exists even when no table was readable; it is then empty, and lookups return
    // the key.
    ASSERT_NE(LocalizationManager::CurrentLocale(), nullptr);
    EXPECT_EQ(LocalizationManager::CurrentLocale()->GetLanguage(), c.loaded);
}

// The first four rows take folders away one at a time to walk down the chain: asked language,
// English, Default, empty table. The others ask for Unknown. There a remembered French beats the
// system's de_DE, while "Klingon" is no language name and is passed over for pl_PL.UTF-8. The tag
// "xx" matches no language, so the load ends at English even though a Default table exists.
INSTANTIATE_TEST_SUITE_P(Cases, LocalizationFallback,
                         ::testing::Values(FallbackCase{"AskedLanguage",
                                                        {"German", "English", "Default"},
                                                        Language::German,
                                                        std::nullopt,
                                                        "fr_FR",
                                                        Language::German,
                                                        "German"},
                                           FallbackCase{"MissingLanguageFallsBackToEnglish",
                                                        {"English", "Default"},
                                                        Language::German,
                                                        std::nullopt,
                                                        "fr_FR",
                                                        Language::English,
                                                        "English"},
                                           FallbackCase{"ThenToTheDefaultTable",
                                                        {"Default"},
                                                        Language::German,
                                                        std::nullopt,
                                                        "fr_FR",
                                                        Language::Unknown,
                                                        "Default"},
                                           FallbackCase{"NothingReadableGivesAnEmptyTable",
                                                        {},
                                                        Language::German,
                                                        std::nullopt,
                                                        "fr_FR",
                                                        Language::Unknown,
                                                        "title"},
                                           FallbackCase{"TheRememberedLanguage",
                                                        {"French", "German", "English"},
                                                        Language::Unknown,
                                                        "French",
                                                        "de_DE",
                                                        Language::French,
                                                        "French"},
                                           FallbackCase{"ANonLanguageSettingMeansTheSystemLanguage",
                                                        {"Polish", "English"},
                                                        Language::Unknown,
                                                        "Klingon",
                                                        "pl_PL.UTF-8",
                                                        Language::Polish,
                                                        "Polish"},
                                           FallbackCase{"NoSettingMeansTheSystemLanguage",
                                                        {"Russian", "English"},
                                                        Language::Unknown,
                                                        std::nullopt,
                                                        "ru-RU",
                                                        Language::Russian,
                                                        "Russian"},
                                           FallbackCase{"AnUnknownSystemLanguageFallsBackToEnglish",
                                                        {"English", "Default"},
                                                        Language::Unknown,
                                                        std::nullopt,
                                                        "xx",
                                                        Language::English,
                                                        "English"}),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LocalizationManagerTest, AFallbackBecomesTheRememberedChoiceSoTheNextLoadGoesStraightThere) {
    WriteTable("English", "title;Hello\n");
    Load(Language::German);
    ASSERT_EQ(Engine::Settings::GetString("Languege"), "English");
    // Unknown means "choose for me", and the choice now comes from the setting the fallback wrote.
    EXPECT_EQ(LocalizationManager::ChooseLanguage(Language::Unknown), Language::English);

    Engine::Testing::ScopedEnvironment system("VELORA_LANGUAGE", "de_DE");
    // The manager already exists, so this runs one load and no start-up load.
    Load(Language::Unknown);
    EXPECT_EQ(LocalizationManager::CurrentLanguege(), Language::English);
    // The URL is built with generic_string, so it has forward slashes on every platform.
    EXPECT_EQ(LocalizationManager::LoadedFolderUrl(), "file://" + (Root() / "English").generic_string());
}

TEST_F(LocalizationManagerTest, LookupsGiveTheKeyBeforeTheFirstLoadAndForUnknownKeys) {
    WriteTable("English", "title;Hello\nbreak;one\\ntwo\n");
    Engine::Settings::SetString("Languege", "English");
    EXPECT_FALSE(LocalizationManager::IsInited());
    // Static lookups work before the manager has been made and return the key, so callers need no
    // check of their own.
    EXPECT_EQ(LocalizationManager::GetString("title"), "title");

    LocalizationManager::Instance();  // its first fetch starts the load
    EXPECT_EQ(LocalizationManager::GetString("title"), "title") << "the read is awaited";
    // Nothing is read until frames run; the lookup above, made right after Instance(), still
    // returned the key.
    driver.RunFrames(3);
    ASSERT_TRUE(LocalizationManager::IsInited());
    EXPECT_EQ(LocalizationManager::GetString("title"), "Hello");
    EXPECT_EQ(LocalizationManager::GetString("absent"), "absent");
    EXPECT_EQ(LocalizationManager::GetString(""), "");
    // The table holds a backslash followed by "n", and the lookup returns those two characters
    // unchanged; ExpandLineBreaks is the separate step that turns them into a newline.
    EXPECT_EQ(LocalizationManager::GetString("break"), "one\\ntwo") << "line breaks are the text elements' business";
    // Unlike GetString, this returns an empty text for an unknown key, so an absent key can be
    // told from one whose text equals its name.
    EXPECT_EQ(LocalizationManager::GetStringInEditor("absent"), "");
    EXPECT_EQ(LocalizationManager::GetStringInEditor("title"), "Hello");
}

TEST_F(LocalizationManagerTest, KeyListsHoldAtMostFifteenKeysInTableOrder) {
    std::string table;
    // Counts down so that table order differs from sorted order: menu_20 comes first here, while
    // sorting would put menu_1 first. Twenty keys match and fifteen are returned, menu_20 down to
    // menu_6.
    for (int i = 20; i > 0; --i) table += "menu_" + std::to_string(i) + ";x\n";
    table += "other;y\n";
    WriteTable("English", table);
    Load(Language::English);
    const std::vector<std::string> keys = LocalizationManager::GetKeysList("menu_");
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(keys.front(), "menu_20");
    EXPECT_THAT(LocalizationManager::GetKeysList("Menu"), ::testing::IsEmpty()) << "case-sensitive";
}

TEST_F(LocalizationManagerTest, DuplicateKeysAreLoggedOnceEachAndTheFirstTextIsUsed) {
    WriteTable("English", "a;1\nb;2\ntitle;first\nc;3\nd;4\ne;5\ntitle;second\n");
    // Capturing has to begin before Load, because the duplicates are logged while the table is
    // being read.
    Engine::LogCapture capture;
    Load(Language::English);
    EXPECT_EQ(LocalizationManager::GetString("title"), "first");
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Duplicates found: title; "));
}

TEST_F(LocalizationManagerTest, StringsLoadedIsAnnouncedOnceTheNewTableIsCurrent) {
    WriteTable("English", "title;Hello\n");
    WriteTable("German", "title;Hallo\n");
    // The start-up load finishes before the probe listens; otherwise its own StringsLoaded event
    // would add a title to the list.
    StartManager();
    EventProbe probe;
    Tessel::EventManager::Instance()->AddEventListener<Tessel::LocalizationEvent>(&probe, &EventProbe::OnEvent);
    Load(Language::English);
    Load(Language::German);
    // Two loads give exactly two entries. "Hallo" as the second shows the German table was already
    // in place when its event was sent, since the English one would have given "Hello".
    EXPECT_THAT(probe.titles, ::testing::ElementsAre("Hello", "Hallo"));
}

TEST_F(LocalizationManagerTest, PicturesOfTheLanguageFolderArriveOneByOneAndBrokenOnesAreLeftOut) {
    WriteTable("English", "title;Hello\n");
    WritePicture("English/top logo.png", 8, 4);
    WritePicture("English/menu/down logo.png", 6, 2);
    WriteFile(Root() / "English" / "broken.png", "not a picture");
    // Shares its file name with an English picture but has another size, so a picture kept from
    // the previous language would show in the width check below.
    WritePicture("German/top logo.png", 3, 3);
    Engine::Settings::SetString("Languege", "German");
    StartManager();
    // Lets the German picture arrive before the probe is added, so that the count of image events
    // covers the English ones only.
    driver.RunFrames(3);
    EventProbe probe;
    Tessel::EventManager::Instance()->AddEventListener<Tessel::LocalizationEvent>(&probe, &EventProbe::OnEvent);
    Engine::LogCapture capture;

    Load(Language::English);
    // Also shows that the German picture of the same name went away with its table instead of
    // standing in until the new one arrives.
    EXPECT_EQ(LocalizationManager::GetImage("top logo.png"), nullptr) << "pictures arrive after the table";
    // Gives the three files of the English folder, one of them unreadable, enough frames to be
    // handled.
    driver.RunFrames(5);

    Engine::Sprite* top = LocalizationManager::GetImage("top logo.png");
    ASSERT_NE(top, nullptr);
    // Eight pixels make 0.08 world units, a hundred pixels to the unit; the three-pixel German
    // picture would give 0.03.
    EXPECT_FLOAT_EQ(top->WorldSize().x, 0.08f);
    EXPECT_FLOAT_EQ(top->_pivot.x, 0.0f) << "pivot at the lower-left corner";
    EXPECT_NE(LocalizationManager::GetImage("down logo.png"), nullptr) << "sub-folders count, keyed by file name";
    EXPECT_EQ(LocalizationManager::GetImage("broken.png"), nullptr);
    // The two readable pictures send one event each, and the broken one sends none.
    EXPECT_EQ(probe.images, 2);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "broken.png"));
    // The names come back in alphabetical order and without their folder: "down logo.png" lies in
    // the menu sub-folder.
    EXPECT_THAT(LocalizationManager::GetImagesList("logo"), ::testing::ElementsAre("down logo.png", "top logo.png"));
}

TEST_F(LocalizationManagerTest, ANewLoadReplacesTheTableAndItsPicturesAndOldPicturesNeverLeakIntoIt) {
    WriteTable("English", "title;Hello\n");
    WriteTable("German", "title;Hallo\n");
    // Several pictures are needed so that a single frame after the load leaves some of them still
    // to come.
    for (int i = 0; i < 4; ++i) WritePicture("English/e" + std::to_string(i) + ".png", 2, 2);
    WritePicture("German/top logo.png", 3, 3);
    Load(Language::English);
    driver.RunFrames(1);  // English pictures are still arriving
    Load(Language::German);
    // Runs well past the time the leftover English pictures would need, so that a picture load
    // still running for the old language would show up here.
    driver.RunFrames(10);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(LocalizationManager::GetImage("e" + std::to_string(i) + ".png"), nullptr);
    }
    // The German picture has to arrive although the English ones were interrupted; dropping old
    // work must not stop the new.
    EXPECT_NE(LocalizationManager::GetImage("top logo.png"), nullptr);
    EXPECT_EQ(LocalizationManager::GetString("title"), "Hallo");
}

TEST_F(LocalizationManagerTest, TwoLoadsAtOnceBothFinishAndTheLastToFinishStays) {
    WriteTable("English", "title;Hello\n");
    WriteTable("French", "title;Bonjour\n");
    StartManager();
    // French has its own table, so this load ends after its first read.
    Engine::RoutineHandle french = LocalizationManager::StartLoadLocale(Language::French);  // one read
    // German has no table, so this load reads again for English and finishes after the French one.
    // Both loads are in flight at once because no frame runs between the two calls.
    Engine::RoutineHandle german = LocalizationManager::StartLoadLocale(Language::German);  // two reads
    // Both handles must have ended; stopping at the first would catch the French table while it is
    // still current.
    driver.RunUntil([&] { return !french.IsRunning() && !german.IsRunning(); });
    // The later finisher replaces the French table, and the language reported is the one actually
    // read, English, not the German asked for.
    EXPECT_EQ(LocalizationManager::CurrentLanguege(), Language::English);
    EXPECT_EQ(LocalizationManager::GetString("title"), "Hello");
}

TEST_F(LocalizationManagerTest, LineBreaksExpandOnlyFromBackslashN) {
    // In the C++ source "\\n" is a backslash and an "n"; that pair becomes one newline, also at
    // the very end of the text.
    EXPECT_EQ(LocalizationManager::ExpandLineBreaks("one\\ntwo\\n"), "one\ntwo\n");
    // Other backslash pairs pass through unchanged: "\t" does not become a tab, and a double
    // backslash is not reduced to one.
    EXPECT_EQ(LocalizationManager::ExpandLineBreaks("a\\tb\\\\"), "a\\tb\\\\");
    // A backslash as the last character has no partner to look at and must be kept.
    EXPECT_EQ(LocalizationManager::ExpandLineBreaks("end\\"), "end\\");
}

TEST(Language, NamesAndSystemLocales) {
    EXPECT_EQ(Tessel::LanguageName(Language::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(Tessel::ParseLanguageName("Polish"), Language::Polish);
    // Names must match in case, so a setting written as "polish" counts as no language.
    EXPECT_EQ(Tessel::ParseLanguageName("polish"), std::nullopt);
    // A number is refused even though the enumerators have numeric values; only names are parsed.
    EXPECT_EQ(Tessel::ParseLanguageName("27"), std::nullopt);
    // Pins the numeric value, so adding or moving an enumerator ahead of Unknown fails here.
    EXPECT_EQ(static_cast<int>(Language::Unknown), 42);
    // Underscore and hyphen both separate the parts, and an encoding suffix such as ".UTF-8" is
    // ignored. For Chinese the rest of the tag decides: region TW gives Traditional, script Hans
    // gives Simplified, and a bare "zh" stays the general Chinese. Some codes map to a broader
    // language, "nb" to Norwegian and "hr" to SerboCroatian.
    const std::pair<const char*, Language> cases[] = {
        {"de_DE.UTF-8", Language::German},
        {"pt-BR", Language::Portuguese},
        {"zh_TW", Language::ChineseTraditional},
        {"zh-Hans", Language::ChineseSimplified},
        {"zh", Language::Chinese},
        {"nb_NO", Language::Norwegian},
        {"hr", Language::SerboCroatian},
        {"C", Language::Unknown},
        {"xx_YY", Language::Unknown},
    };
    for (const auto& [tag, language] : cases) {
        // The conversion has two steps, the engine splitting the tag and the framework mapping the
        // parts to a Language, so a failing row can come from either.
        EXPECT_EQ(Tessel::LanguageFromTag(Engine::ParseLanguageTag(tag)), language) << tag;
    }
}

}  // namespace
}  // namespace FrameworkTest
