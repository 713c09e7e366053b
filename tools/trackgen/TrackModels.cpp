#include "TrackModels.h"

#include <cmath>

#include "vehiclegen/MeshBuilder.h"

namespace trackgen {

namespace {

using vehiclegen::Material;
using vehiclegen::MeshBuilder;
using vehiclegen::Model;
using vehiclegen::Node;
using vehiclegen::Part;
using vehiclegen::Vec3;

constexpr float Pi = 3.14159265f;

// The track objects' palette: hazard orange for what hurts, glowing cyan for what helps, caution yellow for
// the ramps and signs.
enum Paint { Steel, Warning, Black, Glow, Wood, Glass, Red, Cream, Water, Caution, BeltBase, Count };
std::vector<Material> Palette() {
    return {
        {"steel", {0.55f, 0.57f, 0.6f, 1}, {0, 0, 0}, 0.8f, 0.35f},
        {"warning", {1.0f, 0.416f, 0.102f, 1}, {0, 0, 0}, 0.1f, 0.6f},
        {"black", {0.08f, 0.08f, 0.09f, 1}, {0, 0, 0}, 0.1f, 0.7f},
        {"glow", {0.1f, 0.85f, 1.0f, 1}, {0.2f, 1.6f, 2.2f}},
        {"wood", {0.55f, 0.36f, 0.18f, 1}, {0, 0, 0}, 0.0f, 0.9f},
        {"glass", {0.6f, 0.8f, 0.95f, 0.45f}, {0, 0, 0}, 0.2f, 0.05f},
        {"red", {0.85f, 0.12f, 0.1f, 1}, {0, 0, 0}, 0.2f, 0.5f},
        {"cream", {0.93f, 0.9f, 0.82f, 1}, {0, 0, 0}, 0.0f, 0.7f},
        {"water", {0.15f, 0.45f, 0.75f, 0.8f}, {0, 0, 0}, 0.3f, 0.1f},
        {"caution", {0.95f, 0.75f, 0.1f, 1}, {0, 0, 0}, 0.1f, 0.6f},
        // A belt's plate glows faintly in the arrows' cyan: in black it read as a hole in the road.
        {"belt_base", {0.03f, 0.2f, 0.26f, 1}, {0.01f, 0.1f, 0.14f}, 0.1f, 0.5f},
    };
}

// One model being built: parts by paint, gathered into one node.
class Shape {
public:
    explicit Shape(int segments = 16) : mesh_(segments) {
        for (int i = 0; i < Count; ++i) parts_[i].material = i;
    }
    Part& operator[](Paint p) { return parts_[p]; }
    const MeshBuilder& mesh() const { return mesh_; }
    Node ToNode(const std::string& name) const {
        Node node{name, {0, 0, 0}, {}};
        for (const Part& p : parts_)
            if (!p.positions.empty()) node.parts.push_back(p);
        return node;
    }

private:
    MeshBuilder mesh_;
    Part parts_[Count];
};

NamedModel One(const std::string& name, const Shape& shape) { return {name, Model{Palette(), {shape.ToNode(name)}}}; }

// Hazard orange and black bands along x, `bands` of them.
void Striped(Shape& s, Vec3 centre, Vec3 size, int bands) {
    const float w = size[0] / static_cast<float>(bands);
    for (int i = 0; i < bands; ++i)
        s.mesh().Box(s[i % 2 ? Black : Warning], {centre[0] - size[0] / 2 + w * (static_cast<float>(i) + 0.5f), centre[1], centre[2]},
                     {w, size[1], size[2]});
}

// A gantry over the road: two posts `span` apart and a beam at `height`.
void Gantry(Shape& s, float span, float height, Paint paint) {
    for (float x : {-span / 2, span / 2}) s.mesh().Box(s[paint], {x, height / 2, 0}, {0.6f, height, 0.6f});
    s.mesh().Box(s[paint], {0, height, 0}, {span + 0.6f, 0.6f, 0.6f});
}

std::vector<NamedModel> Traps() {
    std::vector<NamedModel> out;
    {  // a shard of a shattered trap
        Shape s(6);
        s.mesh().Wedge(s[Warning], {0, 0, 0}, {0.45f, 0.3f, 0.5f}, 0.2f);
        s.mesh().Box(s[Black], {0, -0.16f, 0}, {0.45f, 0.04f, 0.5f});
        out.push_back(One("fragment", s));
    }
    {  // spikes: the plate in the road and the stabs that rise from it
        Shape plate;
        Striped(plate, {0, 0.03f, 0}, {4, 0.06f, 2}, 8);
        out.push_back(One("spike_plate", plate));
        Shape stabs(8);
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 3; ++j)
                stabs.mesh().Wedge(stabs[Steel], {-1.65f + 0.55f * static_cast<float>(i), 0, -0.6f + 0.6f * static_cast<float>(j)},
                                   {0.22f, 1.0f, 0.22f}, 0.15f);
        out.push_back(One("stabs", stabs));
    }
    {  // the rising block
        Shape s;
        Striped(s, {0, 1, 0}, {3, 2, 3}, 6);
        out.push_back(One("block", s));
    }
    {  // the pusher: a bar one third of a metre long (stretched by its scale) and its plate
        Shape bar(12);
        bar.mesh().CylinderZ(bar[Steel], {0, 0, 1.0f / 6}, 0.18f, 1.0f / 3);
        out.push_back(One("push_bar", bar));
        Shape plate;
        Striped(plate, {0, 0, 0.15f}, {3, 2, 0.3f}, 6);
        out.push_back(One("push_plate", plate));
    }
    {  // the smashing hammer: the arm up from its pivot, the head at its end; and its post
        Shape arm;
        arm.mesh().Box(arm[Steel], {0, 2.5f, 0}, {0.35f, 5, 0.35f});
        arm.mesh().Box(arm[Red], {0, 5.2f, 0}, {1.6f, 1.2f, 1.4f});
        out.push_back(One("hammer", arm));
        Shape post;
        Striped(post, {0, 0.5f, 0}, {0.9f, 1, 0.9f}, 3);
        out.push_back(One("hammer_post", post));
    }
    {  // the roller, along z, rolled across the road
        Shape s(20);
        s.mesh().CylinderZ(s[Steel], {0, 0, 0}, 0.8f, 2.6f);
        for (float z : {-1.0f, 0.0f, 1.0f}) s.mesh().CylinderZ(s[Warning], {0, 0, z}, 0.86f, 0.25f);
        out.push_back(One("roller", s));
    }
    {  // the circling spiked ball
        Shape s(14);
        s.mesh().Sphere(s[Red], {0, 0, 0}, 1);
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * Pi / 3;
            s.mesh().Box(s[Steel], {std::cos(a) * 1.1f, std::sin(a) * 1.1f, 0}, {0.3f, 0.3f, 0.3f});
        }
        s.mesh().Box(s[Steel], {0, 0, 1.1f}, {0.3f, 0.3f, 0.3f});
        s.mesh().Box(s[Steel], {0, 0, -1.1f}, {0.3f, 0.3f, 0.3f});
        out.push_back(One("orbiter", s));
    }
    {  // the pendulum: a rod down from its pivot and the weight; the gantry it hangs from
        Shape s(16);
        s.mesh().Box(s[Steel], {0, -3, 0}, {0.25f, 6, 0.25f});
        s.mesh().Sphere(s[Red], {0, -6, 0}, 1.2f);
        out.push_back(One("pendulum", s));
        Shape g;
        Gantry(g, 16, 8, Warning);
        out.push_back(One("gantry", g));
    }
    {  // the spinning bar on its post, and the paddle wheel of the spinning hammer
        Shape bar;
        Striped(bar, {0, 0, 0}, {10, 0.5f, 0.5f}, 10);
        bar.mesh().Box(bar[Steel], {0, -0.5f, 0}, {0.6f, 1, 0.6f});
        out.push_back(One("spinner", bar));
        Shape paddle;
        paddle.mesh().Box(paddle[Steel], {0, 0, 0}, {0.5f, 7, 0.5f});
        paddle.mesh().Box(paddle[Steel], {0, 0, 0}, {0.5f, 0.5f, 7});
        for (Vec3 c : {Vec3{0, 3.5f, 0}, Vec3{0, -3.5f, 0}, Vec3{0, 0, 3.5f}, Vec3{0, 0, -3.5f}})
            paddle.mesh().Box(paddle[Red], c, {1.4f, 1, 1});
        out.push_back(One("paddle", paddle));
    }
    {  // the rolling ball and the static barrier
        Shape ball(18);
        ball.mesh().Sphere(ball[Black], {0, 0, 0}, 1.5f);
        ball.mesh().TorusX(ball[Warning], {0, 0, 0}, 1.5f, 0.12f, 1);
        out.push_back(One("boulder", ball));
        Shape barrier;
        Striped(barrier, {0, 0.75f, 0}, {4, 1.5f, 0.6f}, 8);
        out.push_back(One("barrier", barrier));
    }
    return out;
}

