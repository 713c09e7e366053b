/*
 * Small independent components that animate scenery, fire particles or serve authoring. They share
 * no state with each other, and most do their work in Update, where the movers scale by engine
 * time so that their speed doesn't depend on the frame rate.
 */
#include "game/world/setpieces/SmallMovers.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "game/frame/managers/Frame.h"

void ParticleOnTrigger::OnTriggerEnter(engine::Collider& other) {
    // The box collider is looked for on the entering object itself, not on its parents.
    if (hasCollided || !other.gameObject()->GetComponent<engine::BoxCollider>()) return;
    for (auto& ps : particleSystems)
        if (ps) ps->Play(true);
    hasCollided = true;
}

void ObjFloat::Start() {
    initialPosition = transform()->localPosition();
    cycleTime = maxTime;
    startTime = engine::Time::time();
}

void ObjFloat::Update() {
    // A zero or negative maxTime leaves the object still and keeps the division below valid.
    if (!ifFloat || cycleTime <= 0) return;
    // Counts one-way trips: with maxTime 5, 2.5 seconds give t 0.5 and p 0.5 on the way up, and
    // 7.5 seconds give t 1.5 and p 0.5 again on the way down.
    const float t = (engine::Time::time() - startTime) / cycleTime;
    const float p = 1 - std::abs(std::fmod(t, 2.0f) - 1);  // ping-pong between 0 and 1
    // Smoothstep, flat at both ends: p 0.25 gives about 0.16, p 0.5 gives 0.5.
    const float s = p * p * (3 - 2 * p);
    transform()->SetLocalPosition(initialPosition + engine::Vector3(0, maxHeight * s, 0));
    if (p == 0 || p == 1) {
        cycleTime = maxTime;
        startTime = engine::Time::time();
    }
}

// Read once; Update then writes this stored angle each frame, so a rotation set elsewhere is
// overwritten.
void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    angle.y += 100 * engine::Time::deltaTime();
    transform()->SetEulerAngles(angle);
}

void Billboard::Update() {
    if (engine::Camera* camera = Frame::MainCamera()) transform()->LookAt(camera->transform()->position());
}

void SimpleMove::Update() {
    transform()->RotateAround({}, engine::Vector3::up(), AngularSpeed * engine::Time::deltaTime());
    engine::RaycastHit hit;
    // The ray starts one unit above the new position, so ground that has risen by less than that
    // is still found. Without a hit the height stays as it was.
    if (engine::Physics::Raycast(transform()->position() + engine::Vector3::up(), engine::Vector3::down(), hit))
        transform()->SetPosition(hit.point);
}

void testBox::Update() {
    if (!boxAnimator) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) boxAnimator->SetBool("IsOpen", false);
    if (engine::Input::GetKeyDown(engine::KeyCode::D)) boxAnimator->SetBool("IsOpen", true);
}

void CreateNewMesh::Update() {
    IfExecute = false;
    // Each switch is cleared as it is handled, so setting it gives one run.
    if (ExecuteAllChild) {
        ExecuteAllChild = false;
        for (auto* filter : GetComponentsInChildren<engine::MeshFilter>(true))
            engine::Log::Info("Mesh found on Stagenode: " + filter->gameObject()->name);
    }
    if (CopyMeshCollider) {
        CopyMeshCollider = false;
        for (auto* filter : GetComponentsInChildren<engine::MeshFilter>(true))
            if (auto* collider = filter->GetComponent<engine::MeshCollider>()) collider->sharedMesh = filter->sharedMesh();
    }
    // Handled last, so other switches set in the same frame still do their work first.
    if (DeleteThisCompenent) {
        DeleteThisCompenent = false;
        engine::Object::Destroy(this);
    }
}
