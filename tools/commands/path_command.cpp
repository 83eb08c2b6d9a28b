// velora-tool path FILE.json: answers the road-graph path queries of a file, one JSON line per query.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/navigation/nav_graph_query_file.h"
#include "tools/tool_command.h"

namespace {

const VeloraTool::CommandRegistration kPath{[](CLI::App& app, int& exitCode) {
    auto file = std::make_shared<std::string>();
    CLI::App* path = app.add_subcommand(
        "path", "Search routes on a road graph: a JSON file with _vertices, _edges, points and queries");
    path->add_option("FILE", *file, "The query file (JSON)")->required();
    path->callback([file, &exitCode] {
        std::ifstream in(*file, std::ios::binary);
        if (!in) {
            std::cerr << *file << ": cannot be read\n";
            exitCode = 2;
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        exitCode = Tessel::NavGraphQueryFile::Run(text.str(), *file, std::cout, std::cerr);
    });
}};

}  // namespace
