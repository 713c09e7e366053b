
/*
 * Builds road strips and tubes along the fixture's spline, `road`, and checks their counts,
 * facing, placement and uv. RebuildImmediate gives a finished mesh at once and serves as the
 * reference. The later tests use RebuildAsync, which returns a task that moves on as Frames runs
 * the engine; the generator keeps its old mesh until the new one is complete. They also cover what
 * happens when a newer rebuild or the generator's destruction overtakes a running one.
 */
#include "SplineFixture.h"
#include "engine/core/Awaitables.h"
#include "engine/spline/RoadGenerator.h"
#include "engine/spline/TubeGenerator.h"

using namespace engine;

namespace {

// Rings sit at the samples strictly inside the clip range plus its two ends.
int Rings(const SplineComputer* spline, double from, double to) {
    // Samples exactly on `from` or `to` are left out, since the two ends are added on return and
    // would otherwise count twice. With 29 samples over the whole spline, 27 lie strictly inside,
    // and 27 + 2 = 29.
    int inside = 0;
    for (int i = 0; i < spline->curve().sampleCount(); ++i) {
        const double p = spline->curve().SamplePercent(i);
        if (p > from && p < to) ++inside;
    }
    return inside + 2;
}

// Every triangle's front (clockwise) side faces the way its vertices' normals point.
void ExpectFacesAlongNormals(const Mesh& mesh) {
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        const int a = mesh.triangles[3 * t], b = mesh.triangles[3 * t + 1], c = mesh.triangles[3 * t + 2];
        const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        // The sum need not be averaged, as only the sign of the dot product matters. The strict
        // comparison also rejects triangles without area, whose cross product is zero.
        const Vector3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        ASSERT_GT(Vector3::Dot(face, normal), 0.0f) << "triangle " << t;
    }
}

}  // namespace

TEST_F(SplineTest, GeneratedMeshesHaveARingOfVerticesPerSample) {
    road->sampleRate = 4;
    struct Case {
        bool tube;
        int divisions;
        double from;
        double to;
    };
    for (const Case& c : {Case{false, 1, 0.0, 1.0}, Case{false, 4, 0.0, 1.0}, Case{true, 8, 0.0, 1.0},
                          Case{true, 6, 0.25, 0.6}, Case{false, 2, 0.5, 0.5}}) {
        GameObject* go = GameObject::Create("mesh");
        MeshGenerator* generator;
        if (c.tube) {
            auto* tube = go->AddComponent<TubeGenerator>();
            tube->sides = c.divisions;
            generator = tube;
        } else {
            auto* strip = go->AddComponent<RoadGenerator>();
            strip->slices = c.divisions;
            generator = strip;
        }
        generator->spline = road;
        generator->clipFrom = c.from;
        generator->clipTo = c.to;
        generator->RebuildImmediate();

        const Mesh& mesh = *generator->mesh();
        // Rings adds two ends even to an empty range, so the 0.5 to 0.5 case is set to 0 here:
        // such a clip must give no vertices and no triangles.
        const int rings = c.to > c.from ? Rings(road, c.from, c.to) : 0;
        if (c.from == 0.0 && c.to == 1.0) {
            // Seven stretches of 4 samples each, plus the closing one: 29.
            EXPECT_EQ(7 * 4 + 1, rings);
        }
        // A ring has one vertex more than it has divisions, even on a tube, where the last repeats
        // the first so that u can reach 1. Neighbouring rings are joined by two triangles per
        // division. The whole tube with 8 sides has 29 × 9 = 261 vertices and 28 × 8 × 2 = 448
        // triangles.
        EXPECT_EQ(rings * (c.divisions + 1), mesh.vertexCount());
        EXPECT_EQ(rings > 0 ? (rings - 1) * c.divisions * 2 : 0, generator->triangleCount());
        EXPECT_EQ(mesh.vertexCount(), static_cast<int>(mesh.normals.size()));
        EXPECT_EQ(mesh.vertexCount(), static_cast<int>(mesh.uv.size()));
        EXPECT_EQ(mesh.vertexCount(), static_cast<int>(mesh.colors.size()));
        // An assertion, because the facing check that follows reads vertices through these
        // indices.
        for (int index : mesh.triangles) ASSERT_TRUE(index >= 0 && index < mesh.vertexCount());
        ExpectFacesAlongNormals(mesh);
    }
}

TEST_F(SplineTest, TubeWrapsTheSplineAtItsRadiusInTheGeneratorsOwnSpace) {
    GameObject* go = GameObject::Create("SplineForFlyPlayer");
    // Away from the origin, so that vertices left in world space would be shifted by another 100
    // in TransformPoint and fail.
    go->transform()->SetPosition(Vector3(100, 0, 0));
    auto* tube = go->AddComponent<TubeGenerator>();
    tube->spline = road;
    tube->size = 2.0f;
    tube->sides = 10;
    tube->RebuildImmediate();
    const Mesh& mesh = *tube->mesh();
    // The first ring is round the spline's start, whose point has size 1.
    const SplineSample start = road->Evaluate(0.0);
    for (int j = 0; j <= 10; ++j) {
        const Vector3 world = go->transform()->TransformPoint(mesh.vertices[j]);
        // A tube's size is its radius: 2 × the point's size of 1. The next check keeps the ring in
        // the plane across the curve, and the last wants each normal to point straight out from
        // the centre.
        EXPECT_NEAR(2.0f, Vector3::Distance(world, start.position), 1e-3f);
        EXPECT_NEAR(0.0f, Vector3::Dot(world - start.position, start.forward), 1e-3f);
        ExpectNear((world - start.position) / 2.0f, mesh.normals[j]);
    }
    // The seam closes the ring, with u running once around.
    ExpectNear(mesh.vertices[0], mesh.vertices[10]);
    EXPECT_EQ(0.0f, mesh.uv[0].x);
    EXPECT_EQ(1.0f, mesh.uv[10].x);
}

