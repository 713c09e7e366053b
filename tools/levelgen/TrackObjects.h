#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"

// Where a track object stands: the road's surface point at a distance along the route, its heading and width.
struct RoadPlace {
    engine::Vector3 position;
    engine::Vector3 forward;
    engine::Vector3 right;
    engine::Vector3 up;  // the road's own, banked or round a loop
    float width = 12;
    std::string spline;  // the id of the route stretch's spline there
};

// The level's track objects from the recipe's "objects": traps, belts, zones, props, trains, movers, the path
// assist and set pieces, each {"kind": ..., "at": metres along the route, ...}; and the collider culling of
// the level over the track and the objects' solid colliders. Written under the level root.
class TrackObjects {
public:
    using Place = std::function<RoadPlace(double distance)>;
    using Fail = std::function<void(const std::string& field, const std::string& problem)>;

    TrackObjects(const nlohmann::json& objects, double total, unsigned seed, Place place, Fail fail);

    // Adds the objects to `children` and the ones that clean up with the level to `lifeList`.
    void Write(nlohmann::json& children, nlohmann::json& lifeList);
    // A collider the culling switches by distance, with its world box; `reach` in place of the usual 50 m.
    void Cull(const std::string& colliderId, engine::Vector3 centre, engine::Vector3 size, float reach = 0);
    nlohmann::json Culling() const;

private:
    nlohmann::json Make(const nlohmann::json& o, const std::string& field, const std::string& id, nlohmann::json& lifeList);

    nlohmann::json objects_;
    double total_;
    unsigned seed_;
    Place place_;
    Fail fail_;
    nlohmann::json culled_ = nlohmann::json::array();
};
