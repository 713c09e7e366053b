/*
 * Sets up what a drawing test needs on top of the isolated runtime: a tagged main camera with its
 * render settings, and quads to put before it. It installs no backend itself, so a derived fixture
 * or the test chooses one after SetUp, and TearDown removes whatever was set.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/IsolatedTest.h"

// A fresh runtime with a main camera at the origin looking along +z.
class RenderTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
        cameraSettings = go->AddComponent<engine::CameraRenderSettings>();
    }
    void TearDown() override {
        IsolatedTest::TearDown();
        // Comes after the runtime's teardown, so the backend is still there while that runs.
        engine::Graphics::SetBackend(nullptr);
    }

    // A square of `size` facing the camera, `distance` ahead, drawn with `material`.
    static engine::MeshRenderer* Quad(std::shared_ptr<engine::Material> material, float distance, float size = 1.0f,
                                      engine::Vector2 offset = {0, 0}) {
        auto mesh = std::make_shared<engine::Mesh>();
        // The square is centred on its object: size 1 spans -0.5 to 0.5 on x and y.
        const float h = size / 2;
        mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
        // The camera looks along +z, so a normal along -z points back at it.
        mesh->normals.assign(4, {0, 0, -1});
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};  // clockwise seen from the camera
        engine::GameObject* go = engine::GameObject::Create("quad");
        go->transform()->SetPosition({offset.x, offset.y, distance});
        // The filter holds the geometry and the renderer the material; both sit on the same
        // object.
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Both belong to the camera's object, so they are usable only between SetUp and TearDown.
    engine::Camera* camera = nullptr;
    engine::CameraRenderSettings* cameraSettings = nullptr;
};
