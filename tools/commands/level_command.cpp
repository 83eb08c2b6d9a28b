// velora-tool level info "Level N": prints a level's configuration, goals and every level object with its states.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/content/content_database.h"
#include "engine/log/log_capture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "game/level/level_info.h"
#include "tools/tool_command.h"

namespace {

struct LevelOptions {
    std::string scene;
    std::string folder = "content";
};

// 0 printed, 2 when the content folder or the scene cannot be read or the scene holds no level. Content
// problems do not stop the description (validate lists them); their count goes to the standard error.
int Info(const LevelOptions& options) {
    Engine::LogCapture capture(Engine::LogCapture::Console::Silent);
    Engine::Runtime runtime;
    Engine::ContentDatabase database(runtime);
    const std::filesystem::path folder(options.folder);
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << options.folder << ": not a content folder\n";
        return 2;
    }
    database.Load(folder);
    if (!database.HasScene(options.scene)) {
        std::cerr << options.folder << ": there is no scene named \"" << options.scene << "\"\n";
        return 2;
    }
    Engine::Scene scene(options.scene, Engine::Scene::Kind::Loaded);
    Engine::ObjectPlaces places;
    if (!database.BuildScene(options.scene, scene, &places)) {
        std::cerr << options.folder << ": the scene \"" << options.scene << "\" cannot be read\n";
        return 2;
    }
    if (!Velora::LevelInfo::Write(scene, places, std::cout)) {
        std::cerr << options.folder << ": the scene \"" << options.scene << "\" holds no level\n";
        return 2;
    }
    std::cout.flush();
    if (const std::size_t problems = database.Problems().size(); problems > 0) {
        std::cerr << problems << " content problem" << (problems == 1 ? "" : "s")
                  << " while loading (velora-tool validate lists them)\n";
    }
    return 0;
}

const VeloraTool::CommandRegistration kLevel{[](CLI::App& app, int& exitCode) {
    auto options = std::make_shared<LevelOptions>();
    CLI::App* level = app.add_subcommand("level", "Look into level scenes");
    level->require_subcommand(1);
    CLI::App* info = level->add_subcommand(
        "info", "Print a level's objects, their states, tasks and transitions, its stock, goals and star times");
    info->add_option("SCENE", options->scene, "The level scene's name (\"Level 3\")")->required();
    info->add_option("--content", options->folder, "The content folder")->capture_default_str();
    info->callback([options, &exitCode] { exitCode = Info(*options); });
}};

}  // namespace
