// Navigation: the road graph, its edges, road points and position sets, path search, and its events.
#pragma once

// Geometry helpers
#include "framework/navigation/vector2_projection.h"
#include "framework/navigation/vector2_utils.h"

// The road graph and path search
#include "framework/navigation/nav_graph.h"
#include "framework/navigation/nav_graph_affected_edges.h"
#include "framework/navigation/nav_graph_agent.h"
#include "framework/navigation/nav_graph_edge.h"
#include "framework/navigation/nav_graph_edge_position.h"
#include "framework/navigation/nav_graph_gizmos.h"
#include "framework/navigation/nav_graph_network.h"
#include "framework/navigation/nav_graph_point.h"
#include "framework/navigation/nav_graph_position_set.h"
#include "framework/navigation/nav_graph_query_file.h"
#include "framework/navigation/nav_graph_settings.h"

// Triggers and the waypoint seeker family
#include "framework/navigation/nav_graph_agent_trigger.h"
#include "framework/navigation/waypoint_seeker_component.h"
#include "framework/navigation/waypoint_seeker_component_trigger.h"

// Events
#include "framework/navigation/nav_graph_event.h"
#include "framework/navigation/waypoint_seeker_component_event.h"
