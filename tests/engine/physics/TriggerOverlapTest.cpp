#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"

namespace engine {
namespace {

using TriggerOverlapTest = PhysicsTest;

// A kinematic body (it stays where it is put) with one collider made by `add`, and a log on it.
template <class Add>
ContactLog* Probe(const std::string& name, Vector3 position, Quaternion rotation, Add&& add) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPositionAndRotation(position, rotation);
    add(*go);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return go->AddComponent<ContactLog>();
}

void AddSphere(GameObject& go, float radius = 0.5f) { go.AddComponent<SphereCollider>()->radius = radius; }

// Where a trigger and a shape overlap they meet, and only there: inside a turned box, across its faces, edges
// and corners, with bounds reaching past the box's sides so that only the shapes decide: spheres, capsules, a
// rod along it, a cube's corner at a face, a face at the box's corner, an edge across an edge; one case per box.
TEST_F(TriggerOverlapTest, ATurnedBoxMeetsTheShapesThatOverlapIt) {
    struct Case {
        const char* name;
        Vector3 at;  // in the frame of a trigger box of 4 x 2 x 6 m
        bool meets;
        Vector3 size;                                // of a box, none for a sphere of 0.5 m
        Quaternion turn = Quaternion::identity();  // of a box or capsule, in the trigger's frame
        float capsule = 0.0f;                        // the length of a capsule of radius 0.5 m along z, if one
    };
    const Vector3 rod(3.0f, 0.2f, 0.2f), cube(1, 1, 1), plate(3.0f, 3.0f, 0.2f);
    const Quaternion cornerFirst = Quaternion::FromToRotation({1, 1, 1}, {-1, 0, 0});
    const Vector3 diagonal = Vector3(1, 1, 1).normalized();
    const Vector3 edgeOut = Vector3(1, 1, 0).normalized();  // from the box's edge at x 2, y 1
    // A rod across that edge, its thin sides turned 45° to it: only the edges' crossing can part them.
    const Quaternion across = Quaternion::LookRotation(Vector3(-1, -1, 1.4142f).normalized(),
                                                       Vector3(1, 1, 1.4142f).normalized());
    const Quaternion alongX = Quaternion::FromToRotation({0, 0, 1}, {1, 0, 0});
    const Case cases[] = {
        {"sphere deep inside", {0.5f, 0.2f, -1.0f}, true, {}},
        {"sphere across a face", {0.0f, 1.4f, 0.0f}, true, {}},
        {"sphere off a face", {0.0f, 1.6f, 0.0f}, false, {}},
        {"sphere over an edge, 0.42 m from it", {2.3f, 1.3f, 0.0f}, true, {}},
        {"sphere off an edge, 0.57 m from it", {2.4f, 1.4f, 0.0f}, false, {}},
        {"sphere over a corner, 0.43 m from it", {2.25f, 1.25f, 3.25f}, true, {}},
        {"sphere off a corner, 0.61 m from it", {2.35f, 1.35f, 3.35f}, false, {}},
        {"rod 0.1 m into a face", {3.4f, 0.0f, 0.0f}, true, rod},
        {"rod 0.1 m off a face", {3.6f, 0.0f, 0.0f}, false, rod},
        {"cube's corner 0.1 m into a face", {2.766f, 0.0f, 0.0f}, true, cube, cornerFirst},
        {"cube's corner 0.1 m off a face", {2.966f, 0.0f, 0.0f}, false, cube, cornerFirst},
        {"plate 0.1 m over a corner", Vector3(2, 1, 3), true, plate, Quaternion::LookRotation(diagonal)},
        {"plate 0.1 m off a corner", Vector3(2, 1, 3) + diagonal * 0.2f, false, plate, Quaternion::LookRotation(diagonal)},
        {"edge 0.05 m across an edge", Vector3(2, 1, 0) + edgeOut * 0.0914f, true, rod, across},
        {"edge 0.05 m off an edge", Vector3(2, 1, 0) + edgeOut * 0.1914f, false, rod, across},
        {"capsule with an end inside", {2.9f, 0.0f, 0.0f}, true, {}, alongX, 3.0f},
        {"capsule along a face, 0.1 m into it", {2.4f, 0.0f, 0.0f}, true, {}, Quaternion::identity(), 3.0f},
        {"capsule along a face, 0.1 m off it", {2.6f, 0.0f, 0.0f}, false, {}, Quaternion::identity(), 3.0f},
        {"capsule's end 0.1 m into a face", {0.0f, 0.0f, 4.4f}, true, {}, Quaternion::identity(), 3.0f},
        {"capsule's end 0.1 m off a face", {0.0f, 0.0f, 4.6f}, false, {}, Quaternion::identity(), 3.0f},
    };
    const Quaternion turn = Quaternion::Euler(20, 30, 10);
    std::vector<ContactLog*> probes;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Vector3 origin(100.0f * static_cast<float>(i), 0, 0);
        GameObject* box = Box("box", origin, {4, 2, 6});
        box->transform()->SetRotation(turn);
        box->GetComponent<BoxCollider>()->isTrigger = true;
        probes.push_back(Probe("probe", origin + turn * c.at, turn * c.turn, [&c](GameObject& go) {
            if (c.capsule > 0.0f) {
                auto* capsule = go.AddComponent<CapsuleCollider>();
                capsule->direction = 2;
                capsule->height = c.capsule;
            } else if (c.size == Vector3::zero()) {
                AddSphere(go);
            } else {
                go.AddComponent<BoxCollider>()->size = c.size;
            }
        }));
    }
    Steps(3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].meets ? 1 : 0, probes[i]->Count("TriggerEnter")) << cases[i].name;
        EXPECT_EQ(cases[i].meets ? 2 : 0, probes[i]->Count("TriggerStay")) << cases[i].name;
    }
}