std::vector<NamedModel> Helpers() {
    std::vector<NamedModel> out;
    {  // a speed belt one metre square (stretched by its scale), with chevrons pointing ahead in a node of
       // their own, the renderer the belt's blink pulses
        Shape base, arrows;
        base.mesh().Box(base[BeltBase], {0, 0.01f, 0}, {1, 0.02f, 1});
        for (int i = 0; i < 3; ++i) {
            const float z = -0.3f + 0.3f * static_cast<float>(i);
            arrows.mesh().Wedge(arrows[Glow], {0, 0.03f, z}, {0.7f, 0.02f, 0.18f}, 0.1f);
        }
        out.push_back({"belt", Model{Palette(), {base.ToNode("belt"), arrows.ToNode("belt_arrows")}}});
    }
    {  // the arch of a control zone
        Shape s;
        Gantry(s, 14, 7, Glow);
        out.push_back(One("zone_gate", s));
    }
    {  // the arch of a Bezier ramp
        Shape s;
        Gantry(s, 14, 5, Caution);
        s.mesh().Wedge(s[Glow], {0, 5.6f, 0}, {4, 0.6f, 1.2f}, 0.1f);
        out.push_back(One("assist_gate", s));
    }
    return out;
}

std::vector<NamedModel> Props() {
    std::vector<NamedModel> out;
    {
        Shape s;
        s.mesh().Box(s[Wood], {0, 0, 0}, {1.2f, 1.2f, 1.2f});
        for (float y : {-0.5f, 0.5f}) s.mesh().Box(s[Black], {0, y, 0}, {1.24f, 0.12f, 1.24f});
        out.push_back(One("crate", s));
    }
    {  // the window's frame, its whole pane and one of the shards it breaks into
        Shape frame;
        Gantry(frame, 14, 6, Steel);
        out.push_back(One("window_frame", frame));
        Shape pane;
        pane.mesh().Box(pane[Glass], {0, 0, 0}, {14, 5.4f, 0.06f});
        out.push_back(One("window_pane", pane));
        Shape shard(4);
        shard.mesh().Wedge(shard[Glass], {0, 0, 0}, {2.3f, 1.8f, 0.06f}, 0.5f);
        out.push_back(One("window_shard", shard));
    }
    {
        Shape ball(18);
        ball.mesh().Sphere(ball[Cream], {0, 0, 0}, 1);
        ball.mesh().TorusX(ball[Red], {0, 0, 0}, 1, 0.08f, 1);
        out.push_back(One("beach_ball", ball));
        Shape water;
        water.mesh().Box(water[Water], {0, 0, 0}, {1, 0.1f, 1});
        out.push_back(One("water", water));
    }
    return out;
}

