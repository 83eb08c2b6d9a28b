// WaypointSeekerComponent and its trigger: registration.
#include "framework/navigation/waypoint_seeker_component.h"

#include "framework/navigation/waypoint_seeker_component_trigger.h"

// Registers the component and its trigger together, so this source needs both headers.
VELORA_REGISTER_CLASS(Tessel::WaypointSeekerComponent)
VELORA_REGISTER_CLASS(Tessel::WaypointSeekerComponentTrigger)