// Each of a body's solid colliders meets a trigger on its own, however many there are, and the layer
// matrix keeps those it excludes apart.
TEST_F(TriggerOverlapTest, EveryChildOfABodyInsideATriggerEntersItAndLeavesIt) {
    constexpr int kGhosts = 9;
    GameObject* gate = Box("gate", {0, 0, 0}, {2, 2, 2});
    gate->GetComponent<BoxCollider>()->isTrigger = true;
    gate->layer = 8;
    Physics::IgnoreLayerCollision(8, kGhosts);
    ContactLog* gateLog = gate->AddComponent<ContactLog>();
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({0, 0, 30});
    std::vector<ContactLog*> parts;
    for (int i = 0; i < 7; ++i) {
        GameObject* part = GameObject::Create("part" + std::to_string(i), car->transform());
        part->transform()->SetLocalPosition({0.3f * static_cast<float>(i % 3) - 0.3f, 0, 0.25f * static_cast<float>(i)});
        if (i == 6) {
            part->layer = kGhosts;
            AddSphere(*part, 0.2f);
        } else if (i % 2) {
            part->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        } else {
            part->AddComponent<CapsuleCollider>()->radius = 0.1f;
        }
        parts.push_back(part->AddComponent<ContactLog>());
    }
    Rigidbody* body = car->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Steps(2);
    EXPECT_TRUE(gateLog->entries.empty()) << "30 m away";
    car->transform()->SetPosition({0, 0, -0.5f});
    Steps(3);
    car->transform()->SetPosition({0, 0, 30});
    Steps(2);
    for (int i = 0; i < 7; ++i) {
        const int expected = i == 6 ? 0 : 1;
        EXPECT_EQ(expected, parts[i]->Count("TriggerEnter")) << "part " << i;
        EXPECT_EQ(expected, parts[i]->Count("TriggerExit")) << "part " << i;
    }
    EXPECT_EQ(6, gateLog->Count("TriggerEnter"));
    EXPECT_EQ(6, gateLog->Count("TriggerExit"));
}

