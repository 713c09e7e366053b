#include "Vehicles.h"

#include <stdexcept>
#include <string>

namespace vehiclegen {
namespace {

enum Slot { Paint, Trim, Chrome, Tyre, Seat, Glass, LampFront, LampRear, Dark };

struct Look {
    std::array<float, 4> paint, trim;
};

// Each vehicle's default paint and its trim.
Look LookOf(int carId) {
    switch (carId) {
        case 2000001: return {{0.95f, 0.78f, 0.1f, 1}, {0.12f, 0.12f, 0.14f, 1}};
        case 2000002: return {{0.1f, 0.55f, 0.95f, 1}, {0.9f, 0.9f, 0.92f, 1}};
        case 2000003: return {{0.85f, 0.15f, 0.12f, 1}, {0.1f, 0.1f, 0.1f, 1}};
        case 2000004: return {{0.2f, 0.75f, 0.3f, 1}, {0.08f, 0.08f, 0.1f, 1}};
        case 2000005: return {{0.95f, 0.45f, 0.05f, 1}, {0.15f, 0.15f, 0.15f, 1}};
        case 2000006: return {{0.55f, 0.25f, 0.85f, 1}, {0.85f, 0.85f, 0.9f, 1}};
    }
    throw std::invalid_argument("no vehicle " + std::to_string(carId));
}

std::vector<Material> Materials(const Look& look) {
    return {
        {"paint", look.paint, {0, 0, 0}, 0.3f, 0.35f},
        {"paint_trim", look.trim, {0, 0, 0}, 0.2f, 0.5f},
        {"chrome", {0.8f, 0.8f, 0.82f, 1}, {0, 0, 0}, 1.0f, 0.25f},
        {"tyre", {0.06f, 0.06f, 0.07f, 1}, {0, 0, 0}, 0.0f, 0.9f},
        {"seat", {0.15f, 0.1f, 0.08f, 1}, {0, 0, 0}, 0.0f, 0.8f},
        {"glass", {0.15f, 0.22f, 0.3f, 1}, {0, 0, 0}, 0.5f, 0.1f},
        {"lamp_front", {1, 0.97f, 0.85f, 1}, {1, 0.95f, 0.8f}},
        {"lamp_rear", {0.9f, 0.05f, 0.05f, 1}, {0.9f, 0.05f, 0.05f}},
        {"dark", {0.1f, 0.1f, 0.11f, 1}, {0, 0, 0}, 0.6f, 0.5f},
    };
}

std::vector<Part> Parts() {
    std::vector<Part> parts(9);
    for (int i = 0; i < 9; ++i) parts[i].material = i;
    return parts;
}

// A wheel node: the rims of the wheels centred `across` metres along x from it (the part the wheel paint
// recolours), and their tyres and hubs in the child node "tyre_" + side.
void AddWheel(const MeshBuilder& m, Model& model, const std::string& side, Vec3 position,
              const std::vector<float>& across, float radius, float width, bool car) {
    Node rim{"wheel_" + side, position, Parts()};
    Node tyre{"tyre_" + side, {0, 0, 0}, Parts(), static_cast<int>(model.nodes.size())};
    const float tube = width * 0.5f;
    for (float x : across) {
        m.CylinderX(rim.parts[Chrome], {x, 0, 0}, radius - tube * 1.2f, width * 0.6f);
        // Spokes across the rim.
        for (int i = 0; i < (car ? 5 : 3); ++i) {
            const float a = 180.0f / (car ? 5 : 3) * i;
            m.Box(rim.parts[Chrome], {x, 0, 0}, {width * 0.4f, radius * 1.4f, radius * 0.12f}, a);
        }
        m.TorusX(tyre.parts[Tyre], {x, 0, 0}, radius - tube, tube, 1.0f);
        m.CylinderX(tyre.parts[Dark], {x, 0, 0}, radius * 0.25f, width * 0.9f);
    }
    model.nodes.push_back(std::move(rim));
    model.nodes.push_back(std::move(tyre));
}

// An empty wheel node: the bike's and the car's left wheels are drawn by the right ones' nodes.
void AddEmptyWheel(Model& model, const std::string& side, Vec3 position) {
    model.nodes.push_back({"wheel_" + side, position, {}});
}

Node Shapes(const std::string& name) { return {name, {0, 0, 0}, Parts()}; }

void Bike(const MeshBuilder& m, Model& model, int carId, float radius, float base) {
    const float half = base / 2, hub = radius + 0.1f;
    Node body = Shapes("body");
    auto& p = body.parts;
    const float size = 1.0f + (carId - 2000001) * 0.04f;
    m.Box(p[Glass], {0, 1.28f, half - 0.28f}, {0.3f, 0.16f, 0.04f}, -25);               // windscreen
    m.Box(p[Seat], {0, 0.95f, -0.32f}, {0.3f, 0.1f, 0.6f});                             // seat
    m.Box(p[Trim], {0, 0.62f, 0.0f}, {0.32f, 0.34f, 0.5f});                              // engine
    m.Box(p[Dark], {0, 0.52f, 0.22f}, {0.26f, 0.2f, 0.2f});                              // sump
    for (float x : {-0.09f, 0.09f}) {
        m.Box(p[Chrome], {x, (hub + 1.15f) / 2, half - 0.06f}, {0.05f, 1.15f - hub + 0.1f, 0.05f}, -22);  // fork
        m.Box(p[Trim], {x, hub + 0.02f, -half / 2}, {0.04f, 0.06f, half * 0.9f}, -8);                     // swingarm
    }
    m.Box(p[Dark], {0, 1.18f, half - 0.2f}, {0.7f, 0.04f, 0.04f});                       // handlebar
    m.Box(p[LampFront], {0, 1.05f, half - 0.01f}, {0.16f, 0.1f, 0.05f});
    m.Box(p[LampRear], {0, 0.98f, -half - 0.15f}, {0.12f, 0.05f, 0.04f});
    model.nodes.push_back(std::move(body));

    Node paint = Shapes("paint[u1,color]");
    auto& c = paint.parts[Paint];
    m.Box(c, {0, 0.98f, 0.15f}, {0.34f, 0.26f, 0.62f * size});                            // tank
    m.Wedge(c, {0, 1.02f, half - 0.2f}, {0.4f, 0.4f, 0.36f}, 0.7f);                       // fairing
    m.Wedge(c, {0, 0.96f, -half + 0.05f}, {0.26f, 0.14f, 0.45f}, 1.4f);                   // tail
    m.Box(c, {0, hub + radius * 0.9f, half}, {0.14f, 0.04f, 0.4f});                       // front mudguard
    model.nodes.push_back(std::move(paint));

    // The star grades: a second star swaps the exhaust for a pair and adds winglets, the third a race
    // exhaust under the tail and a fin on it.
    Node exhaust = Shapes("exhaust[u1,replace]");
    m.CylinderZ(exhaust.parts[Chrome], {0.16f, 0.5f, -0.4f}, 0.06f, 0.7f);
    model.nodes.push_back(std::move(exhaust));
    Node twin = Shapes("exhaust_twin[u2,replace]");
    for (float x : {-0.16f, 0.16f}) m.CylinderZ(twin.parts[Chrome], {x, 0.5f, -0.42f}, 0.065f, 0.75f);
    model.nodes.push_back(std::move(twin));
    Node wings = Shapes("wings[u2,color]");
    for (float x : {-0.24f, 0.24f}) m.Box(wings.parts[Paint], {x, 1.0f, half - 0.25f}, {0.12f, 0.03f, 0.22f});
    model.nodes.push_back(std::move(wings));
    Node race = Shapes("exhaust_race[u3]");
    for (float x : {-0.09f, 0.09f}) m.CylinderZ(race.parts[Chrome], {x, 0.86f, -half + 0.12f}, 0.07f, 0.5f);
    model.nodes.push_back(std::move(race));
    Node fin = Shapes("fin[u3,color]");
    m.Wedge(fin.parts[Paint], {0, 1.1f, -half + 0.12f}, {0.12f, 0.14f, 0.36f}, 0.3f);
    model.nodes.push_back(std::move(fin));

    if (carId == 2000003) {
        // Pedals either side of the engine, pumped by the bike's pedal animation while it drives.
        for (float x : {-1.0f, 1.0f}) {
            Node pedal{x < 0 ? "pedal_L" : "pedal_R", {x * 0.2f, 0.5f, 0.05f}, Parts()};
            m.Box(pedal.parts[Dark], {0, 0, 0}, {0.1f, 0.03f, 0.14f});
            m.Box(pedal.parts[Chrome], {-x * 0.04f, 0.06f, 0}, {0.03f, 0.14f, 0.03f});
            model.nodes.push_back(std::move(pedal));
        }
    }
    AddWheel(m, model, "FR", {0, hub, half}, {0}, radius, 0.16f, false);
    AddEmptyWheel(model, "FL", {0, hub, half});
    AddWheel(m, model, "RR", {0, hub, -half}, {0}, radius, 0.16f, false);
    AddEmptyWheel(model, "RL", {0, hub, -half});
}

void Car(const MeshBuilder& m, Model& model, int carId, float radius, float base) {
    const float half = base / 2, hub = radius + 0.1f, length = base + 1.2f;
    Node body = Shapes("body");
    auto& p = body.parts;
    const float roof = 0.38f + (carId - 2000004) * 0.03f;
    m.Box(p[Glass], {0, 0.93f + roof / 2, -0.2f}, {1.4f, roof, length * 0.42f});          // cabin glass
    m.Box(p[Trim], {0, 0.56f, length / 2 + 0.03f}, {1.76f, 0.16f, 0.1f});                 // front bumper
    m.Box(p[Trim], {0, 0.56f, -length / 2 - 0.03f}, {1.76f, 0.16f, 0.1f});                // rear bumper
    for (float x : {-0.6f, 0.6f}) {
        m.Box(p[LampFront], {x, 0.78f, length / 2 + 0.005f}, {0.32f, 0.1f, 0.04f});
        m.Box(p[LampRear], {x, 0.8f, -length / 2 - 0.005f}, {0.34f, 0.08f, 0.04f});
        m.Box(p[Trim], {x * 1.42f, 0.52f, 0}, {0.06f, 0.1f, length - 4.4f * radius});       // sills
    }
    m.Box(p[Dark], {0, 0.62f, length / 2 + 0.02f}, {0.8f, 0.12f, 0.06f});                 // grille
    m.CylinderZ(p[Chrome], {0.5f, 0.48f, -length / 2 - 0.05f}, 0.05f, 0.2f);               // exhaust
    model.nodes.push_back(std::move(body));

    Node paint = Shapes("paint[u1,color]");
    auto& c = paint.parts[Paint];
    m.Box(c, {0, 0.72f, 0}, {1.72f, 0.42f, length});                                      // lower body
    m.Wedge(c, {0, 0.98f, length / 2 - 0.45f}, {1.6f, 0.14f, 0.9f}, 0.6f);                 // bonnet slope
    m.Box(c, {0, 0.95f + roof, -0.25f}, {1.36f, 0.05f, length * 0.36f});                   // roof
    model.nodes.push_back(std::move(paint));

    // The star grades: a lip on the boot gives way to a painted wing at the second star, with side skirts,
    // and the third adds a tall race wing, a bonnet scoop and a front splitter.
    const float tail = -length / 2 + 0.18f;
    Node lip = Shapes("spoiler[u1,replace]");
    m.Box(lip.parts[Trim], {0, 0.96f, tail}, {1.5f, 0.05f, 0.22f});
    model.nodes.push_back(std::move(lip));
    Node wing = Shapes("spoiler_wing[u2,replace,color]");
    m.Box(wing.parts[Paint], {0, 1.12f, tail}, {1.6f, 0.05f, 0.3f});
    for (float x : {-0.6f, 0.6f}) m.Box(wing.parts[Paint], {x, 1.02f, tail}, {0.06f, 0.18f, 0.06f});
    model.nodes.push_back(std::move(wing));
    Node skirts = Shapes("skirts[u2,color]");
    for (float x : {-0.9f, 0.9f}) m.Box(skirts.parts[Paint], {x, 0.55f, 0}, {0.05f, 0.14f, length - 4.6f * radius});
    model.nodes.push_back(std::move(skirts));
    Node race = Shapes("spoiler_race[u3,color]");
    m.Box(race.parts[Paint], {0, 1.32f, tail - 0.05f}, {1.76f, 0.06f, 0.42f});
    for (float x : {-0.88f, 0.88f}) m.Box(race.parts[Paint], {x, 1.26f, tail - 0.05f}, {0.03f, 0.2f, 0.46f});  // end plates
    for (float x : {-0.5f, 0.5f}) m.Box(race.parts[Paint], {x, 1.1f, tail}, {0.06f, 0.36f, 0.08f});
    model.nodes.push_back(std::move(race));
    Node scoop = Shapes("scoop[u3,color]");
    m.Wedge(scoop.parts[Paint], {0, 1.08f, length / 2 - 0.95f}, {0.5f, 0.1f, 0.5f}, 0.6f);
    model.nodes.push_back(std::move(scoop));
    Node splitter = Shapes("splitter[u3]");
    m.Box(splitter.parts[Dark], {0, 0.47f, length / 2 + 0.1f}, {1.7f, 0.03f, 0.22f});
    model.nodes.push_back(std::move(splitter));

    // Each axle is one wheel node on the right collider's side holding both rims.
    AddWheel(m, model, "FR", {0.8f, hub, half}, {0, -1.6f}, radius, 0.26f, true);
    AddEmptyWheel(model, "FL", {-0.8f, hub, half});
    AddWheel(m, model, "RR", {0.8f, hub, -half}, {0, -1.6f}, radius, 0.26f, true);
    AddEmptyWheel(model, "RL", {-0.8f, hub, -half});
}

}  // namespace

Model Vehicle(int carId, bool high) {
    const MeshBuilder m(high ? 32 : 14);
    Model model;
    model.materials = Materials(LookOf(carId));
    const int k = carId - 2000001;
    if (k < 3) {
        Bike(m, model, carId, 0.33f + 0.01f * k, 1.45f + 0.05f * k);
    } else {
        Car(m, model, carId, 0.36f + 0.01f * (k - 3), 2.6f + 0.1f * (k - 3));
    }
    return model;
}

Model Rider(bool high) {
    const MeshBuilder m(high ? 24 : 12);
    Model model;
    model.materials = Materials({{0.12f, 0.12f, 0.16f, 1}, {0.85f, 0.85f, 0.88f, 1}});
    // The body in its suit: hips, torso leaning forward, upper arms and thighs; the helmet on it.
    Node body{"rider_body", {0, 0, 0}, Parts()};
    auto& suit = body.parts[Paint];
    m.Box(suit, {0, 0.08f, 0}, {0.34f, 0.16f, 0.3f});                 // hips on the seat
    m.Box(suit, {0, 0.33f, 0.1f}, {0.36f, 0.46f, 0.24f}, 35);        // torso
    for (float x : {-1.0f, 1.0f}) {
        m.Box(suit, {x * 0.22f, 0.42f, 0.36f}, {0.09f, 0.09f, 0.34f}, 31);  // upper arm, shoulder to elbow
        m.Box(suit, {x * 0.14f, 0.06f, 0.19f}, {0.13f, 0.13f, 0.44f});      // thigh, hip to knee
    }
    model.nodes.push_back(std::move(body));
    Node helmet{"helmet", {0, 0, 0}, Parts(), 0};
    m.Sphere(helmet.parts[Trim], {0, 0.66f, 0.3f}, 0.15f);
    m.Box(helmet.parts[Glass], {0, 0.66f, 0.43f}, {0.2f, 0.07f, 0.04f});  // visor
    model.nodes.push_back(std::move(helmet));
    // Hands and feet are bones of their own, which the rider's targets pull onto the bar and the pegs; each
    // carries its forearm or shin, long enough to stay joined to the body when pulled a little away.
    for (float x : {-1.0f, 1.0f}) {
        const std::string side = x < 0 ? "L" : "R";
        const int hand = static_cast<int>(model.nodes.size());
        model.nodes.push_back({"hand_" + side, {x * 0.3f, 0.18f, 0.82f}, Parts()});
        m.Box(model.nodes.back().parts[Paint], {-x * 0.03f, 0.08f, -0.17f}, {0.08f, 0.08f, 0.42f}, 25);  // forearm
        model.nodes.push_back({"glove_" + side, {0, 0, 0}, Parts(), hand});
        m.Box(model.nodes.back().parts[Dark], {0, 0, 0}, {0.09f, 0.08f, 0.1f});
        const int foot = static_cast<int>(model.nodes.size());
        model.nodes.push_back({"foot_" + side, {x * 0.17f, -0.4f, 0.3f}, Parts()});
        m.Box(model.nodes.back().parts[Paint], {0, 0.3f, 0.04f}, {0.11f, 0.62f, 0.11f});  // shin, up past the knee
        model.nodes.push_back({"boot_" + side, {0, 0, 0}, Parts(), foot});
        m.Box(model.nodes.back().parts[Trim], {0, -0.03f, 0.05f}, {0.11f, 0.1f, 0.22f});
    }
    return model;
}

}  // namespace vehiclegen
