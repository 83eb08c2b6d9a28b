// Tests of scene fields: the scene name they stand for, and empty references.
#include "framework/core/scene_field.h"

#include <string>

#include <gtest/gtest.h>

namespace Tessel {
namespace {

void ExpectSwitchTarget(const std::string& sceneName, const std::string& expected) { EXPECT_EQ(sceneName, expected); }

TEST(SceneFieldTest, StandsForItsSceneNameAndDefaultsToEmpty) {
    const SceneField map("content/scenes/map.scene.json", "Map");
    const SceneField unset;

    ExpectSwitchTarget(map, "Map");
    EXPECT_EQ(unset.SceneName(), "");
    EXPECT_EQ(SceneNameOf(&map), "Map");
    EXPECT_EQ(SceneNameOf(nullptr), "");
}

}  // namespace
}  // namespace Tessel