// A body's child that takes another's place inside a trigger in one step: as many overlaps as before, but
// not the same ones, so one child enters as the other leaves.
TEST_F(TriggerOverlapTest, AChildTakingAnothersPlaceInATriggerEntersAsTheOtherLeaves) {
    GameObject* gate = Box("gate", {0, 0, 0}, {2, 2, 1});
    gate->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* car = GameObject::Create("car");
    std::vector<ContactLog*> parts;
    for (int i = 0; i < 2; ++i) {
        GameObject* part = GameObject::Create("part" + std::to_string(i), car->transform());
        part->transform()->SetLocalPosition({0, 0, 2.0f * static_cast<float>(i)});
        part->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        parts.push_back(part->AddComponent<ContactLog>());
    }
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(2);
    ASSERT_EQ(1, parts[0]->Count("TriggerEnter"));
    car->transform()->SetPosition({0, 0, -2});
    Steps(2);
    EXPECT_EQ(1, parts[0]->Count("TriggerExit"));
    EXPECT_EQ(1, parts[1]->Count("TriggerEnter"));
    EXPECT_EQ(0, parts[1]->Count("TriggerExit"));
}

// A trigger riding on a body over a road mesh meets it where it reaches its triangles, and the road's own
// object hears of it.
TEST_F(TriggerOverlapTest, ATriggerOnABodyMeetsARoadMeshItReaches) {
    GameObject* road = Road(8, 2.0f);
    ContactLog* roadLog = road->AddComponent<ContactLog>();
    struct Case {
        const char* name;
        float height;  // of the trigger's centre above the road
        bool meets;
    };
    const Case cases[] = {{"sphere dipping into it", 0.4f, true}, {"sphere above it", 0.6f, false}};
    for (const Case& c : cases) {
        Probe(c.name, {1.3f, c.height, -0.7f}, Quaternion::identity(), [](GameObject& go) {
            go.AddComponent<SphereCollider>()->isTrigger = true;
        });
    }
    // The cars' long trigger: a capsule along z over the road's seams, 0.45 m above it.
    Probe("capsule", {-4.1f, 0.45f, 3.0f}, Quaternion::identity(), [](GameObject& go) {
        auto* capsule = go.AddComponent<CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->direction = 2;
        capsule->height = 4.0f;
    });
    Steps(3);
    auto entered = [roadLog](const std::string& name) {
        int n = 0;
        for (const auto& e : roadLog->entries) n += e.kind == "TriggerEnter" && e.other == name;
        return n;
    };
    for (const Case& c : cases) EXPECT_EQ(c.meets ? 1 : 0, entered(c.name)) << c.name;
    EXPECT_EQ(1, entered("capsule"));
    // Lifted off, it leaves.
    GameObject::Find("capsule")->transform()->SetPosition({-4.1f, 3.0f, 3.0f});
    Steps(1);
    ASSERT_FALSE(roadLog->entries.empty());
    EXPECT_EQ("TriggerExit", roadLog->entries.back().kind);
    EXPECT_EQ("capsule", roadLog->entries.back().other);
    // Moved cells away over the road it stays on it, at triangles it had not touched; lifted, it leaves.
    auto exited = [roadLog](const std::string& name) {
        int n = 0;
        for (const auto& e : roadLog->entries) n += e.kind == "TriggerExit" && e.other == name;
        return n;
    };
    Transform& dipping = *GameObject::Find("sphere dipping into it")->transform();
    dipping.SetPosition({-5.1f, 0.4f, 4.9f});
    Steps(2);
    EXPECT_EQ(0, exited("sphere dipping into it"));
    dipping.SetPosition({-5.1f, 0.6f, 4.9f});
    Steps(1);
    EXPECT_EQ(1, exited("sphere dipping into it"));
}

}  // namespace
}  // namespace engine
