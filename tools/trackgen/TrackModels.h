#pragma once

#include <string>
#include <vector>

#include "vehiclegen/Vehicles.h"

namespace trackgen {

// The models of the levels' track objects: traps, belts, zones, props, trains, movers and set pieces. Each is
// named by its file under Models/Track; a template puts it under the object that moves it.
struct NamedModel {
    std::string name;
    vehiclegen::Model model;
};

std::vector<NamedModel> TrackModels();

}  // namespace trackgen
