// ProjectSettings: tags and sorting layers as listed, the implied "Untagged" and "Default", bad lists reported.
#include "engine/content/project_settings.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ContentTest {
namespace {

using ::testing::ElementsAre;

// Collects errors instead of failing, so a test can compare the full list and its order. The
// settings hold no references, so resolving one just gives null.
class RecordingContext final : public Engine::LoadContext {
public:
    // Pointer() tells where loading stands at the moment of the call, so the position has to be
    // joined to the message here.
    void Error(const std::string& message) override { errors.push_back(Pointer() + ": " + message); }
    Engine::Object* ResolveReference(const nlohmann::json& /*value*/, std::string_view /*expectedClass*/) override {
        return nullptr;
    }
    std::vector<std::string> errors;
};

TEST(ProjectSettingsTest, KeepsListedOrderAndImpliesUntaggedAndDefault) {
    RecordingContext context;
    Engine::ProjectSettings settings;
    settings.Load(
        nlohmann::json::parse(
            R"({"tags": ["Light", "Untagged"], "sortingLayers": ["Background", "UI"], "startScene": "Main"})"),
        context);
    EXPECT_TRUE(context.errors.empty());
    // "Untagged" was listed but is left out of Tags(); it still counts as known in the next check.
    EXPECT_THAT(settings.Tags(), ElementsAre("Light"));
    EXPECT_TRUE(settings.IsKnownTag("Untagged"));
    EXPECT_TRUE(settings.IsKnownTag("Light"));
    EXPECT_FALSE(settings.IsKnownTag("light"));
    // "Default" was not listed, so it goes to the front and moves the others up by one: "UI" gets
    // index 2.
    EXPECT_THAT(settings.SortingLayers(), ElementsAre("Default", "Background", "UI"));
    EXPECT_EQ(settings.SortingLayerIndex("UI"), 2u);
    EXPECT_EQ(settings.SortingLayerIndex("Nope"), std::nullopt);
    EXPECT_EQ(settings.StartScene(), "Main");

    Engine::ProjectSettings listed;
    listed.Load(nlohmann::json::parse(R"({"sortingLayers": ["Background", "Default"]})"), context);
    // A listed "Default" keeps its place, here behind "Background".
    EXPECT_THAT(listed.SortingLayers(), ElementsAre("Background", "Default"));
}

TEST(ProjectSettingsTest, ReportsRepeatedAndEmptyNamesAndUnknownKeys) {
    RecordingContext context;
    Engine::ProjectSettings settings;
    settings.Load(nlohmann::json::parse(R"({"tags": ["A", "", "A"], "sortingLayers": 3, "startScen": "x"})"), context);
    // ElementsAre checks the order too: wrong kinds and unknown keys come first, then the single
    // tags. The indices count from 0, so the empty name is 1 and the repeated "A" is 2.
    EXPECT_THAT(context.errors,
                ElementsAre("/sortingLayers: expected a list, found a number", "/startScen: unknown field 'startScen'",
                            "/tags/1: an empty tag name", "/tags/2: tag 'A' is listed twice"));
    // Only the bad entries are dropped. A layer list of the wrong kind leaves the implied layer
    // alone.
    EXPECT_THAT(settings.Tags(), ElementsAre("A"));
    EXPECT_THAT(settings.SortingLayers(), ElementsAre("Default"));
}

}  // namespace
}  // namespace ContentTest
