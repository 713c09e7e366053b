#include "LevelBuilder.h"
#include "TrackObjects.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/spline/SplineCurve.h"

namespace {

using engine::Vector3;
using json = nlohmann::json;

constexpr float Pi = 3.14159265f;
constexpr float Step = 10;      // metres between the driving line's points
constexpr float AreaStep = 20;  // metres of road under one valid area
constexpr float RampLength = 100, RampStep = 10;
constexpr float LaunchSpeedCap = 280;  // km/h, the jumps' own
// km/h, a loop's own speed: any faster and the load round its tightest part bottoms the vehicles' springs,
// their bodies strike the road and they stop dead. A zone over this many metres of the way in pushes a faster
// vehicle back at LoopBraking m/s² whatever its speed; against its engine, still pulling, it slows at about
// 1 g and comes down from 220 km/h within about 170 m.
constexpr float LoopSpeed = 70, LoopWayIn = 250, LoopBraking = 18;
// Metres after a jump's farthest touch-down before a loop's way in: the zone brakes only a vehicle on all its
// wheels, and one that lands at 220 km/h bounces for up to 100 m, then its wheels, spun up by the engine in the
// air, drive it on against the zone for up to 50 m more.
constexpr float LandingRunOut = 200;
// The track's colliders stay on this far from a racer: a jump's forecast looks far ahead for its landing.
constexpr float RoadReach = 400;

json V(Vector3 v) { return json::array({v.x, v.y, v.z}); }

Vector3 Heading(float degrees) { return {std::sin(degrees * Pi / 180), 0, std::cos(degrees * Pi / 180)}; }

// Both ends of a change ease in and out.
float Smooth(float t) { return 0.5f - 0.5f * std::cos(t * Pi); }

json Component(const std::string& type, json fields, const std::string& id = {}) {
    json c = {{"type", type}, {"fields", std::move(fields)}};
    if (!id.empty()) c["id"] = id;
    return c;
}

json Object(const std::string& name, Vector3 position, json components, json children = json::array()) {
    json o = {{"name", name}, {"transform", {{"position", V(position)}}}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

json Spline(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals, const std::vector<float>& sizes,
            const std::string& id) {
    json points = json::array();
    for (std::size_t i = 0; i < positions.size(); ++i)
        points.push_back({{"position", V(positions[i])},
                          {"tangent", V(positions[i])},
                          {"tangent2", V(positions[i])},
                          {"normal", V(normals[i])},
                          {"size", sizes[i]}});
    return Component("engine.SplineComputer", {{"splineType", 1}, {"sampleRate", 10}, {"space", 0}, {"points", points}}, id);
}

// Cross-sections for a track 1 wide, left to right over the top.
const json DeckProfile = json::array({json::array({-0.5, 0.12}), json::array({-0.47, 0.0}), json::array({0.47, 0.0}),
                                      json::array({0.5, 0.12}), json::array({0.5, -0.6}), json::array({-0.5, -0.6})});
const json RibbonProfile = json::array({json::array({-0.5, 0}), json::array({0.5, 0})});
json PipeProfile() {
    json profile = json::array();
    for (int i = 0; i <= 12; ++i) {
        const float a = (-90.0f + 15.0f * static_cast<float>(i)) * Pi / 180;
        profile.push_back(json::array({0.5f * std::sin(a), 0.5f * (1 - std::cos(a))}));
    }
    return profile;
}
const json BoxProfile = json::array({json::array({-0.5, -0.5}), json::array({0.5, -0.5}), json::array({0.5, 0.5}),
                                     json::array({-0.5, 0.5})});

// A half pipe's ends lie flat at the level of the roads it meets and curve up into it over this many metres,
// so nothing off its middle line meets the lip of its wall.
constexpr float PipeMouth = 30;

json PipeMouthProfile() {
    json profile = PipeProfile();
    for (json& point : profile) point[1] = 0;
    return profile;
}

// A swept mesh object: spline, generator, receivers; with a collider on the road layer when drivable.
json Swept(const std::string& name, const std::string& id, const std::vector<Vector3>& positions,
           const std::vector<Vector3>& normals, const std::vector<float>& sizes, const json& profile, bool closed,
           const std::string& material, bool drivable, json& meshList, const json& endProfile = nullptr) {
    json extrude = {{"spline", {{"ref", id + "_spline"}}}, {"crossSection", profile}, {"closed", closed}};
    if (!endProfile.is_null()) {
        extrude["crossSectionEnds"] = endProfile;
        extrude["endBlend"] = PipeMouth;
    }
    json components = json::array({Spline(positions, normals, sizes, id + "_spline"),
                                   Component("engine.ExtrudeGenerator", extrude, id + "_mesh"),
                                   Component("engine.MeshFilter", json::object(), id + "_filter"),
                                   Component("engine.MeshRenderer", {{"materials", json::array({material})}})});
    if (drivable) components.push_back(Component("engine.MeshCollider", json::object(), id + "_collider"));
    const int tris = static_cast<int>(positions.size()) * 10 * static_cast<int>(profile.size()) * 2;
    meshList.push_back({{"splineUser", {{"ref", id + "_mesh"}}},
                        {"meshFilter", {{"ref", id + "_filter"}}},
                        {"tris", tris},
                        {"isAsync", tris * 3 > 17999}});
    json o = Object(name, {}, components);
    if (drivable) o["layer"] = "road";
    return o;
}

json Trigger(const std::string& name, const std::string& tag, Vector3 position, float headingDeg, Vector3 size) {
    json o = Object(name, position, json::array({Component("engine.BoxCollider", {{"isTrigger", true}, {"size", V(size)}})}));
    o["transform"]["rotation"] = json::array({0, headingDeg, 0});
    o["tag"] = tag;
    return o;
}

// A launch's design flight, stepped as the game forecasts it (two physics steps a pass, the jumps' drag),
// until it has come down `drop` below its start.
std::vector<Vector3> Flight(Vector3 from, Vector3 velocity, float drop) {
    const float T = 0.04f, drag = 0.1f;
    const Vector3 g(0, -9.81f, 0);
    std::vector<Vector3> path{from};
    while (path.back().y > from.y - drop) {
        velocity = (velocity + g * T) * (1 - T * drag);
        path.push_back(path.back() + velocity * T + g * (T * T / 2));
    }
    return path;
}

// The length of a stretch's spline through its points, as the game measures it.
double SplineLength(const std::vector<RoutePoint>& route) {
    std::vector<engine::SplinePoint> points;
    for (const RoutePoint& p : route) {
        engine::SplinePoint sp(p.position);
        sp.normal = p.normal;
        points.push_back(sp);
    }
    return engine::SplineCurve(points, engine::SplineType::CatmullRom, 10).CalculateLength();
}

// How far round a loop has turned the road at the share u of its length: from straight, ever tighter to
// the top, where it is twice as tight as a circle of the same length, and straight again at the foot.
float TurnOver(float u) { return 2 * Pi * u - std::sin(2 * Pi * u); }

float Horizontal(Vector3 a, Vector3 b) { return Vector3(b.x - a.x, 0, b.z - a.z).magnitude(); }

// A lit material of `colour` that also glows with `glow`.
json Glowing(const json& colour, const std::string& glow) {
    return {{"shader", "Lit"}, {"colors", {{"_Color", colour}, {"_EmissionColor", glow}}}, {"keywords", {"_EMISSION"}}};
}

}  // namespace

LevelBuilder::LevelBuilder(const json& recipe, std::string file) : recipe_(recipe), file_(std::move(file)) {
    if (!recipe_.is_object()) Fail("", "a recipe is an object");
    if (!recipe_.contains("name") || !recipe_["name"].is_string()) Fail("name", "the level needs its name");
    name_ = recipe_["name"];
    if (name_ + ".json" != file_) Fail("name", "the level is named as its recipe file");
    boss_ = recipe_.value("boss", false);
    LayOut();
}

void LevelBuilder::Fail(const std::string& field, const std::string& problem) const {
    throw std::runtime_error(file_ + ": " + (field.empty() ? "" : field + ": ") + problem);
}

void LevelBuilder::LayOut() {
    const json& route = recipe_.value("route", json::array());
    if (!route.is_array() || route.empty()) Fail("route", "the route needs at least one stretch");
    float heading = recipe_.value("heading", 0.0f);
    Vector3 at(0, recipe_.value("height", 40.0f), 0);
    for (std::size_t i = 0; i < route.size(); ++i) {
        const json& s = route[i];
        const std::string field = "route[" + std::to_string(i) + "]";
        if (s.contains("jump")) {
            LayOutJump(s, i + 1 < route.size() ? &route[i + 1] : nullptr, field, heading, at);
            continue;
        }
        if (s.contains("loop")) {
            LayOutLoop(s, field, heading, at);
            continue;
        }
        Stretch stretch;
        stretch.kind = s.contains("pipe") ? "pipe" : "road";
        if (!s.contains(stretch.kind) || !s[stretch.kind].is_number() || s[stretch.kind].get<float>() < 30)
            Fail(field, "a stretch is {\"road\": metres} or {\"pipe\": metres}, at least 30 m");
        const float length = s[stretch.kind];
        const float turn = s.value("turn", 0.0f), climb = s.value("climb", 0.0f), bank = s.value("bank", 0.0f);
        stretch.width = s.value("width", 12.0f);
        if (stretch.width < 6) Fail(field + ".width", "a track is at least 6 m wide");
        if (stretch.kind == "pipe" && (turn != 0 || std::fabs(std::sin(heading * Pi / 180)) > 0.05f))
            Fail(field, "a pipe runs straight along the z axis (heading 0 or 180, no turn)");
        const int steps = std::max(3, static_cast<int>(std::round(length / Step)));
        const float startY = at.y, h0 = heading;
        for (int k = 0; k <= steps; ++k) {
            const float t = static_cast<float>(k) / steps;
            if (k > 0) {
                heading = h0 + turn * t;
                const Vector3 f = Heading(heading - turn / steps * 0.5f);
                at = at + f * (length / steps);
                at.y = startY + climb * Smooth(t);
            }
            RoutePoint p;
            p.position = at;
            p.forward = Heading(heading);
            // In and out of the bank within the stretch, its low side on the inside of the turn.
            const float b = bank * std::sin(t * Pi) * (turn < 0 ? -1.0f : 1.0f);
            p.normal = engine::Quaternion::AngleAxis(-b, p.forward) * Vector3::up();
            p.width = stretch.width;
            stretch.points.push_back(p);
        }
        stretch.length = SplineLength(stretch.points);
        total_ += stretch.length;
        stretches_.push_back(std::move(stretch));
    }
}

void LevelBuilder::LayOutLoop(const json& s, const std::string& field, float heading, Vector3& at) {
    if (!s["loop"].is_number() || s["loop"].get<float>() < 15 || s["loop"].get<float>() > 30)
        Fail(field + ".loop", "a loop's radius at its top is 15 to 30 m");
    if (stretches_.empty() || stretches_.back().kind != "road")
        Fail(field, "a loop follows a road stretch, its way in");
    // A way in that lands a jump holds the landing and the settling before it.
    const std::size_t road = stretches_.size() - 1;
    const bool landing = road > 0 && stretches_[road - 1].kind == "jump";
    const float wayIn = LoopWayIn + (landing ? stretches_[road - 1].landing + LandingRunOut : 0);
    if (stretches_.back().length < wayIn)
        Fail(field, "a loop follows a road stretch of at least " + std::to_string(static_cast<int>(std::ceil(wayIn))) +
                        " m, its way in" + (landing ? " after the jump's landing" : ""));
    Stretch loop;
    loop.kind = "loop";
    loop.width = s.value("width", stretches_.empty() ? 12.0f : stretches_.back().width);
    if (loop.width < 6) Fail(field + ".width", "a track is at least 6 m wide");
    // The road turns over gradually from straight to the top's radius and back (TurnOver), so a vehicle is
    // pitched up gradually, never at once.
    const float length = 4 * Pi * s["loop"].get<float>();
    const Vector3 ahead = Heading(heading), right = Vector3::Cross(Vector3::up(), ahead).normalized();
    // Sideways mostly near the top, enough that where the way down crosses the way up (at about 0.22 and
    // 0.78 of it) the two roads pass side by side.
    const float drift = (loop.width + 4) / 0.76f;
    const int steps = 96, fine = 20;
    Vector3 along = at;
    for (int k = 0; k <= steps; ++k) {
        const float u = static_cast<float>(k) / steps, turn = TurnOver(u);
        RoutePoint p;
        p.position = along + right * (drift * Smooth(u));
        p.forward = ahead * std::cos(turn) + Vector3::up() * std::sin(turn);
        p.normal = ahead * -std::sin(turn) + Vector3::up() * std::cos(turn);  // the road's up, toward the middle
        p.width = loop.width;
        p.air = p.position.y > at.y + 2;
        loop.points.push_back(p);
        for (int f = 0; f < fine && k < steps; ++f) {
            const float v = (static_cast<float>(k) + (static_cast<float>(f) + 0.5f) / fine) / steps;
            const float a = TurnOver(v);
            along = along + (ahead * std::cos(a) + Vector3::up() * std::sin(a)) * (length / steps / fine);
        }
    }
    at = loop.points.back().position;
    loop.length = SplineLength(loop.points);
    total_ += loop.length;
    stretches_.push_back(std::move(loop));
}

void LevelBuilder::LayOutJump(const json& s, const json* next, const std::string& field, float heading, Vector3& at) {
    if (stretches_.empty() || stretches_.back().kind != "road")
        Fail(field, "a jump follows a road stretch, whose end becomes its ramp");
    if (!s["jump"].is_number() || s["jump"].get<float>() < 80 || s["jump"].get<float>() > LaunchSpeedCap)
        Fail(field + ".jump", "a jump's design speed is 80 to 280 km/h");
    const float speed = s["jump"], ramp = s.value("ramp", 6.0f), drop = s.value("drop", 4.0f);
    if (ramp < 2 || ramp > 20) Fail(field + ".ramp", "a ramp rises 2 to 20 degrees");
    if (drop < 1 || drop > 30) Fail(field + ".drop", "a landing lies 1 to 30 m below its ramp");

    // The ramp: the road's end bends up to the launch pitch.
    Stretch& road = stretches_.back();
    const Vector3 ahead = Heading(heading);
    const int steps = static_cast<int>(RampLength / RampStep);
    for (int k = 1; k <= steps; ++k) {
        const float pitch = ramp * (static_cast<float>(k) - 0.5f) / static_cast<float>(steps) * Pi / 180;
        at = at + (ahead * std::cos(pitch) + Vector3::up() * std::sin(pitch)) * RampStep;
        RoutePoint p;
        p.position = at;
        const float end = ramp * static_cast<float>(k) / static_cast<float>(steps) * Pi / 180;
        p.forward = ahead * std::cos(end) + Vector3::up() * std::sin(end);
        p.normal = Vector3::Cross(p.forward, Vector3::Cross(Vector3::up(), p.forward)).normalized();
        p.width = road.width;
        road.points.push_back(p);
    }
    const double before = road.length;
    road.length = SplineLength(road.points);
    total_ += road.length - before;

    // The flight from the lip, and the landing road's start a little before the design touch-down.
    const RoutePoint& lip = road.points.back();
    Stretch jump;
    jump.kind = "jump";
    jump.pitch = ramp;
    jump.width = s.value("width", road.width);
    const Vector3 launch = lip.position + lip.normal * 0.3f;
    const std::vector<Vector3> flight = Flight(launch, lip.forward * (speed / 3.6f), drop);
    for (const Vector3& position : flight) {
        RoutePoint p;
        p.position = position;
        p.forward = ahead;
        p.width = jump.width;
        p.air = true;
        jump.points.push_back(p);
    }
    for (std::size_t k = 1; k < flight.size(); ++k) jump.length += Vector3::Distance(flight[k - 1], flight[k]);
    const float reach = Horizontal(launch, flight.back());
    const float margin = std::clamp(reach * 0.35f, 12.0f, 30.0f);
    if (reach - margin < 15) Fail(field, "the jump leaves no gap: launch it faster or land it lower");
    total_ += jump.length;
    stretches_.push_back(std::move(jump));
    at = Vector3(launch.x, lip.position.y - drop, launch.z) + ahead * (reach - margin);

    // The fastest launch still comes down on the straight road after the jump.
    const std::vector<Vector3> fastest = Flight(launch, lip.forward * (LaunchSpeedCap / 3.6f), drop);
    stretches_.back().landing = Horizontal(launch, fastest.back()) - (reach - margin);
    const float needed = stretches_.back().landing + 40;
    const bool straight = next && next->contains("road") && next->value("turn", 0.0f) == 0 &&
                          next->value("climb", 0.0f) == 0 && next->value("bank", 0.0f) == 0;
    if (!straight || !(*next)["road"].is_number() || (*next)["road"].get<float>() < needed)
        Fail(field, "the stretch after a jump is a straight road of at least " + std::to_string(static_cast<int>(std::ceil(needed))) +
                        " m, for a launch at " + std::to_string(static_cast<int>(LaunchSpeedCap)) + " km/h");
}

RoadPlace LevelBuilder::Place(double distance) const {
    const RoutePoint p = At(distance);
    RoadPlace place{p.position, p.forward, Vector3::Cross(Vector3::up(), p.forward).normalized(), p.normal, p.width, ""};
    for (std::size_t i = 0; i < stretches_.size(); ++i) {
        if (stretches_[i].kind != "jump") place.spline = "track_" + std::to_string(i) + "_spline";
        if (distance <= stretches_[i].length) break;
        distance -= stretches_[i].length;
    }
    return place;
}

RoutePoint LevelBuilder::At(double distance) const {
    for (const Stretch& s : stretches_) {
        const double step = s.length / static_cast<double>(s.points.size() - 1);
        if (distance <= s.length) {
            const auto k = std::min(static_cast<std::size_t>(distance / step), s.points.size() - 2);
            const float t = static_cast<float>((distance - static_cast<double>(k) * step) / step);
            RoutePoint p = s.points[k];
            p.position = Vector3::LerpUnclamped(s.points[k].position, s.points[k + 1].position, t);
            return p;
        }
        distance -= s.length;
    }
    return stretches_.back().points.back();
}

std::string LevelBuilder::MaterialPath(const std::string& part) const { return "Materials/Levels/" + name_ + "_" + part; }

json LevelBuilder::Material(const std::string& colour) const {
    const json& look = recipe_.value("look", json::object());
    if (!look.contains(colour)) Fail("look." + colour, "the look names every colour");
    return {{"shader", "Lit"}, {"colors", {{"_Color", look[colour]}}}};
}

// A jump's trigger at its ramp's lip, facing along the launch; its flight path, laid out anew at every
// launch, starts as the design flight.
json LevelBuilder::Jump(const Stretch& s, const std::string& id) const {
    const std::size_t n = s.points.size();
    json points = json::array();
    for (const std::size_t k : {std::size_t{0}, 15 * n / 100, n / 3, n / 2, n / 3 * 2, 85 * n / 100, n - 1})
        points.push_back({{"position", V(s.points[k].position)},
                          {"tangent", V(s.points[k].position)},
                          {"tangent2", V(s.points[k].position)},
                          {"normal", V(Vector3::up())}});
    json path = Object("SplineForFlyPlayer", {},
                       json::array({Component("engine.SplineComputer",
                                              {{"splineType", 1}, {"sampleRate", 4}, {"space", 0}, {"points", points}},
                                              id + "_path"),
                                    Component("engine.TubeGenerator", {{"spline", {{"ref", id + "_path"}}}, {"size", 0.3}}),
                                    Component("engine.MeshFilter", json::object())}));
    const Vector3 ahead = s.points.front().forward;
    json jump = Object(id, s.points.front().position,
                       json::array({Component("engine.BoxCollider", {{"isTrigger", true},
                                                                     {"size", V(Vector3(s.width, 8, 3))},
                                                                     {"center", V(Vector3(0, 3, -1.5f))}}),
                                    Component("MonoFlyForCar2", {{"validateLayerMask", json::array({"road", "Finish"})},
                                                                 {"centerForce", 1.5},
                                                                 {"playerFlySpline", {{"ref", id + "_path"}}}},
                                              id)}),
                       json::array({path}));
    jump["transform"]["rotation"] = json::array({-s.pitch, std::atan2(ahead.x, ahead.z) * 180 / Pi, 0});
    return jump;
}

json LevelBuilder::Template(bool high) const {
    json children = json::array();
    json meshList = json::array();
    json nodes = json::array();
    const float height = recipe_.value("height", 40.0f);

    // The track, one spline per stretch, each a route node.
    json lifeList = json::array({{{"ref", "valid_group"}}});
    for (std::size_t i = 0; i < stretches_.size(); ++i) {
        const Stretch& s = stretches_[i];
        if (s.kind == "jump") {
            const std::string id = "jump_" + std::to_string(i);
            children.push_back(Jump(s, id));
            // The landing road's open front end is closed, so a flight too short meets its face, not its inside.
            const RoutePoint landing = stretches_.at(i + 1).points.front();
            const float deck = 0.6f * landing.width;
            json face = Object(id + "_face", landing.position - Vector3(0, deck / 2, 0),
                               json::array({Component("engine.BoxCollider", {{"size", V(Vector3(landing.width, deck, 1))},
                                                                             {"center", V(Vector3(0, 0, 0.5f))}})}));
            face["transform"]["rotation"] = json::array({0, std::atan2(landing.forward.x, landing.forward.z) * 180 / Pi, 0});
            face["layer"] = "road";
            children.push_back(face);
            lifeList.push_back({{"ref", id}});
            nodes.push_back({{"fly", {{"ref", id}}},
                             {"length", s.length},
                             {"proportion", s.length / total_},
                             {"roadWidth", json::array({-s.width / 2, s.width / 2})}});
            continue;
        }
        std::vector<Vector3> positions, normals;
        std::vector<float> sizes;
        for (const RoutePoint& p : s.points) {
            positions.push_back(p.position);
            normals.push_back(p.normal);
            sizes.push_back(p.width);
        }
        const std::string id = "track_" + std::to_string(i);
        const bool pipe = s.kind == "pipe";
        // A loop is a bare ribbon: a deck's depth would stand into the way down where it crosses the way up.
        const json profile = pipe ? PipeProfile() : s.kind == "loop" ? RibbonProfile : DeckProfile;
        const std::string material = MaterialPath(pipe ? "pipe" : s.kind == "loop" ? "loop" : "road");
        json track = Swept(id, id, positions, normals, sizes, profile, false, material, true, meshList,
                           pipe ? PipeMouthProfile() : json());
        if (pipe) track["tag"] = "pipe";
        children.push_back(track);
        // Glowing lines along both edges draw the loop's ring against any sky and from under its road,
        // where the sun does not reach.
        if (s.kind == "loop") {
            for (const float side : {-1.0f, 1.0f}) {
                const std::string edge = id + (side < 0 ? "_edge_left" : "_edge_right");
                const json line = json::array({json::array({side < 0 ? -0.48 : 0.44, 0.004}), json::array({side < 0 ? -0.44 : 0.48, 0.004})});
                children.push_back(Swept(edge, edge, positions, normals, sizes, line, false, MaterialPath("edge"), false, meshList));
            }
        }
        nodes.push_back({{"spline", {{"ref", id + "_spline"}}},
                         {"length", s.length},
                         {"proportion", s.length / total_},
                         {"roadWidth", json::array({-s.width / 2, s.width / 2})}});
    }

    // The valid road areas: boxes over the road every AreaStep metres, numbered from 1 in driving order,
    // every other one a checkpoint.
    json areas = json::array(), areaList = json::array();
    int areaId = 0;
    for (std::size_t i = 0; i < stretches_.size(); ++i) {
        const Stretch& s = stretches_[i];
        if (s.kind == "jump") continue;  // no road in the air
        const int count = std::max(1, static_cast<int>(std::round(s.length / AreaStep)));
        const double along = s.length / count;
        double before = 0;
        for (std::size_t k = 0; k < i; ++k) before += stretches_[k].length;
        for (int k = 0; k < count; ++k) {
            const RoutePoint p = At(before + along * (k + 0.5));
            const std::string id = "area_" + std::to_string(++areaId);
            const bool loop = s.kind == "loop";
            json area = Trigger(id, "", p.position + (loop ? p.normal : Vector3::up()) * 3.0f,
                                std::atan2(p.forward.x, p.forward.z) * 180 / Pi, Vector3(s.width + 4, 10, static_cast<float>(along) + 1));
            // Round a loop the box turns with the road; no checkpoint there, where a respawn would stand upside down.
            if (loop) area["transform"]["rotation"] = V(engine::Quaternion::LookRotation(p.forward, p.normal).eulerAngles());
            area.erase("tag");
            area["components"][0]["id"] = id + "_box";
            area["components"].push_back(Component("MonoCarValidArea", {{"showName", id},
                                                                        {"id", areaId},
                                                                        {"isInvisableCheckPoint", !loop && areaId % 2 == 0},
                                                                        {"group", {{"ref", "valid_group"}}},
                                                                        {"targetSpline", {{"ref", "track_" + std::to_string(i) + "_spline"}}},
                                                                        {"boxCollider", {{"ref", id + "_box"}}}},
                                                   id));
            areas.push_back(area);
            areaList.push_back({{"ref", id}});
        }
    }
    children.push_back(Object("valid_areas", {}, json::array({Component("MonoCarValidAreaGroup", {{"validAreaList", areaList}},
                                                                         "valid_group")}),
                              areas));

    // Pillars down to the ground under the track.
    json pillars = json::array();
    int pillar = 0;
    for (double d = 15; d < total_; d += high ? 24 : 36) {
        const RoutePoint p = At(d);
        if (p.air) continue;
        const Vector3 top = p.position - Vector3(0, 0.6f, 0);
        const std::string id = "pillar_" + std::to_string(pillar++);
        pillars.push_back(Swept(id, id, {Vector3(top.x, 0, top.z), top}, {Vector3(0, 0, 1), Vector3(0, 0, 1)},
                                {3.0f, 2.2f}, BoxProfile, true, MaterialPath("pillar"), false, meshList));
    }
    children.push_back(Object("pillars", {}, json::array(), pillars));

    // Scenery: the ground, towers around the track and, on the higher tier, a ring of them on the horizon.
    Vector3 lo = stretches_.front().points.front().position, hi = lo;
    for (const Stretch& s : stretches_)
        for (const RoutePoint& p : s.points) {
            lo = Vector3::Min(lo, p.position);
            hi = Vector3::Max(hi, p.position);
        }
    const Vector3 centre = (lo + hi) * 0.5f;
    const float span = std::max(hi.x - lo.x, hi.z - lo.z) + 600;
    json scenery = json::array();
    scenery.push_back(Swept("ground", "ground", {Vector3(centre.x, -0.5f, centre.z - span / 2), Vector3(centre.x, -0.5f, centre.z),
                                                  Vector3(centre.x, -0.5f, centre.z + span / 2)},
                            {Vector3::up(), Vector3::up(), Vector3::up()}, {span, span, span},
                            json::array({json::array({-0.5, 0}), json::array({0.5, 0})}), false, MaterialPath("ground"), false,
                            meshList));
    std::mt19937 rng(recipe_.value("seed", 1u));
    std::uniform_real_distribution<float> unit(0, 1);
    auto tower = [&](const std::string& id, Vector3 base, float h, float w) {
        scenery.push_back(Swept(id, id, {base, base + Vector3(0, h, 0)}, {Vector3(0, 0, 1), Vector3(0, 0, 1)}, {w, w},
                                BoxProfile, true, MaterialPath("building"), false, meshList));
    };
    const int towers = recipe_.value("buildings", 20);
    for (int i = 0, placed = 0; i < towers * 20 && placed < towers; ++i) {
        const Vector3 base(lo.x - 200 + unit(rng) * (hi.x - lo.x + 400), 0, lo.z - 200 + unit(rng) * (hi.z - lo.z + 400));
        bool clear = true;
        for (const Stretch& s : stretches_)
            for (const RoutePoint& p : s.points)
                if (Vector3::Distance(Vector3(p.position.x, 0, p.position.z), base) < 45) clear = false;
        if (!clear) continue;
        tower("tower_" + std::to_string(placed++), base, height * (0.5f + 2.5f * unit(rng)), 14 + 20 * unit(rng));
    }
    if (high) {
        for (int i = 0; i < 36; ++i) {
            const float a = static_cast<float>(i) * 10 * Pi / 180;
            const float r = span * 0.45f * (0.9f + 0.2f * unit(rng));
            tower("horizon_" + std::to_string(i), centre + Vector3(std::sin(a) * r, -centre.y, std::cos(a) * r),
                  60 + 140 * unit(rng), 30 + 30 * unit(rng));
        }
    }
    children.push_back(Object("scenery", {}, json::array(), scenery));

    // Start slots behind the line, two abreast; the boss (slot 1) and the player (slot 2) side by side. The rows
    // stand 12 m apart, beyond the 10 m an opponent's rear rays reach: one that sees the row behind it swerves.
    // The fourth, which a roster of five leaves empty, stands at the route's start.
    const RoutePoint start = At(0);
    const Vector3 right = Vector3::Cross(Vector3::up(), start.forward).normalized();
    const float startHeading = std::atan2(start.forward.x, start.forward.z) * 180 / Pi;
    json slots = json::array(), beginList = json::array();
    for (int k = 0; k < 8; ++k) {
        const RoutePoint p = At(std::max(0.0, 34 - 12.0 * (k / 2)));
        const Vector3 at = p.position + right * (k % 2 == 0 ? -2.8f : 2.8f) + Vector3(0, 0.4f, 0);
        json slot = Object("begin_" + std::to_string(k), at, json::array());
        slot["transform"]["rotation"] = json::array({0, startHeading, 0});
        slots.push_back(slot);
        beginList.push_back({{"path", "slots/begin_" + std::to_string(k)}});
    }
    children.push_back(Object("slots", {}, json::array(), slots));

    // The line: the finish of a normal level near the route's end; a boss level's closed loop has its lap line
    // just behind the start slots, so the first crossing ends the first lap.
    const RoutePoint line = boss_ ? At(total_ - 20) : At(total_ - 25);
    const float lineHeading = std::atan2(line.forward.x, line.forward.z) * 180 / Pi;
    const float widest = std::max_element(stretches_.begin(), stretches_.end(), [](const Stretch& a, const Stretch& b) {
                             return a.width < b.width;
                         })->width;
    children.push_back(Trigger(boss_ ? "lap_line" : "finish_line", boss_ ? "FinishForBossLevel" : "Finish",
                               line.position + Vector3(0, 3, 0), lineHeading, Vector3(widest + 6, 8, 3)));
    // Opponents near a normal level's line stop steering and roll over it; a boss lap line goes on to the next lap.
    if (!boss_) children.back()["layer"] = "Finish";
    // Under the whole track, well below it: a fall ends there.
    children.push_back(Trigger("fall_volume", "EndCollider", Vector3(centre.x, std::max(2.0f, lo.y - 18), centre.z),
                               0, Vector3(hi.x - lo.x + 300, 4, hi.z - lo.z + 300)));

    // The podium beside the end of the route, at the track's height.
    const RoutePoint end = At(total_ - 5);
    const Vector3 endRight = Vector3::Cross(Vector3::up(), end.forward).normalized();
    const float endHeading = std::atan2(end.forward.x, end.forward.z) * 180 / Pi;
    const Vector3 podiumAt = end.position + endRight * 40.0f + end.forward * 30.0f;
    json podiumSlots = json::array(), endList = json::array();
    for (int k = 0; k < 8; ++k) {
        const float across = (k == 0 ? 0.0f : (k % 2 == 1 ? -1.0f : 1.0f) * static_cast<float>((k + 1) / 2) * 4.5f);
        json slot = Object("end_" + std::to_string(k), Vector3(across, 0.5f + (k == 0 ? 1.5f : 0), -2.0f * (k > 2)), json::array());
        podiumSlots.push_back(slot);
        endList.push_back({{"path", "podium/end_" + std::to_string(k)}});
    }
    json podium = Object("podium", podiumAt, json::array(), podiumSlots);
    podium["transform"]["rotation"] = json::array({0, endHeading + 180, 0});
    children.push_back(podium);
    const Vector3 deckBack = podiumAt - end.forward * 12.0f, deckFront = podiumAt + end.forward * 12.0f;
    children.push_back(Swept("podium_deck", "podium_deck", {deckBack, podiumAt, deckFront}, {Vector3::up(), Vector3::up(), Vector3::up()},
                             {42, 42, 42}, DeckProfile, false, MaterialPath("podium"), true, meshList));

    json laps = json::array();
    if (boss_) {
        for (int lap = 0; lap < 2; ++lap) {
            children.push_back(Object("lap_" + std::to_string(lap), {}, json::array()));
            laps.push_back({{"Root", {{"path", "lap_" + std::to_string(lap)}}}, {"LabelName", "lap " + std::to_string(lap + 1)}});
        }
    }

    // Track objects, and the culling of their colliders and the track's by distance to the racers.
    // A loop carries its own belts, and a zone before it that brings a faster vehicle down to the belts'
    // speed: the curve presses harder than the wheels can carry at the top speeds of the straights.
    json placed = recipe_.value("objects", json::array());
    double along = 0;
    for (const Stretch& s : stretches_) {
        if (s.kind == "loop") {
            placed.push_back(json{{"kind", "zone"}, {"at", along - LoopWayIn / 2}, {"length", LoopWayIn}, {"control", {"SlowDown"}},
                                  {"fields", {{"SlowDownMaxSpeed", LoopSpeed}, {"SlowDownRatio", -LoopBraking / 10},
                                              {"SlowDownBeltMode", 1}}}});  // Absolute: the same braking at any speed
            placed.push_back(json{{"kind", "loop_belts"}, {"at", along}, {"length", s.length}, {"every", s.length / std::round(s.length / 20)},
                                  {"turned", true}, {"maxAddSpeed", LoopSpeed}, {"holdSpeed", LoopSpeed + 5}, {"downForce", 10}, {"ratio", 10}});
        }
        along += s.length;
    }
    TrackObjects objects(
        placed, total_, recipe_.value("seed", 1u), [this](double d) { return Place(d); },
        [this](const std::string& field, const std::string& problem) { Fail(field, problem); });
    objects.Write(children, lifeList);
    for (std::size_t i = 0; i < stretches_.size(); ++i) {
        if (stretches_[i].kind == "jump") continue;
        Vector3 a = stretches_[i].points.front().position, b = a;
        for (const RoutePoint& q : stretches_[i].points) {
            a = Vector3::Min(a, q.position);
            b = Vector3::Max(b, q.position);
        }
        const Vector3 margin(stretches_[i].width, 12, stretches_[i].width);
        objects.Cull("track_" + std::to_string(i) + "_collider", (a + b) * 0.5f, b - a + margin * 2.0f, RoadReach);
    }

    const json& look = recipe_.value("look", json::object());
    for (const char* colour : {"skyTop", "skyHorizon", "skyBottom", "ambient"})
        if (!look.contains(colour)) Fail(std::string("look.") + colour, "the look names every colour");
    json components = json::array({
        Component("MonoLevelConst", {{"material_sky_box", {{"skyTopColor", look["skyTop"]},
                                                            {"skyHorizonColor", look["skyHorizon"]},
                                                            {"skyBottomColor", look["skyBottom"]}}},
                                     {"ambientMode", 0},
                                     {"ambientIntensity", look.value("ambientIntensity", 1.0)},
                                     {"colorHDR", look["ambient"]},
                                     {"beginPosList", beginList},
                                     {"endPosList", endList},
                                     {"trapGroupByLapList", laps},
                                     {"lifeList", lifeList}}),
        Component("MonoLevelStructForCar2", {{"ValidAreaGroup", {{"path", "valid_areas"}}},
                                             {"totalLength", total_},
                                             {"isHandMade", false},
                                             {"LevelProgressNodeList", nodes}}),
        Component("MonoAutoCallLevelRebuild", {{"DynamicMeshInfoList", meshList}}),
        objects.Culling(),
        // The level's lighting is live: no baked maps, only the fog its look asks for ("fog": {"color",
        // "start", "end"}, linear), put back whenever the level is enabled.
        Component("CustomLightMap", {{"fogDataInfo", look.contains("fog")
                                                         ? json{{"isUseFog", true},
                                                                {"fogColor", look["fog"].value("color", "#B3BFCCFF")},
                                                                {"startValue", look["fog"].value("start", 0.0)},
                                                                {"endValue", look["fog"].value("end", 300.0)},
                                                                {"fogMode", 0}}
                                                         : json{{"isUseFog", false}}}}),
    });
    return {{"name", name_}, {"components", components}, {"children", children}};
}

void LevelBuilder::Write(const std::filesystem::path& root) const {
    const std::filesystem::path levels = root / "Prefabs" / "Levels", materials = root / "Resources" / "Materials" / "Levels";
    std::filesystem::create_directories(levels);
    std::filesystem::create_directories(materials);
    for (const char* part : {"road", "pipe", "pillar", "ground", "building", "podium"}) {
        std::ofstream(materials / (name_ + "_" + part + ".mat")) << Material(part).dump(1) << "\n";
    }
    if (std::any_of(stretches_.begin(), stretches_.end(), [](const Stretch& s) { return s.kind == "loop"; })) {
        // The track's white edge lines glow so that they read in the dark; the loop's road faintly, where
        // the sun does not reach its underside.
        std::ofstream(materials / (name_ + "_edge.mat")) << Glowing("#F2F4FFFF", "#C8CCE0FF").dump(1) << "\n";
        std::ofstream(materials / (name_ + "_loop.mat")) << Glowing(Material("road")["colors"]["_Color"], "#30344AFF").dump(1) << "\n";
    }
    std::ofstream(levels / (name_ + "_low.json")) << Template(false).dump(1) << "\n";
    std::ofstream(levels / (name_ + "_high.json")) << Template(true).dump(1) << "\n";
}
