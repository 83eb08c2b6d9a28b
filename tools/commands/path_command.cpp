// velora-tool path FILE.json: answers the road-graph path queries of a file, one JSON line per query.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "engine/content/json_reader.h"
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
        // Read at most one byte more than the JSON reader accepts, so that a huge file (or an endless
        // stream) is refused without being held in memory.
        const std::size_t limit = Engine::JsonLimits{}.maxBytes;
        std::string text(limit + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) {
            std::cerr << *file << ": the file is larger than " << limit << " bytes\n";
            exitCode = 2;
            return;
        }
        exitCode = Tessel::NavGraphQueryFile::Run(text, *file, std::cout, std::cerr);
    });
}};

}  // namespace
