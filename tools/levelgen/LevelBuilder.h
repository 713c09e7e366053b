#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"

// One point of the driving line, every few metres.
struct RoutePoint {
    engine::Vector3 position;
    engine::Vector3 forward;
    engine::Vector3 normal;  // the road's up, banked
    float width = 12;
};

// One stretch of the route as the recipe gives it, laid out.
struct Stretch {
    std::string kind;  // "road" or "pipe"
    std::vector<RoutePoint> points;
    float width = 12;
    double length = 0;  // along its spline, as the game measures it
};

// A level from its recipe: the route laid out stretch by stretch from the start, the track on pillars high
// above the ground, the slots, lines and volumes the race needs, scenery, and a template per device tier.
class LevelBuilder {
public:
    LevelBuilder(const nlohmann::json& recipe, std::string file);
    void Write(const std::filesystem::path& root) const;

private:
    void LayOut();
    RoutePoint At(double distance) const;
    nlohmann::json Template(bool high) const;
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
