/*
 * Turns a recipe's list of track objects into the scene JSON of traps, belts, trigger zones and
 * scenery along the route. Write checks each entry and hands it to Make, which asks place_ for the
 * road at that distance and builds an object tree with the Obj helpers. On the way Make fills two
 * lists outside the tree: the life list passed in by the caller, and culled_, which Culling later
 * wraps in one component. Parts refer to each other by strings, either component ids or object
 * paths, so a name changed in one place must be changed wherever it is referred to.
 */
#include "TrackObjects.h"

#include <cmath>
#include <random>
#include <vector>

#include "engine/math/Quaternion.h"

namespace {

using engine::Vector3;
using json = nlohmann::json;

constexpr float Pi = 3.14159265f;
// Paths from the level root to the objects.
const std::string Under = "track_objects/";

json V(Vector3 v) { return json::array({v.x, v.y, v.z}); }
// Points at a component by the id given to Comp, while Path points at an object, or a part of its
// model, by the names leading down to it. An id used here must be spelled exactly as where the
// component is made.
json Ref(const std::string& id) { return {{"ref", id}}; }
json Path(const std::string& path) { return {{"path", path}}; }

// An empty id leaves the key out altogether, so only components that something refers to need one.
json Comp(const std::string& type, json fields = json::object(), const std::string& id = {}) {
    json c = {{"type", type}, {"fields", std::move(fields)}};
    if (!id.empty()) c["id"] = id;
    return c;
}

// An object at a local position and Euler rotation, with components, children and a model under it.
struct Obj {
    // The JSON built so far. The setters write straight into it, and Make returns it as the
    // finished object.
    json o;
    // Only name, transform and components are there from the start. Children, model, layer, tag,
    // scale and active appear when their setter is called.
    explicit Obj(const std::string& name, Vector3 position = {}, Vector3 euler = {}) {
        o = {{"name", name}, {"transform", {{"position", V(position)}, {"rotation", V(euler)}}}, {"components", json::array()}};
    }
    Obj& Add(json component) {
        o["components"].push_back(std::move(component));
        return *this;
    }
    // Copies the child's JSON as it is now, so a child must be finished before it is attached;
    // later changes to it don't reach the parent. The first call turns the absent children key
    // into an array.
    Obj& Child(const Obj& child) {
        o["children"].push_back(child.o);
        return *this;
    }
    Obj& Model(const std::string& name) {
        o["model"] = "Models/Track/" + name;
        return *this;
    }
    Obj& Layer(const std::string& layer) {
        o["layer"] = layer;
        return *this;
    }
    Obj& Tag(const std::string& tag) {
        o["tag"] = tag;
        return *this;
    }
    Obj& Scale(Vector3 s) {
        o["transform"]["scale"] = V(s);
        return *this;
    }
    Obj& Inactive() {
        o["active"] = false;
        return *this;
    }
};

// The belts' chevrons pulse their glow, about once a second.
json BeltBlink(const std::vector<std::string>& arrows) {
    // All the paths go into one entry of the list, so the arrows given together share one range
    // and speed.
    json renderers = json::array();
    for (const std::string& path : arrows) renderers.push_back(Path(path));
    return Comp("EmissionsBlink", {{"list", json::array({{{"mrArray", renderers}, {"minMaxSlider", {-0.6, 1.2}}, {"speed", 3.6}}})}});
}

// Switched off until the code switches it on.
json Off(json component) {
    // The flag sits beside type and fields, not among the fields, and concerns this component
    // alone; Obj::Inactive marks the whole object instead.
    component["enabled"] = false;
    return component;
}

// The size is the full width, height and length, with the centre relative to the object. Many
// callers set the centre at half the height so that the box stands on the road: 3 high, centre
// 1.5.
json Box(Vector3 size, Vector3 center = {}, bool trigger = false, const std::string& id = {}) {
    json f = {{"size", V(size)}, {"center", V(center)}};
    if (trigger) f["isTrigger"] = true;
    return Comp("engine.BoxCollider", f, id);
}
json Sphere(float radius, Vector3 center = {}, bool trigger = false, const std::string& id = {}) {
    json f = {{"radius", radius}, {"center", V(center)}};
    if (trigger) f["isTrigger"] = true;
    return Comp("engine.SphereCollider", f, id);
}
// Carries no gravity and isn't moved by forces, which makes it a fixed anchor for the joints of
// the crates.
json Kinematic(float mass = 1, const std::string& id = {}) {
    return Comp("engine.Rigidbody", {{"mass", mass}, {"isKinematic", true}, {"useGravity", false}}, id);
}

// Heading and climb of the road as Euler angles.
Vector3 Facing(Vector3 f) {
    // Climbing gives a negative pitch: a forward of (0, 0.5, 0.866) becomes (-30, 0, 0), and one
    // along +x a heading of 90. The clamp keeps asin from returning NaN when rounding pushes f.y
    // just past 1. Roll is left at 0, so a banked or overturned road loses its bank here.
    return {-std::asin(std::max(-1.0f, std::min(1.0f, f.y))) * 180 / Pi, std::atan2(f.x, f.z) * 180 / Pi, 0};
}

// A particle burst, not playing until told.
json Burst(const std::string& colour, float size, int count, float speed, const std::string& id) {
    // The steady rate is zero and the particles come from one burst at time 0, with maxParticles
    // equal to its count so that the whole burst fits. Speed and size range from 0.6 of the given
    // value up to it: a speed of 14 gives 8.4 to 14.
    return Comp("engine.ParticleSystem",
                {{"main", {{"duration", 1.5},
                           {"loop", false},
                           {"startLifetime", json::array({0.8, 1.6})},
                           {"startSpeed", json::array({speed * 0.6f, speed})},
                           {"startSize", json::array({size * 0.6f, size})},
                           {"startColor", {{"color", colour}}},
                           {"gravityModifier", 0.4},
                           {"playOnAwake", false},
                           {"maxParticles", count}}},
                 {"emission", {{"rateOverTime", 0}, {"bursts", json::array({{{"time", 0}, {"count", count}}})}}},
                 {"shape", {{"shapeType", 0}, {"radius", 0.5}}}},
                id);
}

}  // namespace

