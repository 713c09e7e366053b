#pragma once

#include <string>
#include <vector>

#include "MeshBuilder.h"

namespace vehiclegen {

struct Material {
    std::string name;  // paint slots: "paint", "paint_trim"; the paint table recolours them
    std::array<float, 4> color;
    std::array<float, 3> emission{0, 0, 0};
    float metallic = 0;
    float roughness = 0.6f;
};

struct Node {
    std::string name;
    Vec3 position{0, 0, 0};
    std::vector<Part> parts;  // none: an empty node
};

struct Model {
    std::vector<Material> materials;
    std::vector<Node> nodes;  // all roots
};

// The vehicle of `carId` (2000001–2000003 motorbikes, 2000004–2000006 cars); `high` has rounder parts.
Model Vehicle(int carId, bool high);
// The rider, seated with hands forward at the handlebar height, facing +z, its seat at the origin: the body
// "rider_body" and the bones "hand_L", "hand_R", "foot_L" and "foot_R".
Model Rider(bool high);

}  // namespace vehiclegen
