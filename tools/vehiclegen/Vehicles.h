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
    Vec3 position{0, 0, 0};  // in its parent's space
    std::vector<Part> parts;  // none: an empty node
    int parent = -1;          // index of an earlier node, or -1 for a root
};

struct Model {
    std::vector<Material> materials;
    std::vector<Node> nodes;  // parents before their children
};

// The vehicle of `carId` (2000001–2000003 motorbikes, 2000004–2000006 cars); `high` has rounder parts.
// What the dressing changes stands in nodes of one material each: the body paint in nodes tagged "[u1,color]"
// and the like (the star grades' extra parts carry their grade), the rims in "wheel_FR" and "wheel_RR"
// (a car's hold both rims of their axle) with the tyres in child nodes.
Model Vehicle(int carId, bool high);
// The rider, seated with hands forward at the handlebar height, facing +z, its seat at the origin: the body
// "rider_body" and the bones "hand_L", "hand_R", "foot_L" and "foot_R", each all suit (the outfit paints it)
// with the helmet, gloves and boots in child nodes.
Model Rider(bool high);

}  // namespace vehiclegen