// The checks below rely on fail not returning: Write reads kind and at right after them, and Make
// would go on with an empty control mask.
TrackObjects::TrackObjects(const json& objects, double total, unsigned seed, Place place, Fail fail)
    : objects_(objects), total_(total), seed_(seed), place_(std::move(place)), fail_(std::move(fail)) {}

// Takes the full size and stores half of it, as bounds are kept as extents: 30 across becomes 15.
// The centre is in route coordinates, not relative to the object. A reach above zero adds a
// distance of the collider's own; otherwise the record has just its bounds.
void TrackObjects::Cull(const std::string& colliderId, Vector3 centre, Vector3 size, float reach) {
    json record = {{"collider", Ref(colliderId)}, {"bounds", {{"center", V(centre)}, {"extents", V(size * 0.5f)}}}};
    if (reach > 0) {
        record["isOverrideDistance"] = true;
        record["overrideDistance"] = reach;
    }
    culled_.push_back(record);
}

// Holds what Cull has recorded up to this call, so it must come after Write for the track objects'
// colliders to be included.
json TrackObjects::Culling() const { return Comp("MonoDynamicColliderForLevel", {{"DistanceEnableColliderList", culled_}}); }

// Appends a single group object to children, with the track objects inside it, and adds the ids of
// the components Make registers to lifeList. The fireworks at the end are added whatever the list
// holds, 25 m before the finish, or at 0 on a route shorter than that.
void TrackObjects::Write(json& children, json& lifeList) {
    if (!objects_.is_array()) fail_("objects", "the track objects are a list");
    json all = json::array();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const std::string field = "objects[" + std::to_string(i) + "]";
        const json& o = objects_[i];
        if (!o.is_object() || !o.contains("kind") || !o["kind"].is_string()) fail_(field + ".kind", "each object names its kind");
        // Both ends count as on the route, so 0 and total_ itself are accepted.
        if (!o.contains("at") || !o["at"].is_number() || o["at"].get<double>() < 0 || o["at"].get<double>() > total_)
            fail_(field + ".at", "an object stands at metres along the route, within it");
        // The index makes ids unique even when a kind repeats: spikes as the third entry become
        // spikes_2. Inserting an entry therefore renames the ones after it. The finish fireworks
        // have no number and can't clash with listed ones.
        all.push_back(Make(o, field, o["kind"].get<std::string>() + "_" + std::to_string(i), lifeList));
    }
    // Fireworks over every finish.
    all.push_back(Make({{"kind", "fireworks"}, {"at", std::max(0.0, total_ - 25)}}, "objects", "fireworks", lifeList));
    // The group is named Under without its slash, "track_objects", which is what lets paths such
    // as track_objects/block_3/root find their object.
    children.push_back({{"name", Under.substr(0, Under.size() - 1)}, {"components", json::array()}, {"children", all}});
}

