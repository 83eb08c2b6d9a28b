// velora-tool navgraph bake FILE [--write]: fills in the edge lengths and related edges of the road graphs
// of a scene or graph file.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/json_reader.h"
#include "engine/platform/files.h"
#include "framework/navigation/nav_graph_baker.h"
#include "tools/tool_command.h"

namespace {

// JSON as people write it: lists of plain values and small flat objects on one line, the rest indented. The
// reader has bounded the nesting already.
bool IsFlat(const nlohmann::ordered_json& value) {
    if (!value.is_structured()) return true;
    // Only one further level is let through, and only as arrays of plain values: [[1,2],[3,4]] and
    // {"at":[1,2]} are flat, [{"id":1}] and [[[1]]] are not.
    for (const auto& item : value) {
        if (item.is_object()) return false;
        if (item.is_array() && !std::all_of(item.begin(), item.end(), [](const auto& v) { return v.is_primitive(); })) {
            return false;
        }
    }
    return true;
}

// Every value is dumped on its own, so strings come out exactly as the library escapes them.
std::string OneLine(const nlohmann::ordered_json& value) {
    if (!value.is_structured()) return value.dump();
    std::string line = value.is_object() ? "{" : "[";
    bool first = true;
    if (value.is_object()) {
        for (const auto& item : value.items()) {
            if (!first) line += ", ";
            first = false;
            // The key is dumped as a JSON string of its own so that quotes and control characters
            // in it are escaped.
            line += nlohmann::ordered_json(item.key()).dump() + ": " + OneLine(item.value());
        }
    } else {
        for (const auto& item : value) {
            if (!first) line += ", ";
            first = false;
            line += OneLine(item);
        }
    }
    return line + (value.is_object() ? "}" : "]");
}

// Appends value to out without a final line break. The caller has already written the indent and
// any key for the first line, so indent matters only for the lines that follow and for the length
// test.
void Print(const nlohmann::ordered_json& value, int indent, std::string& out) {
    constexpr std::size_t kLineLimit = 100;
    // An empty object or array ends here as {} or []; the block form below would put a blank line
    // between its brackets.
    if (!value.is_structured() || value.empty()) {
        out += value.dump();
        return;
    }
    if (IsFlat(value)) {
        const std::string line = OneLine(value);
        // With indent 4, a flat value of 96 characters stays on one line and one of 97 is split. A
        // key before it and a comma after it are not counted.
        if (line.size() + static_cast<std::size_t>(indent) <= kLineLimit) {
            out += line;
            return;
        }
    }
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    out += value.is_object() ? "{\n" : "[\n";
    bool first = true;
    if (value.is_object()) {
        for (const auto& item : value.items()) {
            if (!first) out += ",\n";
            first = false;
            out += pad + nlohmann::ordered_json(item.key()).dump() + ": ";
            Print(item.value(), indent + 2, out);
        }
    } else {
        for (const auto& item : value) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            Print(item, indent + 2, out);
        }
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + (value.is_object() ? "}" : "]");
}

struct BakeOptions {
    std::string file;
    bool write = false;
};

// Returns 0 when the result is printed or written, 1 when the baker reports problems, and 2 when
// the file cannot be read, parsed or written or has no road graph.
int Bake(const BakeOptions& options) {
    std::ifstream in(options.file, std::ios::binary);
    if (!in) {
        std::cerr << options.file << ": cannot be read\n";
        return 2;
    }
    const std::size_t limit = Engine::JsonLimits{}.maxBytes;
    // One byte over the limit is enough for ReadJson to see that the file is too large, without
    // holding all of it.
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // The bounded reader checks size and depth first; the order-keeping parse then sees only text it accepted.
    const Engine::JsonReadResult checked = Engine::ReadJson(text);
    if (!checked.ok) {
        std::cerr << options.file << ": " << checked.error << "\n";
        return 2;
    }
    // Exceptions are off: a syntax error gives a discarded value, tested next. Comments are
    // skipped, and ordered_json keeps the keys in file order, which a plain json object would
    // sort.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false, true);
    if (document.is_discarded()) {
        std::cerr << options.file << ": not valid JSON\n";
        return 2;
    }
    const Tessel::NavGraphBakeReport report = Tessel::BakeNavGraphs(document);
    for (const std::string& problem : report.problems) std::cerr << options.file << ": " << problem << "\n";
    // Tested before the problems, so a file without a graph gives 2 even when problems were
    // listed.
    if (report.graphs == 0) {
        std::cerr << options.file << ": no road graph (an object with _vertices and _edges)\n";
        return 2;
    }
    // Any problem stops here, before output, so a partly baked document is neither printed nor
    // written.
    if (!report.problems.empty()) return 1;
    std::string baked;
    Print(document, 0, baked);
    baked += "\n";
    if (!options.write) {
        std::cout << baked;
        return 0;
    }
    if (auto written = Engine::Files::WriteFileAtomic(options.file, std::string_view(baked)); !written) {
        std::cerr << written.Error() << "\n";
        return 2;
    }
    std::cerr << options.file << ": baked " << report.edges << " edges in " << report.graphs << " graph(s)\n";
    return 0;
}

const VeloraTool::CommandRegistration kNavGraph{[](CLI::App& app, int& exitCode) {
    CLI::App* navgraph = app.add_subcommand("navgraph", "Authoring aids for road graphs");
    navgraph->require_subcommand(1);
    auto options = std::make_shared<BakeOptions>();
    CLI::App* bake = navgraph->add_subcommand(
        "bake", "Compute edge lengths and related edges from the vertices and edges of every road graph in a file");
    bake->add_option("FILE", options->file, "A scene or graph file (JSON)")->required();
    bake->add_flag("--write", options->write,
                   "Replace the file with the baked one (comments are not kept) instead of printing it");
    bake->callback([options, &exitCode] { exitCode = Bake(*options); });
}};

}  // namespace