TEST_F(SplineTest, RoadStripLiesAcrossTheSplineWithDistanceAlongInV) {
    auto* strip = GameObject::Create("road mesh")->AddComponent<RoadGenerator>();
    strip->spline = road;
    strip->size = 8.0f;
    strip->offset = Vector3(0, 0.5f, 0);
    strip->uvScale = Vector2(1, 0.1f);
    strip->RebuildImmediate();
    const Mesh& mesh = *strip->mesh();
    const SplineSample end = road->Evaluate(1.0);
    // The final ring is the last two vertices, left edge first.
    const int last = mesh.vertexCount() - 2;
    // The end point has size 1.7, so the strip is 8 x 1.7 wide there, lifted half a metre.
    ExpectNear(end.position + end.up * 0.5f - end.right() * 6.8f, mesh.vertices[last]);
    // Half of 8 × 1.7 is 6.8: a road's size is its full width, where a tube's is its radius.
    ExpectNear(end.position + end.up * 0.5f + end.right() * 6.8f, mesh.vertices[last + 1]);
    EXPECT_NEAR(road->CalculateLength() * 0.1, mesh.uv[last].y, 1e-3);
}

TEST_F(SplineTest, RebuildOverFramesKeepsToItsBudget) {
    road->sampleRate = 10;  // 71 rings, 140 triangles with one slice
    auto* strip = GameObject::Create("road mesh")->AddComponent<RoadGenerator>();
    strip->spline = road;
    strip->trianglesPerFrame = 50;
    strip->RebuildImmediate();
    const Mesh whole = *strip->mesh();

    road->SetPoints(test::WavyPoints(8));  // unchanged, but rebuild from scratch
    strip->size = 3.0f;
    // Holding the old mesh keeps it alive, so its address cannot be reused by the new one and
    // upset the pointer comparisons below.
    const std::shared_ptr<Mesh> before = strip->mesh();
    Task<> task = strip->RebuildAsync();
    int frames = 0;
    while (!task.IsCompleted() && frames < 10) {
        EXPECT_EQ(before, strip->mesh()) << "the old mesh stays until the end";
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_NE(before, strip->mesh());
    EXPECT_EQ("road mesh", strip->mesh()->name);
    // The call itself builds 50, the first frame 50 and the second the remaining 40.
    EXPECT_EQ(2, frames) << "50 triangles a frame: 140 take three slices, the first one in the call";
    EXPECT_EQ(whole.triangles, strip->mesh()->triangles);
    // With centre c and half width h, the old edges are c - h and c + h, so 2(c + h) - (c - h) = c
    // + 3h: the right edge of a strip three times as wide.
    ExpectNear(whole.vertices[1] * 2.0f - whole.vertices[0], strip->mesh()->vertices[1]);
}

TEST_F(SplineTest, WorkerThreadRebuildGivesTheSameMesh) {
    auto* tube = GameObject::Create("tube")->AddComponent<TubeGenerator>();
    tube->spline = road;
    tube->RebuildImmediate();
    const Mesh expected = *tube->mesh();
    // A mesh with 5 sides in between makes sure that a worker result that never arrived cannot
    // pass for the expected one.
    tube->sides = 5;
    tube->RebuildImmediate();
    tube->sides = 12;
    tube->multithreaded = true;
    Task<> task = tube->RebuildAsync();
    // Taken at the next frame however long the worker takes, so runs on a fixed step replay.
    Frames(1);
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << static_cast<int>(task.Status());
    EXPECT_EQ(expected.triangles, tube->mesh()->triangles);
    ASSERT_EQ(expected.vertexCount(), tube->mesh()->vertexCount());
    for (int i = 0; i < expected.vertexCount(); ++i) {
        ASSERT_TRUE(expected.vertices[i] == tube->mesh()->vertices[i]);
    }
}

TEST_F(SplineTest, ANewerRebuildWinsOverAnOlderOneStillRunning) {
    auto* strip = GameObject::Create("road mesh")->AddComponent<RoadGenerator>();
    strip->spline = road;
    strip->trianglesPerFrame = 2;
    Task<> old = strip->RebuildAsync();
    road->SetPoints({SplinePoint(Vector3(0, 0, 0)), SplinePoint(Vector3(0, 0, 10))});
    strip->RebuildImmediate();
    const int newer = strip->mesh()->vertexCount();
    // The old task still has to end, within 200 frames, and must not put its own mesh back over
    // the two-point one.
    for (int i = 0; i < 200 && !old.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(old.IsCompleted());
    EXPECT_EQ(newer, strip->mesh()->vertexCount());
}

TEST_F(SplineTest, RebuildOverFramesIsDroppedWithItsGenerator) {
    auto* strip = GameObject::Create("road mesh")->AddComponent<RoadGenerator>();
    strip->spline = road;
    strip->trianglesPerFrame = 2;
    Task<> task = strip->RebuildAsync();
    Object::Destroy(strip->gameObject());
    Frames(5);
    // Only success is ruled out; whether the task ends as cancelled or stays unfinished is left
    // open.
    EXPECT_FALSE(task.IsCompletedSuccessfully());
}
