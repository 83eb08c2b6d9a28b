// Tests of the persistent settings: typed values, the JSON file, saving, and recovery from bad files.
#include "engine/platform/settings.h"

#include <climits>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/log_capture.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "tests/engine/platform/velora_home_fixture.h"

namespace Engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Checks the settings store through its static functions, together with the JSON file behind it.
// Values are set in memory, written by Save and read again by Load, and the tests look at the file
// directly to confirm what was stored. Hand-made files, folders in the wrong place and blocked
// paths are put there before Load or Save to check recovery, with a LogCapture created first so
// that the messages can be seen. The store is shared by the whole process, and it follows the
// persistent folder when VELORA_HOME changes.
class SettingsTest : public Testing::VeloraHomeFixture {
protected:
    // Spells out the expected location instead of asking Settings, so that the tests can compare
    // the two.
    [[nodiscard]] std::filesystem::path File() const { return Home() / "persistent" / "settings.json"; }

    void WriteFile(const std::string& content) const {
        // The persistent folder may not exist yet, and an output stream does not create missing
        // folders.
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << content;
    }

    // The files of the persistent folder other than settings.json.
    [[nodiscard]] std::vector<std::filesystem::path> AsideFiles() const {
        // The folder must exist when this is called, since the directory iterator throws
        // otherwise. The order of the result is not fixed.
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
            if (entry.path() != File()) {
                aside.push_back(entry.path());
            }
        }
        return aside;
    }
};

TEST_F(SettingsTest, ValuesSurviveSaveAndLoad) {
    EXPECT_EQ(Settings::FilePath(), File());
    Settings::SetString("Languege", "German");
    Settings::SetInt("Rated", 1);
    // The lowest int and a float without an exact binary form are the values most easily damaged
    // on the way through text. Both are compared exactly after loading.
    Settings::SetInt("Lowest", INT_MIN);
    Settings::SetFloat("MusicVolume", 0.1F);
    ASSERT_TRUE(Settings::Save());
    ASSERT_TRUE(std::filesystem::is_regular_file(File()));

    // This change is never saved, so Load has to discard it; that proves the values below come
    // from the file and not from memory.
    Settings::SetString("Languege", "unsaved change");
    Settings::Load();
    EXPECT_EQ(Settings::GetString("Languege"), "German");
    EXPECT_EQ(Settings::GetInt("Rated"), 1);
    EXPECT_EQ(Settings::GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(Settings::GetFloat("MusicVolume"), 0.1F);

    // Parsing the file separately shows its layout: one object with the setting names as its
    // direct keys.
    const nlohmann::json file = nlohmann::json::parse(Files::ReadText(File()).Value());
    EXPECT_EQ(file.at("Languege"), "German");
    EXPECT_EQ(file.at("Rated"), 1);
}

TEST_F(SettingsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    Settings::SetString("name", "Ada");
    Settings::SetInt("count", 3);
    Settings::SetFloat("volume", 0.5F);
    EXPECT_TRUE(Settings::HasKey("name"));
    EXPECT_FALSE(Settings::HasKey("Name"));  // keys are case-sensitive

    EXPECT_EQ(Settings::GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(Settings::GetInt("absent", -7), -7);
    EXPECT_EQ(Settings::GetFloat("absent", 2.5F), 2.5F);
    // A stored value of another type is treated like a missing key: text is not converted to a
    // number, a number is not turned into text, and 0.5 is not rounded to an int.
    EXPECT_EQ(Settings::GetInt("name", 11), 11);
    EXPECT_EQ(Settings::GetString("count", "text"), "text");
    EXPECT_EQ(Settings::GetInt("volume", 12), 12);
    EXPECT_EQ(Settings::GetFloat("count"), 3.0F);  // whole numbers read as floats

    Settings::SetInt("name", 5);  // a key holds one value: the new type replaces the old
    EXPECT_EQ(Settings::GetInt("name"), 5);
    EXPECT_EQ(Settings::GetString("name", "gone"), "gone");

    Settings::DeleteKey("name");
    EXPECT_FALSE(Settings::HasKey("name"));
    // Deleting a key that does not exist is harmless.
    Settings::DeleteKey("never there");
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("count"));
}

TEST_F(SettingsTest, HandWrittenFileWithCommentsAndOddValues) {
    // The file holds a comment, which strict JSON does not allow, and values that no typed getter
    // can return.
    WriteFile(R"({
        // edited by hand
        "Languege": "French",
        "Huge": 10000000000,
        "Big float": 1e300,
        "Flag": true,
        "List": [1, 2]
    })");
    Settings::Load();
    EXPECT_EQ(Settings::GetString("Languege"), "French");
    // 10000000000 is above the largest 32-bit int, 2147483647. The caller's default comes back,
    // not a wrapped or clamped number.
    EXPECT_EQ(Settings::GetInt("Huge", -1), -1);  // outside the int range
    // 1e300 is far above the largest float, about 3.4e38, so the default is returned instead of
    // infinity.
    EXPECT_EQ(Settings::GetFloat("Big float", -1.0F), -1.0F);
    // A boolean is not read as 0 or 1.
    EXPECT_EQ(Settings::GetInt("Flag", -1), -1);
    // HasKey reports that a key is present even when no getter can read its type.
    EXPECT_TRUE(Settings::HasKey("List"));

    // Values of other types are kept as they were when the file is written again.
    Settings::SetInt("Rated", 1);
    ASSERT_TRUE(Settings::Save());
    // This parser rejects comments by default, so its success also shows that the saved file is
    // strict JSON without the hand-written comment.
    const nlohmann::json file = nlohmann::json::parse(Files::ReadText(File()).Value());
    EXPECT_EQ(file.at("List"), nlohmann::json::array({1, 2}));
    EXPECT_EQ(file.at("Flag"), true);
}

