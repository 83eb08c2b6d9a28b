// Content test helpers: an in-memory content file at its usual place, and the texts of the loader's problems.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/content_database.h"
#include "engine/content/content_sources.h"

namespace TestSupport {

// A file of `folder` ("assets", "templates", "scenes") known by `key`, read from "content/<folder>/<key><suffix>".
inline Engine::ContentSource ContentFile(const std::string& key, const std::string& folder, const std::string& suffix,
                                         std::string text) {
    return {key, "content/" + folder + "/" + key + suffix, std::move(text), {}};
}

// Sources holding only a project whose start scene is an empty scene "None" (files under "memory/").
inline Engine::ContentSources SourcesWithEmptyStartScene() {
    Engine::ContentSources sources;
    sources.project = Engine::ContentSource{"", "memory/project.json", R"({"startScene": "None"})", {}};
    sources.scenes.push_back({"None", "memory/None.scene.json", R"({"objects": []})", {}});
    return sources;
}

// "file: /pointer: message" of every problem, in order.
inline std::vector<std::string> ProblemTexts(const std::vector<Engine::ContentProblem>& problems) {
    std::vector<std::string> texts;
    texts.reserve(problems.size());
    for (const Engine::ContentProblem& problem : problems) texts.push_back(problem.Text());
    return texts;
}

}  // namespace TestSupport
