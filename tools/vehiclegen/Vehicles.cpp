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

// A tyre with its rim and hub, centred on the node.
std::vector<Part> Wheel(const MeshBuilder& m, float radius, float width, bool car) {
    std::vector<Part> parts = Parts();
    const float tube = width * 0.5f;
    m.TorusX(parts[Tyre], {0, 0, 0}, radius - tube, tube, 1.0f);
    m.CylinderX(parts[Chrome], {0, 0, 0}, radius - tube * 1.2f, width * 0.6f);
    m.CylinderX(parts[Dark], {0, 0, 0}, radius * 0.25f, width * 0.9f);
    // Spokes across the rim.
    for (int i = 0; i < (car ? 5 : 3); ++i) {
        const float a = 180.0f / (car ? 5 : 3) * i;
        m.Box(parts[car ? Chrome : Paint], {0, 0, 0}, {width * 0.4f, radius * 1.4f, radius * 0.12f}, a);
    }
    return parts;
}

void Bike(const MeshBuilder& m, Model& model, int carId, float radius, float base) {
    const float half = base / 2, hub = radius + 0.1f;
    Node body{"body", {0, 0, 0}, {}};
    body.parts = Parts();
    auto& p = body.parts;
    const float size = 1.0f + (carId - 2000001) * 0.04f;
    m.Box(p[Paint], {0, 0.98f, 0.15f}, {0.34f, 0.26f, 0.62f * size});                   // tank
    m.Wedge(p[Paint], {0, 1.02f, half - 0.2f}, {0.4f, 0.4f, 0.36f}, 0.7f);              // fairing
    m.Box(p[Glass], {0, 1.28f, half - 0.28f}, {0.3f, 0.16f, 0.04f}, -25);               // windscreen
    m.Box(p[Seat], {0, 0.95f, -0.32f}, {0.3f, 0.1f, 0.6f});                             // seat
    m.Wedge(p[Paint], {0, 0.96f, -half + 0.05f}, {0.26f, 0.14f, 0.45f}, 1.4f);          // tail
    m.Box(p[Trim], {0, 0.62f, 0.0f}, {0.32f, 0.34f, 0.5f});                              // engine
    m.Box(p[Dark], {0, 0.52f, 0.22f}, {0.26f, 0.2f, 0.2f});                              // sump
    for (float x : {-0.09f, 0.09f}) {
        m.Box(p[Chrome], {x, (hub + 1.15f) / 2, half - 0.06f}, {0.05f, 1.15f - hub + 0.1f, 0.05f}, -22);  // fork
        m.Box(p[Trim], {x, hub + 0.02f, -half / 2}, {0.04f, 0.06f, half * 0.9f}, -8);                     // swingarm
    }
    m.Box(p[Dark], {0, 1.18f, half - 0.2f}, {0.7f, 0.04f, 0.04f});                       // handlebar
    m.CylinderZ(p[Chrome], {0.16f, 0.5f, -0.4f}, 0.06f, 0.7f);                            // exhaust
    m.Box(p[LampFront], {0, 1.05f, half - 0.01f}, {0.16f, 0.1f, 0.05f});
    m.Box(p[LampRear], {0, 0.98f, -half - 0.15f}, {0.12f, 0.05f, 0.04f});
    m.Box(p[Paint], {0, hub + radius * 0.9f, half}, {0.14f, 0.04f, 0.4f});                // front mudguard
    model.nodes.push_back(std::move(body));
    if (carId == 2000003) {
        // Pedals either side of the engine, pumped by the bike's pedal animation while it drives.
        for (float x : {-1.0f, 1.0f}) {
            Node pedal{x < 0 ? "pedal_L" : "pedal_R", {x * 0.2f, 0.5f, 0.05f}, Parts()};
            m.Box(pedal.parts[Dark], {0, 0, 0}, {0.1f, 0.03f, 0.14f});
            m.Box(pedal.parts[Chrome], {-x * 0.04f, 0.06f, 0}, {0.03f, 0.14f, 0.03f});
            model.nodes.push_back(std::move(pedal));
        }
    }
    const auto wheel = Wheel(m, radius, 0.16f, false);
    model.nodes.push_back({"wheel_FR", {0, hub, half}, wheel});
    model.nodes.push_back({"wheel_FL", {0, hub, half}, {}});
    model.nodes.push_back({"wheel_RR", {0, hub, -half}, wheel});
    model.nodes.push_back({"wheel_RL", {0, hub, -half}, {}});
}