TEST_F(SettingsTest, UnusableFileIsMovedAsideAndSettingsStartEmpty) {
    // Four ways to be unusable: cut off in the middle, an array, an empty file and a bare string.
    // The array and the string are valid JSON, but the settings need an object at the top.
    const std::vector<std::string> bad = {"{ \"Languege\": ", "[\"not\", \"an object\"]", "", "\"text\""};
    for (const std::string& content : bad) {
        // Removes what the previous round left, so that the count of set-aside files below is
        // exactly one for each content.
        std::filesystem::remove_all(Home() / "persistent");
        WriteFile(content);
        LogCapture capture;
        Settings::Load();
        EXPECT_FALSE(Settings::HasKey("Languege")) << content;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "settings.json")) << content;
        EXPECT_FALSE(std::filesystem::exists(File())) << content;
        const std::vector<std::filesystem::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1U) << content;
        EXPECT_THAT(aside[0].filename().string(), StartsWith("settings.json.broken-"));
        // The set-aside copy must hold the original content unchanged, so that a user can still
        // recover it by hand.
        EXPECT_EQ(Files::ReadText(aside[0]).Value(), content);

        // After recovery the store must work as usual: the original name is free, and a new file
        // can be saved there and loaded again.
        Settings::SetString("Languege", "English");
        ASSERT_TRUE(Settings::Save());
        Settings::Load();
        EXPECT_EQ(Settings::GetString("Languege"), "English");
    }
}

TEST_F(SettingsTest, FolderInPlaceOfTheFileIsMovedAside) {
    // Creates a folder that is itself named settings.json.
    std::filesystem::create_directories(File());
    LogCapture capture;
    Settings::Load();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "settings.json"));
    Settings::SetInt("Rated", 1);
    // A file cannot be renamed over a folder, so saving depends on Load having moved the folder
    // away.
    EXPECT_TRUE(Settings::Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(File()));
}

TEST_F(SettingsTest, FailedSaveIsReportedAndLogged) {
    // A regular file takes the name of the persistent folder, so the folder cannot be created.
    // This makes the save fail even for root, unlike a permission change.
    std::ofstream(Home() / "persistent") << "a file where the folder should be";
    Settings::SetInt("Rated", 1);
    LogCapture capture;
    Result<> saved = Settings::Save();
    EXPECT_FALSE(saved);
    EXPECT_THAT(saved.Error(), HasSubstr("persistent"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Could not save settings"));
    EXPECT_EQ(Settings::GetInt("Rated"), 1);  // still in memory
}

TEST_F(SettingsTest, NonFiniteFloatsAreRefused) {
    LogCapture capture;
    Settings::SetFloat("volume", 0.25F);
    // JSON has no notation for infinity or NaN, so such values are turned down when set and the
    // earlier 0.25 stays.
    Settings::SetFloat("volume", std::numeric_limits<float>::infinity());
    Settings::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Settings::GetFloat("volume"), 0.25F);
    // One warning for each refused value and none for the valid one.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2U);
}

TEST_F(SettingsTest, NewPersistentFolderReloadsTheStore) {
    Settings::SetString("Languege", "German");
    // The value has to be on disk before the folder changes, because it is read from there after
    // the switch back.
    ASSERT_TRUE(Settings::Save());
    {
        // Declared before the variable that points at it, so the override ends first and the
        // folder goes afterwards.
        const Testing::TemporaryFolder otherHome;
        const Testing::ScopedEnvironment moved("VELORA_HOME", otherHome.Path());
        // No Load is called: the lookup itself has to notice that the folder is a different one
        // and drop the values of the old one.
        EXPECT_FALSE(Settings::HasKey("Languege"));
        EXPECT_EQ(Settings::FilePath(), otherHome.Path() / "persistent" / "settings.json");
    }
    // With the override gone, the lookup returns to the first folder and finds the saved value
    // again.
    EXPECT_EQ(Settings::GetString("Languege"), "German");
}

}  // namespace
}  // namespace Engine
