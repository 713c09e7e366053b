/*
 * Builds small physics scenes, advances them in fixed steps and records the contacts they produce.
 * A test places boxes or a road, adds further components, calls Steps and then reads transforms,
 * queries or a ContactLog. The log fills only from callbacks, so it must be attached before the
 * step whose contacts are wanted.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/IsolatedTest.h"

namespace engine {

// Compares each axis by itself and goes on after a failure. The failure is reported at these
// lines, so callers that loop over cases need a SCOPED_TRACE to tell which one failed.
inline void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// One Steps(1) is one frame holding exactly one physics step.
inline float dt() { return Time::fixedDeltaTime(); }
inline void Steps(int count) {
    for (int i = 0; i < count; ++i) Runtime::Step(Time::fixedDeltaTime());
}

// A box collider of that size, with a body when mass > 0.
inline GameObject* Box(const std::string& name, Vector3 position, Vector3 size, float mass = 0.0f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->size = size;
    // With no mass there is no Rigidbody, and Body() then has nothing to return.
    if (mass > 0.0f) go->AddComponent<Rigidbody>()->mass = mass;
    return go;
}
inline Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }

// A flat square of triangles at height y, `cells` per side of `cell` metres, centred on x = z = 0.
inline std::shared_ptr<Mesh> Grid(int cells, float cell, float y = 0.0f) {
    auto mesh = std::make_shared<Mesh>();
    const float half = cells * cell * 0.5f;
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) mesh->vertices.push_back({i * cell - half, y, j * cell - half});
    }
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            // Vertices run along z first, so a + 1 is the next one in z and b the next in x. With
            // 2 cells per side, i = 1 and j = 0 give a = 3 and b = 6, hence triangles 3, 4, 6 and
            // 6, 4, 7. Both keep the same winding, with (second - first) x (third - first)
            // pointing up.
            const int a = i * (cells + 1) + j;
            const int b = a + cells + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    }
    return mesh;
}
// The defaults make a 200 m square at y = 0, reaching 100 m from the origin along x and z.
inline GameObject* Road(int cells = 40, float cell = 5.0f) {
    GameObject* go = GameObject::Create("road");
    go->AddComponent<MeshCollider>()->sharedMesh = Grid(cells, cell);
    return go;
}

// Every test starts from an empty runtime.
using PhysicsTest = IsolatedTest;

// Writes down the trigger and collision callbacks its object receives.
class ContactLog : public Component {
public:
    struct Entry {
        std::string kind;
        std::string other;
        // Default-built for trigger entries, which carry no collision data.
        Collision collision;
    };
    std::vector<Entry> entries;

    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(Collision& c) override { Add("CollisionEnter", *c.collider, c); }
    void OnCollisionStay(Collision& c) override { Add("CollisionStay", *c.collider, c); }
    void OnCollisionExit(Collision& c) override { Add("CollisionExit", *c.collider, c); }

    // Kinds are matched as exact text, so a misspelt one counts as 0, just like a callback that
    // never came.
    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }
    // The pointer goes into `entries` and is good only until the next callback is recorded; read
    // it before stepping again.
    const Entry* First(const std::string& kind) const {
        for (const Entry& e : entries) {
            if (e.kind == kind) return &e;
        }
        return nullptr;
    }

private:
    void Add(const std::string& kind, Collider& other, const Collision& c = {}) {
        entries.push_back({kind, other.gameObject()->name, c});
    }
};

}  // namespace engine