std::vector<NamedModel> Movers() {
    std::vector<NamedModel> out;
    {  // the train on its rails
        Shape loco(14);
        loco.mesh().Box(loco[Red], {0, 1.8f, 0}, {3, 2.6f, 9});
        loco.mesh().Box(loco[Black], {0, 3.5f, -2.5f}, {2.8f, 0.9f, 3});
        loco.mesh().CylinderZ(loco[Steel], {0, 3.4f, 2}, 0.35f, 1.2f);
        for (float z : {-3.0f, 0.0f, 3.0f})
            for (float x : {-1.4f, 1.4f}) loco.mesh().CylinderX(loco[Black], {x, 0.5f, z}, 0.5f, 0.3f);
        out.push_back(One("locomotive", loco));
        Shape car(14);
        car.mesh().Box(car[Cream], {0, 1.8f, 0}, {3, 2.6f, 10});
        car.mesh().Box(car[Glass], {0, 2.3f, 0}, {3.05f, 0.8f, 8.5f});
        for (float z : {-3.5f, 3.5f})
            for (float x : {-1.4f, 1.4f}) car.mesh().CylinderX(car[Black], {x, 0.5f, z}, 0.5f, 0.3f);
        out.push_back(One("carriage", car));
        Shape rail;
        for (float x : {-0.75f, 0.75f}) rail.mesh().Box(rail[Steel], {x, 0.1f, 0}, {0.15f, 0.2f, 1});
        rail.mesh().Box(rail[Wood], {0, 0.03f, 0}, {2.4f, 0.06f, 0.4f});
        out.push_back(One("rail", rail));
    }
    {  // the flag arch of a special area and its banner, which the area's timeline waves
        Shape arch;
        Gantry(arch, 16, 9, Red);
        out.push_back(One("area_arch", arch));
        Shape banner;
        Striped(banner, {0, -1.2f, 0}, {12, 2.4f, 0.1f}, 12);
        out.push_back(One("banner", banner));
    }
    {  // drifting rocks and circling drones
        Shape rock(6);
        rock.mesh().Sphere(rock[Steel], {0, 0, 0}, 2.5f);
        out.push_back(One("rock", rock));
        Shape drone(10);
        drone.mesh().Box(drone[Black], {0, 0, 0}, {1.2f, 0.4f, 1.2f});
        for (Vec3 c : {Vec3{0.9f, 0.1f, 0.9f}, Vec3{-0.9f, 0.1f, 0.9f}, Vec3{0.9f, 0.1f, -0.9f}, Vec3{-0.9f, 0.1f, -0.9f}})
            drone.mesh().Box(drone[Glow], c, {0.8f, 0.05f, 0.15f});
        out.push_back(One("drone", drone));
    }
    return out;
}