void Car(const MeshBuilder& m, Model& model, int carId, float radius, float base) {
    const float half = base / 2, hub = radius + 0.1f, length = base + 1.2f;
    Node body{"body", {0, 0, 0}, {}};
    body.parts = Parts();
    auto& p = body.parts;
    const float roof = 0.38f + (carId - 2000004) * 0.03f;
    m.Box(p[Paint], {0, 0.72f, 0}, {1.72f, 0.42f, length});                              // lower body
    m.Wedge(p[Paint], {0, 0.98f, length / 2 - 0.45f}, {1.6f, 0.14f, 0.9f}, 0.6f);         // bonnet slope
    m.Box(p[Glass], {0, 0.93f + roof / 2, -0.2f}, {1.4f, roof, length * 0.42f});          // cabin glass
    m.Box(p[Paint], {0, 0.95f + roof, -0.25f}, {1.36f, 0.05f, length * 0.36f});           // roof
    m.Box(p[Trim], {0, 0.56f, length / 2 + 0.03f}, {1.76f, 0.16f, 0.1f});                 // front bumper
    m.Box(p[Trim], {0, 0.56f, -length / 2 - 0.03f}, {1.76f, 0.16f, 0.1f});                // rear bumper
    m.Box(p[Trim], {0, 1.12f, -length / 2 + 0.15f}, {1.6f, 0.05f, 0.3f});                 // spoiler
    for (float x : {-0.6f, 0.6f}) {
        m.Box(p[Trim], {x, 1.0f, -length / 2 + 0.2f}, {0.06f, 0.2f, 0.06f});              // spoiler stands
        m.Box(p[LampFront], {x, 0.78f, length / 2 + 0.005f}, {0.32f, 0.1f, 0.04f});
        m.Box(p[LampRear], {x, 0.8f, -length / 2 - 0.005f}, {0.34f, 0.08f, 0.04f});
        m.Box(p[Trim], {x * 1.42f, 0.52f, 0}, {0.06f, 0.1f, length - 4.4f * radius});       // sills
    }
    m.Box(p[Dark], {0, 0.62f, length / 2 + 0.02f}, {0.8f, 0.12f, 0.06f});                 // grille
    m.CylinderZ(p[Chrome], {0.5f, 0.48f, -length / 2 - 0.05f}, 0.05f, 0.2f);               // exhaust
    model.nodes.push_back(std::move(body));
    const auto wheel = Wheel(m, radius, 0.26f, true);
    model.nodes.push_back({"wheel_FR", {0.8f, hub, half}, wheel});
    model.nodes.push_back({"wheel_FL", {-0.8f, hub, half}, wheel});
    model.nodes.push_back({"wheel_RR", {0.8f, hub, -half}, wheel});
    model.nodes.push_back({"wheel_RL", {-0.8f, hub, -half}, wheel});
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
    // The body: hips, torso leaning forward, helmet, upper arms and thighs.
    Node body{"rider_body", {0, 0, 0}, Parts()};
    auto& p = body.parts;
    m.Box(p[Dark], {0, 0.08f, 0}, {0.34f, 0.16f, 0.3f});                 // hips on the seat
    m.Box(p[Paint], {0, 0.33f, 0.1f}, {0.36f, 0.46f, 0.24f}, 35);        // torso
    m.Sphere(p[Trim], {0, 0.66f, 0.3f}, 0.15f);                        // helmet
    m.Box(p[Glass], {0, 0.66f, 0.43f}, {0.2f, 0.07f, 0.04f});           // visor
    for (float x : {-1.0f, 1.0f}) {
        m.Box(p[Paint], {x * 0.22f, 0.42f, 0.36f}, {0.09f, 0.09f, 0.34f}, 31);  // upper arm, shoulder to elbow
        m.Box(p[Dark], {x * 0.14f, 0.06f, 0.19f}, {0.13f, 0.13f, 0.44f});      // thigh, hip to knee
    }
    model.nodes.push_back(std::move(body));
    // Hands and feet are bones of their own, which the rider's targets pull onto the bar and the pegs; each
    // carries its forearm or shin, long enough to stay joined to the body when pulled a little away.
    for (float x : {-1.0f, 1.0f}) {
        const char* side = x < 0 ? "L" : "R";
        Node hand{std::string("hand_") + side, {x * 0.3f, 0.18f, 0.82f}, Parts()};
        m.Box(hand.parts[Dark], {0, 0, 0}, {0.09f, 0.08f, 0.1f});                         // glove
        m.Box(hand.parts[Paint], {-x * 0.03f, 0.08f, -0.17f}, {0.08f, 0.08f, 0.42f}, 25);  // forearm
        model.nodes.push_back(std::move(hand));
        Node foot{std::string("foot_") + side, {x * 0.17f, -0.4f, 0.3f}, Parts()};
        m.Box(foot.parts[Trim], {0, -0.03f, 0.05f}, {0.11f, 0.1f, 0.22f});  // boot
        m.Box(foot.parts[Dark], {0, 0.3f, 0.04f}, {0.11f, 0.62f, 0.11f});   // shin, up past the knee
        model.nodes.push_back(std::move(foot));
    }
    return model;
}

}  // namespace vehiclegen
