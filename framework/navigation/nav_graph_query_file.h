// NavGraphQueryFile: runs the path queries of a level designer's JSON file (a road graph, road points added
// in order, and searches between points or unit positions) and prints the answers as JSON lines.
#pragma once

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
    // when the file is not valid (nothing is printed on `out` then).
    static int Run(std::string_view text, std::string_view name, std::ostream& out, std::ostream& errors);
};

}  // namespace Tessel