// Expects an entry with a valid kind and at. It starts with a root at the object's place on the
// road; kinds whose children or paths are given in route coordinates swap it for one at the
// origin. Besides returning the JSON it may add to lifeList and culled_.
json TrackObjects::Make(const json& o, const std::string& field, const std::string& id, json& lifeList) {
    const std::string kind = o["kind"];
    const double at = o["at"];
    const RoadPlace p = place_(at);
    // Metres to the right of the road's middle, negative to the left. Some kinds, such as the
    // pusher and the train, use only its sign to choose a side.
    const float across = o.value("across", 0.0f);
    const Vector3 base = p.position + p.right * across;
    const Vector3 facing = Facing(p.forward);
    const float w = p.width;
    // Seeding from the level's seed and the whole metre makes the output repeatable and
    // independent of the other entries, so adding one doesn't reshuffle the rest. Objects within
    // the same metre, say at 120.2 and 120.9, draw the same sequence. Each call takes the next
    // number, so a draw put in early changes those after it in that object.
    std::mt19937 rng(seed_ * 7919u + static_cast<unsigned>(at));
    std::uniform_real_distribution<float> unit(0, 1);
    // The name has to be the id, because the paths below are built as Under + id.
    Obj root(id, base, facing);
    // Puts the trap's component on the root and registers it in the life list. It works on root as
    // it is at the call, so a branch that replaces root must do so first or the component is lost.
    // minOpenLevel is passed on only if the recipe gives it.
    auto trap = [&](const std::string& type, json fields) {
        if (o.contains("minOpenLevel")) fields["minOpenLevel"] = o["minOpenLevel"];
        root.Add(Comp(type, std::move(fields), id + "_trap"));
        lifeList.push_back(Ref(id + "_trap"));
    };
    // A solid collider of the object, switched by the culling with a box `reach` wide around the object.
    auto solid = [&](const std::string& colliderId, float reach = 30) {
        // With the usual reach of 30 the box is lifted by 7.5, so it spans from 7.5 below the base
        // to 22.5 above. It is centred on base even for kinds whose root stands elsewhere, such as
        // the hammer at the edge. The reference comes back as a list, ready for a colliderList
        // field.
        Cull(colliderId, base + Vector3(0, reach / 4, 0), {reach, reach, reach});
        return json::array({Ref(colliderId)});
    };

    if (kind == "spikes") {
        root.Child(Obj("plate").Model("spike_plate"));
        // The box is 1 high around an origin 1.04 down, so its top rests 0.54 below the road and
        // nothing sticks out in this position.
        root.Child(Obj("stabs", {0, -1.04f, 0}).Model("stabs").Layer("Trap").Add(Box({4, 1, 2}, {}, false, id + "_box")));
        // The random first delay, up to 1.5 here, keeps traps of one kind at different metres from
        // moving in step.
        trap("MonoLurkerTrap", {{"firstDelayTime", unit(rng) * 1.5f}, {"gapTime", 1.2}, {"goUpTime", 0.25}, {"stayTopTime", 1.0},
                                {"goDownTime", 0.4}, {"colliderList", solid(id + "_box")}});
    } else if (kind == "block") {
        // The moving part is a child of its own, reached by path, so lowY 0 and highY 5 are
        // heights over the road while the parent stays put. Its box is centred at 1 to stand on
        // that child's origin.
        root.Child(Obj("root").Model("block").Layer("Trap").Add(Box({3, 2, 3}, {0, 1, 0}, false, id + "_box")));
        trap("MonoMoveUpAndDownTrap", {{"moveRoot", Path(Under + id + "/root")}, {"firstDelayTime", unit(rng)}, {"lowY", 0}, {"highY", 5},
                                       {"gapTime", 1.0}, {"moveToHighTime", 0.6}, {"stayLowTime", 1.2}, {"moveToLowTime", 0.3},
                                       {"colliderList", solid(id + "_box")}});
    } else if (kind == "pusher") {
        // At the road's edge, pushing in across it.
        const float side = across < 0 ? -1.0f : 1.0f;
        // On a 12 m road this is 6 m from the middle, however large across is. The quarter turn
        // points local z inwards, -90 on the right edge and +90 on the left, so the same positive
        // targetZ pushes onto the road from either side.
        root = Obj(id, p.position + p.right * (side * w / 2) + Vector3(0, 1, 0), facing + Vector3(0, side > 0 ? -90.0f : 90.0f, 0));
        root.Child(Obj("bar").Model("push_bar"));
        root.Child(Obj("plan", {0, 0, 0.5f}).Model("push_plate").Layer("Trap").Add(Box({3, 2, 0.3f}, {0, 0, 0.15f}, false, id + "_box")));
        trap("MonoPushTrap", {{"bar", Path(Under + id + "/bar")}, {"plan", Path(Under + id + "/plan")}, {"firstDelayTime", unit(rng)},
                              {"targetZ", 3}, {"colliderList", solid(id + "_box")}});
    } else if (kind == "hammer") {
        // On the right edge, smashing down across the road to its left.
        root = Obj(id, p.position + p.right * (w / 2 + 0.5f), facing);
        root.Child(Obj("post").Model("hammer_post"));
        // The hammer's head is 5.2 above this pivot, so a turn of 90 degrees lays it 5.2 out to
        // the side, at the pivot's height of 1. Turning needs the separate pivot, since the post
        // under the same root must stand still.
        root.Child(Obj("rotatePoint", {0, 1, 0}).Child(
            Obj("hammer").Model("hammer").Layer("Trap").Add(Box({1.6f, 1.2f, 1.4f}, {0, 5.2f, 0}, false, id + "_box"))));
        trap("MonoSmashHammerTrap", {{"startDelay", unit(rng)}, {"angleBegin", 0}, {"angleEnd", 90}, {"colliderList", solid(id + "_box")}});
    } else if (kind == "roller") {
        // The ends lie 1.5 in from the edges, 4.5 either side of the middle on a 12 m road, and
        // are raised by half the roller's height of 1.6 so that it rests on the surface.
        const Vector3 left = p.position - p.right * (w / 2 - 1.5f) + Vector3(0, 0.8f, 0);
        const Vector3 right = p.position + p.right * (w / 2 - 1.5f) + Vector3(0, 0.8f, 0);
        // A root at the origin without rotation makes the child's local position equal to the
        // route coordinates used in array.
        root = Obj(id, {}, {});
        Obj roller("root", left, facing);
        roller.Model("roller").Layer("Trap").Add(Box({1.6f, 1.6f, 2.6f}, {}, false, id + "_box"));
        root.Child(roller);
        // The roller crosses the whole road, so its culling box grows with the width instead of
        // using the fixed cube of solid.
        Cull(id + "_box", (left + right) * 0.5f, {w + 10, 10, 10});
        // The array goes left, right and left again, so a round ends where it began.
        trap("MonoLineRollingTrap", {{"root", Path(Under + id + "/root")}, {"firstDelay", unit(rng)}, {"oneRoundTime", 2.2}, {"roundGap", 0.6},
                                     {"rotateAxis", 2}, {"rotateSpeed", 0.5}, {"isNeedReverse", true},
                                     {"array", json::array({V(left), V(right), V(left)})},
                                     {"colliderList", json::array({Ref(id + "_box")})}});
    } else if (kind == "orbiter") {
        // Round a circle across the road, in the plane facing the traffic.
        const Vector3 centre = base + Vector3(0, 4.5f, 0);
        // Steps of 10 degrees from 0 to 360 take 37 points, the last falling on the first to close
        // the circle. With the centre 4.5 up and a radius of 4.2, the ball's middle comes down to
        // 0.3 above a level road.
        json path = json::array();
        for (int i = 0; i < 37; ++i)
            path.push_back(V(centre + engine::Quaternion::AngleAxis(static_cast<float>(i) * 10, p.forward) * (p.right * 4.2f)));
        root = Obj(id, {}, {});
        // Starts on the first point of the path, so there is no jump when the round begins.
        root.Child(Obj("root", centre + p.right * 4.2f).Model("orbiter").Layer("Trap").Add(Sphere(1.1f, {}, false, id + "_ball")));
        // The ball sweeps 2 * (4.2 + 1.1) = 10.6 across, which fits in the 12 of this box.
        Cull(id + "_ball", centre, {12, 12, 12});
        trap("MonoRoundMoveTrap", {{"root", Path(Under + id + "/root")}, {"firstDelay", unit(rng)}, {"radius", 4.2}, {"oneRoundTime", 3.0},
                                   {"rotateAxis", 1}, {"rotateSpeed", 0.6}, {"array", path},
                                   {"colliderList", json::array({Ref(id + "_ball")})}});
    } else if (kind == "pendulum") {
        root.Child(Obj("gantry").Model("gantry"));
        // The pivot hangs 8 up and the ball 6 below it, so it clears the road by 0.8 at the bottom
        // of its swing. It is placed already tilted by 35 degrees, at one side of the swing.
        root.Child(Obj("root", {0, 8, 0}, {0, 0, 35}).Child(
            Obj("weight").Model("pendulum").Layer("Trap").Add(Sphere(1.2f, {0, -6, 0}, false, id + "_ball"))));
        trap("MonoPendulumTrap", {{"root", Path(Under + id + "/root")}, {"firstDelay", unit(rng)}, {"time", 1.6},
                                  {"colliderList", solid(id + "_ball")}});
    } else if (kind == "spinner") {
        root = Obj(id, base + Vector3(0, 1, 0), facing);
        // The whole object turns here, so model and collider sit on the root and the trap needs no
        // path to a child.
        root.Model("spinner").Layer("Trap").Add(Box({10, 0.5f, 0.5f}, {}, false, id + "_box"));
        trap("MonoSelfRotateTrap", {{"rotateSpeed", 80}, {"rotateAxis", 1}, {"colliderList", solid(id + "_box")}});
    } else if (kind == "paddle") {
        root = Obj(id, base + Vector3(0, 4.2f, 0), facing);
        root.Model("paddle").Layer("Trap");
        json boxes = json::array();
        int k = 0;
        // Four heads a quarter turn apart, in the plane of the road's direction and its height.
        // With the axle 4.2 up, the lowest box reaches from 0.2 to 1.2 above the road.
        for (Vector3 c : {Vector3(0, 3.5f, 0), Vector3(0, -3.5f, 0), Vector3(0, 0, 3.5f), Vector3(0, 0, -3.5f)}) {
            const std::string box = id + "_head" + std::to_string(k++);
            root.Add(Box({1.4f, 1, 1}, c, false, box));
            boxes.push_back(Ref(box));
            // Each head has its own collider and so needs its own record, but all four share one
            // box around the axle.
            Cull(box, base + Vector3(0, 4, 0), {20, 20, 20});
        }
        trap("MonoSelfRotateHammerTrap", {{"rotateSpeed", 10}, {"colliderList", boxes}});
    } else if (kind == "boulder") {
        root = Obj(id, base + Vector3(0, 1.6f, 0), facing);
        // Not kinematic, unlike the crates' base, so physics moves it. It starts 1.6 up with a
        // radius of 1.5, just clear of the road.
        root.Model("boulder").Layer("Trap").Add(Comp("engine.Rigidbody", {{"mass", 800}, {"angularDrag", 0.2}}, id + "_body"));
        root.Add(Sphere(1.5f, {}, false, id + "_ball"));
        // Tied to the spline of the road at this place, which the trap reads through the
        // projector's id. No culling record is made for the ball.
        root.Add(Comp("engine.SplineProjector", {{"spline", Ref(p.spline)}}, id + "_projector"));
        trap("MonoRollingBallTrap", {{"projector", Ref(id + "_projector")}, {"rigidBody", Ref(id + "_body")}, {"AddForce", 2400},
                                     {"colliderList", json::array({Ref(id + "_ball")})}});
    } else if (kind == "barrier" || kind == "gate") {
        // Both kinds share the barrier, its trap and its culling record; a gate then adds the
        // switch and takes the record back.
        root.Model("barrier").Layer("Trap").Add(Box({4, 1.5f, 0.6f}, {0, 0.75f, 0}, false, id + "_box"));
        trap("MonoStayTrap", {{"colliderList", solid(id + "_box")}});
        if (kind == "gate") {
            // The barrier is only solid for a while after a vehicle passes the switch 30 m before it.
            Obj sw(id + "_switch", p.position - p.forward * 30.0f + Vector3(0, 2, 0), facing);
            sw.Add(Box({w + 4, 4, 2}, {}, true));
            sw.Add(Comp("MonoTriggerActiveTrap", {{"TriggerActiveColliderArray", json::array({Ref(id + "_box")})}, {"timeToUnDo", 3}}));
            root.o["children"].push_back(sw.o);
            // Removes the last record, which is the one solid made just above. A Cull call placed
            // between the two would make this drop the wrong one.
            culled_.erase(culled_.end() - 1);  // the switch owns it
        }
    } else if (kind == "belt") {
        // The belt is centred on at, so 30 m starts 15 m before it. The default width leaves a
        // metre free at each edge: 10 on a 12 m road.
        const float length = o.value("length", 30.0f), width = o.value("width", w - 2);
        root.Add(Box({width, 3, length}, {0, 1.5f, 0}, true));
        root.Add(Comp("MonoSpeedBelt", {{"maxAddSpeed", o.value("maxAddSpeed", 260.0f)}, {"accelerationRatio", o.value("ratio", 6.0f)}}));
        // Scaled by the same width and length as the trigger, so what is seen matches where it
        // works, and lifted slightly to stay clear of the road's surface.
        root.Child(Obj("look", {0, 0.02f, 0}).Model("belt").Scale({width, 1, length}));
        root.Add(BeltBlink({Under + id + "/look/belt_arrows"}));
    } else if (kind == "zone") {
        // Each name stands for one bit of controlType. The values aren't consecutive: 1 and 128
        // have no name here, so a recipe can't ask for them.
        static const std::pair<const char*, int> flags[] = {
            {"Speed", 2}, {"DownForce", 4}, {"OffGroundBodyControl", 8}, {"SlowDown", 16}, {"GravityControl", 32},
            {"ChangeKvcSoundEffectState", 64}, {"WheelAddExtraForce", 256}, {"MidAirBodyControl", 512}, {"Bloom", 1024}};
        // The named bits are combined, so ["Speed", "Bloom"] gives 2 | 1024 = 1026 and a name
        // given twice changes nothing.
        int mask = 0;
        for (const json& name : o.value("control", json::array())) {
            bool known = false;
            for (auto [flag, bit] : flags)
                if (name == flag) {
                    mask |= bit;
                    known = true;
                }
            if (!known) fail_(field + ".control", "no control kind " + name.dump());
        }
        // A missing or empty control list ends up here, as no bit was set.
        if (mask == 0) fail_(field + ".control", "a zone does something");
        const float length = o.value("length", 40.0f);
        json fields = o.value("fields", json::object());
        // Set after the recipe's own fields are taken over, so a controlType among those can't
        // replace the checked mask.
        fields["controlType"] = mask;
        root.Add(Box({w + 2, 8, length}, {0, 4, 0}, true));
        root.Add(Comp("MonoSpecialCarControlTrigger", fields));
        // The trigger is centred on at, so the gate marks its near end: a 40 m zone at 100 runs
        // from 80 to 120 with the gate at 80.
        root.Child(Obj("gate", {0, 0, -length / 2}).Model("zone_gate"));
    } else if (kind == "loop_belts") {
        // Round belts along a curved stretch, one every `every` metres and a metre over the next, under one
        // group; round a loop they turn with the road.
        const float length = o.value("length", 160.0f), every = o.value("every", 20.0f);
        // 160 m at 20 m each makes 8 belts. The small addition keeps a quotient that rounding left
        // just under a whole number from losing one, and the minimum of 2 gives the group separate
        // first and last belts.
        const int count = std::max(2, static_cast<int>(length / every + 0.001f));
        root = Obj(id);
        root.Add(Comp("MonoRoundSpeedBeltGroup", {{"ratio", 120}}));
        // Collected over all belts so that one blink component on the root drives them together.
        std::vector<std::string> arrows;
        for (int k = 0; k < count; ++k) {
            // Here at is the start of the stretch, not its middle: belts of 20 m are centred 10,
            // 30, 50 and so on beyond it. The cap keeps the last ones on the route.
            const RoadPlace q = place_(std::min(total_, at + every * (k + 0.5)));
            // Facing has no roll and would leave a belt upright on a road that is upside down, so
            // turned takes the road's own up into account.
            const Vector3 turned = o.value("turned", false) ? engine::Quaternion::LookRotation(q.forward, q.up).eulerAngles()
                                                            : Facing(q.forward);
            Obj belt("belt_" + std::to_string(k), q.position, turned);
            belt.Add(Box({q.width, 6, every + 1}, {0, 3, 0}, true));
            belt.Add(Comp("RoundMonoSpeedBelt", {{"roundType", k == 0 ? 1 : (k == count - 1 ? 2 : 0)},
                                                 {"maxAddSpeed", o.value("maxAddSpeed", 240.0f)}, {"accelerationRatio", o.value("ratio", 5.0f)},
                                                 {"OverrideDownForce", o.value("downForce", 60.0f)}}));
            // A loop is ridden at its own speed whatever the vehicle's: its belts slow a faster one down to it.
            if (o.contains("holdSpeed"))
                belt.Add(Comp("MonoSpecialCarControlTrigger", {{"controlType", 16}, {"SlowDownMaxSpeed", o["holdSpeed"]},
                                                              {"SlowDownRatio", -o.value("ratio", 5.0f)}}));
            belt.Child(Obj("look", {0, 0.02f, 0}).Model("belt").Scale({4, 1, 18}));
            root.Child(belt);
            arrows.push_back(Under + id + "/belt_" + std::to_string(k) + "/look/belt_arrows");
        }
        root.Add(BeltBlink(arrows));
    } else if (kind == "crates") {
        // A stack beside the racing line: three, two and one crates, each held to the one below.
        root.Child(Obj("base").Add(Kinematic(1, id + "_base")).Add(Box({4, 0.2f, 1.4f}, {0, -0.1f, 0})));
        json pieces = json::array();
        // Number of the first crate in each row: 0 to 2 at the bottom, 3 and 4 above, 5 on top.
        const int rowStart[] = {0, 3, 5};
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 3 - row; ++c) {
                const int k = rowStart[row] + c;
                // Centres the rows over each other: x is -1.25, 0 and 1.25 in the first, -0.625
                // and 0.625 in the second, 0 in the third. Steps of 1.25 and 1.22 leave small gaps
                // between crates of 1.2, so they don't start out overlapping.
                const Vector3 local(-0.625f * static_cast<float>(2 - row) + 1.25f * static_cast<float>(c), 0.62f + 1.22f * static_cast<float>(row), 0);
                const std::string crate = id + "_crate" + std::to_string(k);
                // The bottom row is held to the fixed base, the others to the crate with the same
                // column number one row down. Crate 4 is thus joined to crate 1, the left one of
                // the two it stands over.
                const std::string below = row == 0 ? id + "_base" : id + "_crate" + std::to_string(rowStart[row - 1] + c) + "_body";
                // The crate's object is placed relative to the root, but its remembered position
                // and rotation are in route coordinates, so the offset is turned by the road's
                // facing first.
                const Vector3 world = base + engine::Quaternion::Euler(facing) * local;
                Obj piece("crate_" + std::to_string(k), local);
                piece.Model("crate")
                    .Add(Comp("engine.Rigidbody", {{"mass", 60}}, crate + "_body"))
                    .Add(Box({1.2f, 1.2f, 1.2f}, {}, false, crate + "_box"))
                    .Add(Comp("engine.FixedJoint", {{"connectedBody", Ref(below)}, {"breakForce", 60000}, {"breakTorque", 60000},
                                                    {"enableCollision", true}}, crate + "_joint"))
                    .Add(Comp("MonoRigidBodyAfterHit", {{"joint", Ref(crate + "_joint")}, {"breakForce", 60000}, {"breakTorque", 60000},
                                                        {"group", Ref(id + "_group")}, {"originalRotation", V(facing)},
                                                        {"jointTarget", Ref(below)}, {"originalPosition", V(world)},
                                                        {"selfRigidBody", Ref(crate + "_body")}},
                                   crate));
                root.Child(piece);
                pieces.push_back(Ref(crate));
                Cull(crate + "_box", base, {30, 30, 30});
            }
        // The crates already refer to this id, and the group lists them in turn, so the link runs
        // both ways.
        root.Add(Comp("MonoRigidBodyAfterHitGroup", {{"objectList", pieces}}, id + "_group"));
    } else if (kind == "window") {
        root.Child(Obj("frame").Model("window_frame"));
        root.Child(Obj("pane", {0, 3.3f, 0}).Model("window_pane"));
        json shards = json::array();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c) {
                // Numbered row by row, 0 to 17. The same name goes into the object, the ids and
                // the renderer's path.
                const std::string shard = "shard_" + std::to_string(r * 6 + c);
                const std::string sid = id + "_" + shard;
                // Three rows of six, 2.32 apart and centred on the road, with the middle row at
                // the pane's height of 3.3. The shards start kinematic with their colliders off,
                // so they neither fall nor stop a vehicle.
                root.Child(Obj(shard, {-5.8f + 2.32f * c, 1.5f + 1.8f * r, 0}).Model("window_shard")
                               .Add(Comp("engine.Rigidbody", {{"mass", 5}, {"isKinematic", true}}, sid + "_body"))
                               .Add(Off(Comp("engine.BoxCollider", {{"size", V({2.3f, 1.8f, 0.06f})}}, sid + "_box"))));
                shards.push_back({{"rigidbody", Ref(sid + "_body")}, {"collider", Ref(sid + "_box")},
                                  {"renderer", Path(Under + id + "/" + shard + "/window_shard")}});
            }
        root.Add(Box({w + 2, 6, 1.5f}, {0, 3, 0}, true));
        root.Add(Comp("engine.AudioSource", {{"clip", {{"asset", "Sound/SoundEffect/shield_broke"}}}, {"playOnAwake", false}}));
        root.Add(Comp("MonoRigidbodyAfterHitGroupSpecialForWindow",
                      {{"objectList", shards}, {"FakeWindow", Path(Under + id + "/pane/window_pane")}, {"explodeForce", 100}}));
    } else if (kind == "ball") {
        root = Obj(id, base + Vector3(0, 1.1f, 0), facing);
        // Two spheres: the solid one of radius 1 takes the hits, and the trigger reaches 0.3
        // further out.
        root.Model("beach_ball")
            .Add(Comp("engine.Rigidbody", {{"mass", 15}, {"drag", 0.1}}))
            .Add(Sphere(1))
            .Add(Sphere(1.3f, {}, true))
            .Add(Comp("BallBeenHit"));
        // The pool under the track it falls into.
        Obj water(id + "_water", Vector3(base.x, 0.5f, base.z));
        // The trigger is 2 high around a height of 0.5, and the visible surface lies at 1.4, just
        // under its top. Both measure from height zero, not from the road.
        water.Tag("LevelWater").Add(Box({80, 2, 80}, {}, true)).Child(Obj("look", {0, 0.9f, 0}).Model("water").Scale({80, 1, 80}));
        // Ball and water are siblings under a set at the origin, so the rolling ball doesn't carry
        // the pool with it. This makes the set the object returned, and the ball sits one level
        // deeper than other kinds' roots.
        Obj pair(id + "_set");
        pair.Child(root).Child(water);
        return pair.o;
    } else if (kind == "train") {
        // Rails on the ground beside the route, the train waiting at their start until the player passes.
        const float side = across < 0 ? -1.0f : 1.0f;
        // Cancels the road's height at this place, to bring the rails down to height zero.
        const Vector3 ground(0, -p.position.y, 0);
        // The rails start 45 m to the side and 60 m back, then run straight for 400 m whatever the
        // road does.
        const Vector3 from = p.position + ground + p.right * (side * 45) - p.forward * 60.0f;
        const Vector3 to = from + p.forward * 400.0f;
        root = Obj(id);
        Obj rails("rails");
        rails.Add(Comp("engine.SplineComputer", {{"splineType", 1}, {"sampleRate", 10}, {"space", 0},
                                                 {"points", json::array({{{"position", V(from)}, {"normal", V(Vector3::up())}, {"size", 1}},
                                                                         {{"position", V((from + to) * 0.5f)}, {"normal", V(Vector3::up())}, {"size", 1}},
                                                                         {{"position", V(to)}, {"normal", V(Vector3::up())}, {"size", 1}}})}},
                        id + "_spline"));
        // Eight pieces of 50 m centred at 25, 75 and so on up to 375 cover the 400 m without a
        // gap.
        for (int k = 0; k < 8; ++k)
            rails.Child(Obj("rail_" + std::to_string(k), from + p.forward * (25.0f + 50.0f * k), Facing(p.forward)).Model("rail").Scale({1, 1, 50}));
        root.Child(rails);
        // Waits inactive at the start of the spline. Reaching the end calls OnStop on the
        // TrainFollower below, found by its id, and followDuration is the same 14 as that
        // component's time.
        root.Child(Obj("locomotive", from, Facing(p.forward)).Model("locomotive").Inactive()
                       .Add(Comp("engine.SplineFollower", {{"spline", Ref(id + "_spline")}, {"followDuration", 14},
                                                           {"onEndReached", json::array({{{"target", Ref(id + "_train")}, {"method", "OnStop"}}})}},
                                 id + "_follower")));
        json carriages = json::array();
        // The carriages take their place from the locomotive's follower, at distances of 10.5, 21
        // and 31.5, so they need no follower of their own.
        for (int k = 0; k < 3; ++k) {
            const std::string c = id + "_carriage" + std::to_string(k);
            root.Child(Obj("carriage_" + std::to_string(k), from, Facing(p.forward)).Model("carriage").Inactive()
                           .Add(Comp("engine.SplinePositioner", {{"spline", Ref(id + "_spline")}, {"followTarget", Ref(id + "_follower")},
                                                                 {"followTargetDistance", 10.5f * (k + 1)}, {"direction", 1}},
                                     c)));
            carriages.push_back(Ref(c));
        }
        // The trigger stands on the road itself, not by the rails, since it is the player passing
        // who sets the train off.
        root.Child(Obj("start", p.position + Vector3(0, 3, 0), facing).Add(Box({w + 4, 8, 4}, {}, true, id + "_trigger")));
        root.Add(Comp("TrainFollower", {{"follower", Ref(id + "_follower")}, {"CarriageArray", carriages}, {"beginPosition", 0}, {"time", 14},
                                        {"isFinishHide", true}, {"triggerBegin", Ref(id + "_trigger")}},
                      id + "_train"));
    } else if (kind == "area") {
        // An arch whose banner unrolls the first time the player drives under it.
        root.Child(Obj("arch").Model("area_arch"));
        root.Child(Obj("banner", {0, 14, 0}).Model("banner"));
        root.Add(Box({w + 2, 8, 4}, {0, 4, 0}, true));
        // The timeline is named both here and in MonoSpecialArea, so a change of asset has to be
        // made in both.
        root.Add(Comp("engine.PlayableDirector", {{"playableAsset", {{"asset", "Timelines/banner_drop"}}},
                                                  {"bindings", json::array({{{"streamName", "banner"}, {"target", Path(Under + id + "/banner")}}})}},
                      id + "_director"));
        root.Add(Comp("MonoSpecialArea", {{"targetParent", Path(Under + id + "/banner")}, {"director", Ref(id + "_director")},
                                          {"timelineAsset", {{"asset", "Timelines/banner_drop"}}}}));
    } else if (kind == "scene") {
        // A windmill beside the road that starts turning as the player passes.
        root.Child(Obj("mill", p.right * (w / 2 + 12) + Vector3(0, 10, 0), {90, 0, 0}).Model("windmill")
                       .Add(Comp("engine.Animator", {{"runtimeAnimatorController", {{"asset", "Anim/Track/windmill_states"}}}}, id + "_animator")));
        root.Add(Box({w + 2, 8, 4}, {0, 4, 0}, true));
        root.Add(Comp("ScenePlaneMove", {{"animatior", Ref(id + "_animator")}, {"num", 1}}, id + "_scene"));
        // Not a trap, so it skips the trap helper and is registered in the life list by hand.
        lifeList.push_back(Ref(id + "_scene"));
    } else if (kind == "drift") {
        // Rocks floating beside the track, each drifting along its own short path and turning.
        root = Obj(id, base);
        // Parallel lists: entry k of each belongs to rock k, so all four must grow together.
        json childList = json::array(), moveArray = json::array(), speeds = json::array(), spins = json::array();
        for (int k = 0; k < 6; ++k) {
            const float side = k % 2 ? 1.0f : -1.0f;
            // Sides alternate, with a rock every 20 m from 50 m before the place to 50 m after. On
            // a 12 m road they float 20 to 30 m from the middle and 6 to 16 m up.
            const Vector3 at3 = base + p.right * (side * (w / 2 + 14 + 10 * unit(rng))) + p.forward * (20.0f * k - 50) +
                                Vector3(0, 6 + 10 * unit(rng), 0);
            const std::string name = "rock_" + std::to_string(k);
            root.Child(Obj(name, at3 - base).Model("rock"));
            childList.push_back(Path(Under + id + "/" + name));
            // The two ends lie up to 3 m either side of the rock on each axis, so it starts
            // between them.
            const Vector3 a = at3 + Vector3(-3 * unit(rng), -3 * unit(rng), -3 * unit(rng));
            const Vector3 b = at3 + Vector3(3 * unit(rng), 3 * unit(rng), 3 * unit(rng));
            moveArray.push_back({{"path", json::array({V(a), V(b)})}});
            speeds.push_back(1 + 3 * unit(rng));
            spins.push_back(V(Vector3(0, -60 + 120 * unit(rng), 0)));
        }
        root.Add(Comp("SceneStagenodeRotateAndMove", {{"moveSpeedArray", speeds}, {"moveArray", moveArray}, {"rotateSpeedArray", spins},
                                                      {"childList", childList}, {"isLocalMove", true}, {"isLocalRotate", true}},
                      id + "_drift"));
        lifeList.push_back(Ref(id + "_drift"));
    } else if (kind == "drones") {
        const Vector3 centre = base + Vector3(0, 16, 0);
        root = Obj(id);
        // Six parallel lists with one entry per drone, matched by position.
        json sons = json::array(), centres = json::array(), axes = json::array(), turns = json::array(), bobs = json::array(),
             dirs = json::array();
        for (int k = 0; k < 4; ++k) {
            // Quarter turns spread the four drones evenly on a circle of radius 14 around the
            // shared centre.
            const float a = static_cast<float>(k) * Pi / 2;
            const std::string name = "drone_" + std::to_string(k);
            root.Child(Obj(name, centre + Vector3(std::cos(a) * 14, 0, std::sin(a) * 14)).Model("drone"));
            sons.push_back(Path(Under + id + "/" + name));
            centres.push_back(V(centre));
            axes.push_back(V(Vector3::up()));
            turns.push_back(50 + 20 * unit(rng));
            bobs.push_back(5 * unit(rng));
            dirs.push_back(k % 2);
        }
        root.Add(Comp("MonoSelfRotateAroundSplineBaseOnObjectController",
                      {{"SonTransformArray", sons}, {"centerV3List", centres}, {"forwardV3List", axes}, {"angleSpeedList", turns},
                       {"moveSpeedList", bobs}, {"moveDirectionList", dirs}}));
    } else if (kind == "assist") {
        // A Bezier ramp over the road: a fast, straight entry is carried over a hop 90 m long.
        root = Obj(id);
        Obj unitObj("unit", base + Vector3(0, 2, 0), facing);
        // The scale stretches a trigger 1 wide to the road's full width. Control and end are
        // therefore siblings of the unit, as children of it would have their offsets stretched
        // too.
        unitObj.Scale({w, 1, 1}).Add(Box({1, 4, 6}, {}, true));
        unitObj.Add(Comp("MonoBezierUnit", {{"ControlPoint", Path(Under + id + "/control")}, {"EndPoint", Path(Under + id + "/end")}, {"segmentNum", 12},
                                            {"MinTriggerSpeed", 60}}));
        root.Child(unitObj);
        root.Child(Obj("gate", base, facing).Model("assist_gate"));
        // Both points are looked up along the route, so the hop follows a bend: the control point
        // half way and 14 up, the end 90 m on and just over the road.
        root.Child(Obj("control", place_(at + 45).position + Vector3(0, 14, 0)));
        root.Child(Obj("end", place_(at + 90).position + Vector3(0, 0.6f, 0), Facing(place_(at + 90).forward)));
    } else if (kind == "flyby") {
        // A plane flies over between two towers that rise beside the road.
        root.Add(Box({w + 2, 8, 4}, {0, 4, 0}, true, id + "_trigger"));
        Obj plane("plane", {-320, 70, 120}, {0, 90, 0});
        plane.Model("plane").Add(Comp("engine.Animator", {{"runtimeAnimatorController", {{"asset", "Anim/Track/flyby_plane"}}}}, id + "_plane"));
        // A child of the plane, so the smoke trails 7 behind it as it moves.
        plane.Child(Obj("smoke", {0, 0, -7}).Add(Burst("#FFFFFFC0", 4, 80, 6, id + "_smoke")));
        root.Child(plane);
        // The side's name goes into the ids, which the controller below refers to as _anim_left,
        // _ps_right and so on.
        for (const char* side : {"left", "right"}) {
            const float s = std::string(side) == "left" ? -1.0f : 1.0f;
            // On a level road the negative height puts the tower's foot at height zero, however
            // high the track is.
            Obj tower(std::string("tower_") + side, {s * (w / 2 + 25), -p.position.y, 120});
            tower.Model("tower").Add(Comp("engine.Animator", {{"runtimeAnimatorController", {{"asset", "Anim/Track/flyby_tower"}}}},
                                          id + "_anim_" + side));
            tower.Child(Obj("sparks", {0, 30, 0}).Add(Burst("#FFD040FF", 1.2f, 120, 18, id + "_ps_" + side)));
            root.Child(tower);
        }
        root.Child(Obj("flash", {0, 40, 120}).Add(Burst("#80E0FFFF", 2, 150, 25, id + "_flash")));
        root.Child(Obj("banner", {0, 20, 140}).Model("sign").Inactive().Add(Comp("Billboard")));
        // The delays follow one another: the buildings at 1500, the flash at 3000 and the hidden
        // banner at 3500.
        root.Add(Comp("FlyEffectController", {{"anim_left", Ref(id + "_anim_left")}, {"anim_right", Ref(id + "_anim_right")},
                                              {"ps_left", Ref(id + "_ps_left")}, {"ps_right", Ref(id + "_ps_right")},
                                              {"anim_plane", Ref(id + "_plane")}, {"ps_plane", Ref(id + "_smoke")},
                                              {"delayBuilding", 1500},
                                              {"delayGroup", json::array({{{"ps", Ref(id + "_flash")}, {"delay", 3000}}})},
                                              {"delayShowGroup", json::array({{{"go", Path(Under + id + "/banner")}, {"delay", 3500}}})},
                                              {"collider", Ref(id + "_trigger")}}));
    } else if (kind == "fireworks") {
        json systems = json::array();
        for (int k = 0; k < 4; ++k) {
            const float s = k % 2 ? 1.0f : -1.0f;
            const std::string ps = id + "_ps" + std::to_string(k);
            // Even launchers stand on the left and odd ones on the right, 3 m outside the edges.
            // The integer division k / 2 gives 0, 0, 1, 1, so the second pair is 6 m further on.
            root.Child(Obj("launcher_" + std::to_string(k), {s * (w / 2 + 3), 0, 6.0f * (k / 2)}).Model("launcher")
                           .Child(Obj("burst", {0, 14, 0}).Add(Burst(k % 2 ? "#FF4060FF" : "#40FF90FF", 1.5f, 200, 14, ps))));
            systems.push_back(Ref(ps));
        }
        root.Add(Comp("MonoFireWorkGroup", {{"ParticleSystemList", systems}}, id + "_group"));
        lifeList.push_back(Ref(id + "_group"));
    } else if (kind == "movers") {
        // A floating balloon, a spinning windmill, a sign that faces the camera, confetti over the road.
        const float s = across < 0 ? -1.0f : 1.0f;
        root.Child(Obj("balloon", p.right * (s * (w / 2 + 20)) + Vector3(0, 8, 0)).Model("balloon").Add(Comp("ObjFloat", {{"maxHeight", 10}})));
        root.Child(Obj("windmill", p.right * (-s * (w / 2 + 16)) + Vector3(0, 12, 0), {90, 0, 0}).Model("windmill").Add(Comp("Rotate")));
        root.Child(Obj("sign", p.right * (s * (w / 2 + 6)) + Vector3(0, 7, 0)).Model("sign").Add(Comp("Billboard")));
        // The burst doesn't play on its own, so it shares the object with the trigger and the
        // component that sets it off.
        root.Child(Obj("confetti", {0, 4, 0}).Add(Box({w, 6, 3}, {}, true))
                       .Add(Burst("#FFE040FF", 0.5f, 200, 10, id + "_confetti"))
                       .Add(Comp("ParticleOnTrigger", {{"particleSystems", json::array({Ref(id + "_confetti")})}})));
    } else {
        fail_(field + ".kind", "no track object kind \"" + kind + "\"");
    }
    // The other kinds end here; only the ball returns earlier, with its set.
    return root.o;
}
