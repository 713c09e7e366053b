#include "engine/physics/bullet/MeshPatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/physics/bullet/BackendObjects.h"

namespace engine::detail {
namespace {

struct Reached {
    int part, index;
    btVector3 corners[3];
    bool operator==(const Reached& other) const {
        return part == other.part && index == other.index && std::memcmp(corners, other.corners, sizeof corners) == 0;
    }
};

// The triangles Bullet's own walk hands on, in order.
struct WalkLog : btTriangleCallback {
    void processTriangle(btVector3* corners, int part, int index) override {
        reached.push_back({part, index, {corners[0], corners[1], corners[2]}});
    }
    std::vector<Reached> reached;
};

// A 16 m square of 1 m cells, bumpy, and turned and raised so that its tree's quantization is not the grid's.
BackendPtr<BackendShape> Road() {
    ColliderShape mesh;
    mesh.kind = ColliderShape::Kind::Mesh;
    constexpr int n = 16;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            mesh.vertices.insert(mesh.vertices.end(),
                                 {0.97f * float(x) + 0.1f * float(z), 0.3f * std::sin(1.3f * x) * std::cos(0.7f * z) + 3,
                                  float(z) - 0.05f * float(x)});
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return BuildShape(std::move(mesh));
}

// A box moved over the road step by step, as a body's is: slow and fast, growing as it turns, stopping,
// going back, jumping away, off the road and back: every step the patch hands on the triangles Bullet's walk
// does, in its order, and one that stops at the first is handed that one alone.
TEST(MeshPatchTest, WalkReachesWhatBulletsWalkReaches) {
    const BackendPtr<BackendShape> road = Road();
    const auto& mesh = static_cast<const btConcaveShape&>(*road->shape);
    MeshPatch patch, stopping;
    btVector3 center(2, 3, 2);
    int reached = 0;
    for (int step = 0; step < 400; ++step) {
        const float t = 0.02f * static_cast<float>(step);
        const btVector3 move = step < 100   ? btVector3(0.05f, 0, 0.02f)
                               : step < 150 ? btVector3(0.3f, 0.01f, 0.25f)
                               : step < 200 ? btVector3(0, 0, 0)
                               : step < 260 ? btVector3(-0.2f, 0, -0.1f)
                                            : btVector3(0.1f * std::cos(3 * t), 0, 0.15f * std::sin(2 * t));
        center += move;
        if (step == 300) center = btVector3(13, 3, 4);
        if (step == 330) center = btVector3(30, 3, 30);
        if (step == 340) center = btVector3(8, 3.5f, 8);
        const btVector3 half(0.9f + 0.3f * std::sin(t), 0.6f, 1.2f + 0.4f * std::cos(1.7f * t));
        const btVector3 low = center - half, high = center + half;
        WalkLog bullet;
        mesh.processAllTriangles(&bullet, low, high);
        std::vector<Reached> ours, first;
        ASSERT_TRUE(patch.Walk(mesh, low, high, [&ours](const MeshPatch::Leaf& leaf) {
            ours.push_back({leaf.part, leaf.index, {leaf.corners[0], leaf.corners[1], leaf.corners[2]}});
            return true;
        }));
        ASSERT_TRUE(ours == bullet.reached) << "step " << step;
        ASSERT_TRUE(stopping.Walk(mesh, low, high, [&first](const MeshPatch::Leaf& leaf) {
            first.push_back({leaf.part, leaf.index, {leaf.corners[0], leaf.corners[1], leaf.corners[2]}});
            return false;
        }));
        ASSERT_EQ(bullet.reached.empty() ? 0u : 1u, first.size()) << "step " << step;
        if (!first.empty()) {
            EXPECT_TRUE(first[0] == bullet.reached[0]) << "step " << step;
        }
        reached += static_cast<int>(ours.size());
    }
    EXPECT_GT(reached, 4000);
}

}  // namespace
}  // namespace engine::detail
