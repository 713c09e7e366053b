#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TrackObjects.h"
#include "engine/math/Vector3.h"

// One point of the driving line, every few metres.
struct RoutePoint {
    engine::Vector3 position;
    engine::Vector3 forward;
    engine::Vector3 normal;  // the road's up, banked
    float width = 12;
    bool air = false;  // nothing under it: in a jump's flight, or up in a loop
};

// One stretch of the route as the recipe gives it, laid out.
struct Stretch {
    std::string kind;  // "road", "pipe", "loop" or "jump"
    std::vector<RoutePoint> points;  // of a jump: its design flight from the launch
    float pitch = 0;                 // a jump's launch, degrees up
    float landing = 0;               // of a jump: how far along the road after it the fastest launch comes down
    float width = 12;
    double length = 0;  // along its spline, as the game measures it
};

// A level from its recipe: the route laid out stretch by stretch from the start, the track on pillars high
// above the ground, the slots, lines and volumes the race needs, scenery, and a template per device tier.
// A jump stretch {"jump": design speed km/h, "ramp": degrees, "drop": metres} raises the end of the road
// before it into a ramp and leaves a gap that a launch at that speed clears, landing `drop` lower on the road
// after it; that road is straight and long enough for a launch at the jumps' speed cap.
// A pipe runs straight along the world's z axis, the one its drive force keeps.
// A loop stretch {"loop": radius at its top} turns the road over straight ahead and brings it down again a
// road width and more to the right, where the route goes on; it carries the belts that hold a vehicle on it.
// The road before a loop is its way in, where a zone brakes a vehicle down to the loop's speed; after a jump
// it also holds the landing and the settling after it.
class LevelBuilder {
public:
    LevelBuilder(const nlohmann::json& recipe, std::string file);
    void Write(const std::filesystem::path& root) const;

private:
    void LayOut();
    void LayOutLoop(const nlohmann::json& s, const std::string& field, float heading, engine::Vector3& at);
    void LayOutJump(const nlohmann::json& s, const nlohmann::json* next, const std::string& field, float heading,
                    engine::Vector3& at);
    RoutePoint At(double distance) const;
    RoadPlace Place(double distance) const;
    nlohmann::json Template(bool high) const;
    nlohmann::json Jump(const Stretch& s, const std::string& id) const;
    nlohmann::json Material(const std::string& colour) const;
    std::string MaterialPath(const std::string& part) const;
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

    nlohmann::json recipe_;
    std::string file_;
    std::string name_;
    bool boss_ = false;
    std::vector<Stretch> stretches_;
    double total_ = 0;
};
