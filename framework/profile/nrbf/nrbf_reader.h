// NrbfReader: parses one file of the binary object record format into a Graph, strictly and bounded.
#pragma once

#include <cstdint>
#include <span>

#include "engine/platform/result.h"
#include "framework/profile/nrbf/nrbf_format.h"
#include "framework/profile/nrbf/nrbf_graph.h"
#include "framework/profile/nrbf/type_names.h"

namespace Tessel::Nrbf {

// Reads the header, every record up to the message end, and nothing after it. Refuses (with a reason
// that names the byte offset) any class or library outside `allowed`, any primitive other than the
// boolean, 32-bit integer and 32-bit float, any length, count or id that does not fit the bytes left
// or `limits`, ids defined twice, and nesting deeper than `limits.maxDepth`. References are checked when
// the graph is bound to classes (ObjectView), not here.
[[nodiscard]] Engine::Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes, const TypeAllowList& allowed,
                                              const Limits& limits = {});

}  // namespace Tessel::Nrbf
