// The profile file codec: the binary object record format, read strictly and written as the platform does.
#pragma once

#include "framework/profile/nrbf/nrbf_format.h"    // record, type and primitive codes; reader limits
#include "framework/profile/nrbf/nrbf_graph.h"     // Graph: objects of a file as read
#include "framework/profile/nrbf/nrbf_reader.h"    // ReadGraph: the strict, bounded parser
#include "framework/profile/nrbf/nrbf_writer.h"    // WriteNode, Serialize: the writer
#include "framework/profile/nrbf/object_view.h"    // ObjectView: typed reads with shape checks
#include "framework/profile/nrbf/object_writer.h"  // ObjectWriter: typed writes and the platform collections
#include "framework/profile/nrbf/type_names.h"     // library identities, canonical names, TypeAllowList
