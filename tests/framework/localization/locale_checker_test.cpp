// LocaleChecker: the rich-text and placeholder checks, the code scan, and a whole check over a small content folder.
#include "framework/localization/locale_checker.h"

#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "localization_test_support.h"

namespace FrameworkTest {
namespace {

using Tessel::LocaleChecker;
using ::testing::HasSubstr;

// Exercises LocaleChecker at two levels: its static helpers are called directly on strings, and
// Run is called on a content folder and a code folder written to disk for the test. The fixture's
// constructor lays down a project, one scene and one source file that between them use two text
// keys and one picture. It writes no language tables, so a test has to write them before it calls
// Run. Run returns a status (0 for no findings, 1 for problems, 2 for unusable input) and writes
// its findings to the stream the tests search.
TEST(LocaleChecker, RichTextTagsMustBeWellFormedAndBalanced) {
    // The flag is true where no problem is expected. A '<' that starts no known tag stays text, as
    // in "<3", but an unfinished "<b" is refused. Colours need six or eight hex digits, so five
    // digits or a name fail.
    const std::pair<const char*, bool> cases[] = {
        {"plain text, 3 < 4 and <3", true},
        {"<b>bold</b> and <color=#2B8E05>green <b>both</b></color>", true},
        {"<color=#C81200AA>see-through</color>", true},
        {"cost <sprite=\"wood\" index=0> and <sprite=stone index=2>", true},
        {"<sprite=\"{0}\" index=0>", true},
        {"<b>never closed", false},
        {"closed </b> too early", false},
        {"<b><color=#FFFFFF>crossed</b></color>", false},
        {"<color=red>named colour</color>", false},
        {"<color=#12345>short</color>", false},
        {"<sprite=\"wood\" index=x>", false},
        {"<b", false},
    };
    // An empty result means the text is accepted; the wording of a problem is not compared here.
    for (const auto& [text, clean] : cases) {
        EXPECT_EQ(LocaleChecker::RichTextProblem(text).empty(), clean) << text;
    }
}

TEST(LocaleChecker, PlaceholdersAreNumberedBracesAndPercentNames) {
    // The result is a set, so the second {0} adds nothing and the order in the text does not
    // matter.
    EXPECT_EQ(LocaleChecker::Placeholders("Hi %PLAYER_NAME%, {1} of {0} ({0})"),
              (std::set<std::string>{"%PLAYER_NAME%", "{0}", "{1}"}));
    // A lone percent sign and braces around a letter are ordinary text.
    EXPECT_TRUE(LocaleChecker::Placeholders("100 % sure, {x}").empty());
}

TEST(LocaleChecker, TheCodeScanReadsKeyLiteralsOutsideComments) {
    // The delimiter "cpp" is needed because the last sample line contains )" itself, which would
    // end a plain raw string early.
    const char* source = R"cpp(
        auto a = Tessel::LocalizationManager::GetString(Tessel::TextKey("menu_play"));
        auto b = GetImage(ImageKey("top logo.png"));
        // TextKey("in_a_comment")
        /* ImageKey("in_a_block.png") */
        auto c = MyTextKey("not_ours");
        auto d = "TextKey(\"inside_a_string\")";
    )cpp";
    // Only the first two lines count: MyTextKey merely ends in the searched name, and the last
    // TextKey sits inside a string literal.
    const LocaleChecker::CodeKeys keys = LocaleChecker::ScanSource(source);
    EXPECT_EQ(keys.texts, (std::set<std::string>{"menu_play"}));
    EXPECT_EQ(keys.images, (std::set<std::string>{"top logo.png"}));
}

class LocaleCheckerFolder : public LocalizationFixture {
protected:
    // The scene uses menu_title and logo.png and the code uses menu_count, so a complete language
    // needs both keys and the picture.
    LocaleCheckerFolder() {
        WriteFile(Content() / "project.json", R"({"tags": [], "sortingLayers": [], "startScene": "Menu"})");
        WriteFile(Content() / "scenes" / "Menu.scene.json",
                  R"({"objects": [{"name": "Title", "components": [{"class": "Text"},
                      {"class": "LocalizedText", "_localizationKey": "menu_title"}]},
                     {"name": "Logo", "components": [{"class": "UiImage"},
                      {"class": "LocalizedImage", "_localizationImageName": "logo.png"}]}]})");
        WriteFile(Code() / "menu.cpp", R"(auto text = GetString(TextKey("menu_count"));)");
    }
    [[nodiscard]] std::filesystem::path Content() const { return Home() / "content"; }
    [[nodiscard]] std::filesystem::path Code() const { return Home() / "code"; }
    // Replaces an existing table whole and writes the picture again, which also restores a
    // logo.png removed earlier.
    void Table(const char* language, const std::string& text) {
        WriteFile(Content() / "Localization" / language / "locale.csv", text);
        WritePictureIn(language);
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void WritePictureIn(const char* language) {
        std::string error;
        std::filesystem::create_directories(Content() / "Localization" / language);
        ASSERT_TRUE(
            Engine::ImageFile::SavePng(Engine::Image(1, 1), Content() / "Localization" / language / "logo.png", error));
    }
    // Replaces output on each call, so a second run is judged by its own text alone.
    int Run(std::string& output) {
        std::ostringstream out;
        const int status = LocaleChecker::Run(Content(), {Code()}, out);
        output = out.str();
        return status;
    }
};

TEST_F(LocaleCheckerFolder, CompleteTablesAreClean) {
    Table("English", "menu_title;Menu\nmenu_count;{0} of {1}\n");
    Table("German", "menu_title;Menü\nmenu_count;{0} von {1}\n");
    std::string output;
    EXPECT_EQ(Run(output), 0) << output;
    EXPECT_THAT(output, HasSubstr("clean"));
}

TEST_F(LocaleCheckerFolder, EveryKindOfProblemIsReportedAndFailsTheCheck) {
    Table("English", "menu_title;Menu\nmenu_count;{0} of {1}\nleftover;Old\n");
    Table("German", "menu_count;{0} von\nmenu_title;<b>Menü\nextra;Nur hier\n");
    // Must come after Table, which has just written this picture.
    std::filesystem::remove(Content() / "Localization" / "German" / "logo.png");
    WriteFile(Content() / "Localization" / "Elvish" / "locale.csv", "menu_title;x\n");
    std::string output;
    EXPECT_EQ(Run(output), 1);
    for (const char* expected : {"key \"leftover\" is not used", "German/locale.csv: key \"menu_count\": placeholders",
                                 "key \"menu_title\": <b> is never closed", "key \"extra\" is not in the English table",
                                 "picture \"logo.png\" is missing", "Elvish: the folder names no language"}) {
        EXPECT_THAT(output, HasSubstr(expected));
    }

    // The English leftover and the Elvish folder are still there, so status 1 alone would not
    // prove the missing key is noticed; the message below does.
    Table("German", "menu_title;Menü\n");
    EXPECT_EQ(Run(output), 1);
    EXPECT_THAT(output, HasSubstr("German/locale.csv: key \"menu_count\" is missing (used by "));
}

TEST_F(LocaleCheckerFolder, BadInputIsStatusTwo) {
    std::string output;
    EXPECT_EQ(Run(output), 2) << "no English table";
    std::ostringstream out;
    // This content folder was never created, unlike the case above, where it exists but has no
    // tables.
    EXPECT_EQ(LocaleChecker::Run(Home() / "nowhere", {}, out), 2);
}

}  // namespace
}  // namespace FrameworkTest
