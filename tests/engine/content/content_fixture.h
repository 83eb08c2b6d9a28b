// A small content folder for the content tests, written into a temporary folder (never into content/).
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/velora_home_fixture.h"

namespace ContentTest {

// Relative path -> text.
using ContentFiles = std::map<std::string, std::string>;

// Assets that refer to each other (in a cycle too), templates that refer to each other and to assets, and two
// scenes; everything is valid.
inline ContentFiles GoodContent() {
    // Each call builds a new map, so a caller can alter, add or drop entries without touching
    // another test's content. Keys are paths below the content folder with their full suffix; the
    // references inside the texts leave out the kind folder and the suffix, so "resources/stone"
    // stands for assets/resources/stone.asset.json.
    ContentFiles files;
    // The comment inside the text is part of the data: loading it needs a reader that accepts
    // comments. Both tags are used below, "Player" by the worker template and "Main Base" by the
    // object Last.
    files["project.json"] = R"({
        // Project settings.
        "tags": ["Player", "Main Base"],
        "sortingLayers": ["Background", "Default", "LevelObjects", "UI"],
        "startScene": "Level 1"
    })";
    // The total is the lowest 64-bit integer, which an int could not hold. Wood points to stone
    // and stone back to wood, so neither asset can wait for the other to be complete.
    files["assets/resources/wood.asset.json"] =
        R"({"class": "ContentTestResource", "name": "Wood", "_amount": 5, "_total": -9223372036854775808,
             "_next": {"asset": "resources/stone"}})";
    files["assets/resources/stone.asset.json"] =
        R"({"class": "ContentTestResource", "name": "Stone", "_amount": 7, "_next": {"asset": "resources/wood"}})";
    // The same template text fills two fields of different types: _worker refers to a game object,
    // _workerMover to a component. The null makes an empty third list entry. The goal's "class"
    // names a class derived from the field's declared type.
    files["assets/config/main.asset.json"] = R"({
        "class": "ContentTestConfig",
        "_title": "Main",
        "_resources": [{"asset": "resources/wood"}, {"asset": "resources/stone"}, null],
        "_worker": {"template": "units/worker"},
        "_workerMover": {"template": "units/worker"},
        "_goal": {"class": "ContentTestAllOf", "_parts": [
            {"class": "ContentTestCondition", "_count": 3, "_resource": {"asset": "resources/wood"}}
        ]}
    })";
    // "hand" is the id of a child that only appears further down, so the reference can't be
    // settled while reading from top to bottom.
    files["templates/units/worker.template.json"] = R"({
        "name": "Worker", "tag": "Player", "position": [1, 2], "rotation": 90, "scale": [2, 2],
        "components": [{
            "class": "ContentTestMover", "_speed": 2.5,
            "_target": {"object": "hand"},
            "_resource": {"asset": "resources/wood"},
            "_partner": {"object": "hand", "component": "ContentTestMover"},
            "_condition": {"class": "ContentTestCondition", "_count": 2}
        }],
        "children": [{"name": "Hand", "id": "hand", "position": [0, 1],
                      "components": [{"class": "ContentTestMover", "_speed": 0.5, "_spawn": {"template": "units/cart"}}]}]
    })";
    // Closes the template cycle: worker's child spawns cart, and cart spawns worker.
    files["templates/units/cart.template.json"] =
        R"({"components": [{"class": "ContentTestMover", "_spawn": {"template": "units/worker"}}]})";
    // First refers forward to ids that come later, while Worker A refers back to "firstMover", the
    // id of a component and not of an object. Worker A also overrides its template, for example
    // _speed 9 in place of 2.5. Group is inactive and Last has a disabled component.
    files["scenes/Level 1.scene.json"] = R"({"objects": [
        {"name": "First", "id": "first",
         "components": [{"class": "ContentTestMover", "id": "firstMover", "_partner": {"object": "last"},
                         "_target": {"object": "worker"}, "_spawn": {"template": "units/cart"}}]},
        {"template": "units/worker", "id": "worker", "name": "Worker A", "position": [10, 0],
         "components": [{"class": "ContentTestMover", "_speed": 9, "_partner": {"object": "firstMover"}}]},
        {"name": "Group", "active": false, "children": [{"name": "Inner", "components": [{"class": "ContentTestMover"}]}]},
        {"name": "Last", "id": "last", "tag": "Main Base",
         "components": [{"class": "ContentTestMover", "_speed": 4, "enabled": false}]}
    ]})";
    files["scenes/menus/Menu.scene.json"] = R"({"objects": [{"name": "Title"}]})";
    return files;
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this function, so
// the caller goes on.
inline void WriteContent(const std::filesystem::path& folder, const ContentFiles& files) {
    for (const auto& [relative, text] : files) {
        const std::filesystem::path path = folder / relative;
        // An ofstream creates no folders, so the parents have to exist before the file is opened.
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends as given on every platform, so byte counts and columns match
        // the text.
        std::ofstream out(path, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.good()) << "could not write " << path;
    }
}

// A temporary folder holding "content/" with the given files.
class ContentFolderFixture {
public:
    // Members are initialised before the body runs, so Folder() already has a temporary path to
    // build on.
    explicit ContentFolderFixture(const ContentFiles& files) { WriteContent(Folder(), files); }
    [[nodiscard]] std::filesystem::path Folder() const { return _temporary.Path() / "content"; }

private:
    Engine::Testing::TemporaryFolder _temporary;
};

}  // namespace ContentTest
