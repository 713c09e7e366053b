/*
 * Gives one shared two-vertex mesh to objects in different poses and compares each renderer's
 * world box with a centre and size worked out by hand. Renderers with no mesh come last, one plain
 * and one skinned, and must report an empty box at their object's position.
 */
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/RenderTest.h"

using namespace engine;

namespace {

// A mesh renderer's bounds are its mesh's box carried into the world by its object's pose.
TEST_F(RenderTest, MeshRendererBoundsFollowTheObjectsPositionRotationAndScale) {
    auto box = std::make_shared<Mesh>();
    box->vertices = {{-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}};  // 2 × 1 × 1 about the origin
    struct Case {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 center, size;
    };
    // The sizes are those of an axis-aligned box around the turned box, so all eight corners
    // count, not just the mesh's two vertices. An eighth turn gives (2 + 1) × 0.7071 = 2.1213 on x
    // and y; turning the two vertices alone would give only 0.7071 on x.
    const Case cases[] = {
        {"placed", {3, 0, 0}, Quaternion::identity(), Vector3::one(), {3, 0, 0}, {2, 1, 1}},
        {"turned a quarter about y", {0, 1, 0}, Quaternion::Euler(0, 90, 0), Vector3::one(), {0, 1, 0}, {1, 1, 2}},
        {"turned an eighth about z", {}, Quaternion::Euler(0, 0, 45), Vector3::one(), {}, {2.1213f, 2.1213f, 1}},
        {"scaled", {}, Quaternion::identity(), {2, 3, 1}, {}, {4, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("box");
        go->transform()->SetPosition(c.position);
        go->transform()->SetRotation(c.rotation);
        go->transform()->SetLocalScale(c.scale);
        go->AddComponent<MeshFilter>()->SetSharedMesh(box);
        const Bounds b = go->AddComponent<MeshRenderer>()->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.center[axis], c.center[axis], 1e-4f);
            EXPECT_NEAR(b.size()[axis], c.size[axis], 1e-4f);
        }
    }
    // Nothing to draw: an empty box where the object is.
    GameObject* empty = GameObject::Create("empty");
    empty->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(empty->AddComponent<MeshRenderer>()->bounds(), Bounds({1, 2, 3}, Vector3()));
    EXPECT_EQ(empty->AddComponent<SkinnedMeshRenderer>()->bounds(), Bounds({1, 2, 3}, Vector3()));
}

}  // namespace
