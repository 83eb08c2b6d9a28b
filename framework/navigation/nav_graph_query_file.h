// NavGraphQueryFile: runs the path queries of a level designer's JSON file (a road graph, road points added
// in order, and searches between points or unit positions) and prints the answers as JSON lines.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace Tessel {

class NavGraphQueryFile {
public:
    NavGraphQueryFile() = delete;

    // `text` is the file's JSON (comments allowed), `name` its name in messages. Prints one line per query,
    // {"cost": C, "route": [[x, y], "marker", ...]}, then one line {"affectedEdges": [...]} with every point's
    // table ({"edge": [slot 0, slot 1]}). Numbers print with nine significant digits, so that they read back
    // as the same 32-bit floats; no route costs 3.40282347e+38. Returns 0, or 2 after a message on `errors`
    // when the file is not valid (nothing is printed on `out` then). The message is one line: the file's
    // name, the JSON pointer of the bad value, what is wrong (control characters shown as \u escapes).
    // Answers are written to `out` as they are found.
    static int Run(std::string_view text, std::string_view name, std::ostream& out, std::ostream& errors);

    // The most work a file may ask for, counted as (points + queries) × (edges + related-edge entries): each
    // point is intersected with every edge and each search may visit every edge and related entry, so this
    // bounds the time, the memory and the length of the answers of any file; real levels stay far below it.
    // A file above it is refused at "/queries" (or "/points" without queries). Texts are read under the JSON
    // reader's size and nesting limits (Engine::JsonLimits).
    static constexpr std::uint64_t kMaxWork = std::uint64_t{1} << 25;
};

}  // namespace Tessel