std::vector<NamedModel> SetPieces() {
    std::vector<NamedModel> out;
    {  // the fly-by: the plane, and the two towers it passes between
        Shape plane(12);
        plane.mesh().CylinderZ(plane[Cream], {0, 0, 0}, 1.2f, 12);
        plane.mesh().Wedge(plane[Cream], {0, 0, 6.6f}, {2.2f, 2.2f, 1.2f}, 0.3f);
        plane.mesh().Box(plane[Red], {0, 0, 0.5f}, {18, 0.3f, 2.5f});
        plane.mesh().Box(plane[Red], {0, 1.6f, -5.2f}, {0.3f, 2.4f, 1.6f});
        plane.mesh().Box(plane[Red], {0, 0.2f, -5.2f}, {6, 0.25f, 1.4f});
        out.push_back(One("plane", plane));
        Shape tower;
        tower.mesh().Box(tower[Steel], {0, 15, 0}, {6, 30, 6});
        for (int i = 0; i < 6; ++i) tower.mesh().Box(tower[Glow], {0, 4.0f + 4.5f * static_cast<float>(i), 0}, {6.1f, 0.4f, 6.1f});
        out.push_back(One("tower", tower));
    }
    {  // the launchers of the finish fireworks, a floating balloon, a windmill and a sign that faces the camera
        Shape launcher(10);
        launcher.mesh().CylinderZ(launcher[Black], {0, 0.4f, 0}, 0.4f, 0.8f);
        out.push_back(One("launcher", launcher));
        Shape balloon(16);
        balloon.mesh().Sphere(balloon[Red], {0, 3, 0}, 3);
        balloon.mesh().Box(balloon[Wood], {0, -1.2f, 0}, {1.2f, 0.9f, 1.2f});
        out.push_back(One("balloon", balloon));
        Shape mill(8);
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * Pi / 2;
            mill.mesh().Box(mill[Cream], {std::cos(a) * 3, 0, std::sin(a) * 3}, {i % 2 ? 0.8f : 6.0f, 0.15f, i % 2 ? 6.0f : 0.8f});
        }
        out.push_back(One("windmill", mill));
        Shape sign;
        sign.mesh().Box(sign[Caution], {0, 0, 0}, {6, 3, 0.2f});
        sign.mesh().Box(sign[Black], {0, 0, 0}, {5, 0.5f, 0.25f});
        out.push_back(One("sign", sign));
    }
    return out;
}

}  // namespace

std::vector<NamedModel> TrackModels() {
    std::vector<NamedModel> all;
    for (auto part : {Traps(), Helpers(), Props(), Movers(), SetPieces()})
        for (auto& m : part) all.push_back(std::move(m));
    return all;
}

}  // namespace trackgen
