#pragma once

#include <string>

class MapPlan;

// The bots' waypoint file for a map, as the bot map reads it.
std::string WaypointFileOf(const MapPlan& plan);
