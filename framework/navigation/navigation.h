// Navigation: the events of the road graph and its agents.
#pragma once

#include "framework/navigation/nav_graph_event.h"
#include "framework/navigation/waypoint_seeker_component_event.h"
