/*
 * Checks the camera's projection arithmetic and its choice of main camera. World points go to
 * viewport space and back through a perspective lens, are compared with the product of the
 * matrices, and then go through an orthographic lens. Viewport x and y run from 0 to 1 across the
 * view, and z is the distance along the view direction.
 */
#include "CameraFixture.h"

#include <cmath>

using namespace engine;

TEST_F(CameraTest, ViewportPointsFollowTheLensAndRoundTrip) {
    camera->transform()->SetPositionAndRotation({0, 0, -10}, Quaternion::Euler(0, 90, 0));  // looking along +x
    camera->fieldOfView = 90.0f;
    camera->SetPixelSize(200, 100);
    // Half of 90 degrees gives a tangent of 1, so at depth 5 the view reaches 5 up and, with
    // aspect 200 / 100 = 2, 10 to the side.
    const float tanHalf = std::tan(45.0f * Mathf::Deg2Rad);

    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    const Case cases[] = {
        {{5, 0, -10}, {0.5f, 0.5f, 5}},                      // straight ahead, 5 m away
        {{5, 5 * tanHalf, -10}, {0.5f, 1.0f, 5}},            // top edge of the view
        {{5, 0, -10 - 10 * tanHalf}, {1.0f, 0.5f, 5}},       // right edge (aspect 2)
        {{-5, 0, -10}, {0.5f, 0.5f, -5}},                    // behind: negative depth
    };
    for (const Case& c : cases) {
        const Vector3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
        EXPECT_TRUE(camera->ViewportToWorldPoint(v) == c.world);
    }
    // Viewport (0.5, 1) times 200 by 100 pixels gives (100, 100); the depth stays 5.
    EXPECT_TRUE(camera->WorldToScreenPoint({5, 5 * tanHalf, -10}) == Vector3(100, 100, 5));

    // The matrices agree: projecting through them lands on the same viewport point.
    const Vector3 p(7, 1.5f, -11);
    const Vector3 ndc = (camera->projectionMatrix() * camera->worldToCameraMatrix()).MultiplyPoint(p);
    const Vector3 v = camera->WorldToViewportPoint(p);
    // Normalized device coordinates run from -1 to 1, so they are shifted and halved to match the
    // viewport's 0 to 1.
    EXPECT_NEAR((ndc.x + 1) * 0.5f, v.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f, v.y, 1e-4f);

    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
    // Facing +x, the camera's right is -z. The half width is 4 * 2 = 8, so 8 to the right is the
    // edge; 2 up out of a half height of 4 gives 0.5 + 0.25.
    const Vector3 o = camera->WorldToViewportPoint({3, 2, -10 - 8});
    EXPECT_NEAR(o.x, 1.0f, 1e-4f);
    EXPECT_NEAR(o.y, 0.75f, 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    // The untagged camera stays enabled, yet it does not stand in for the inactive main one.
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), camera);
}
