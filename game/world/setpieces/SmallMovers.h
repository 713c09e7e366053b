#pragma once

#include <vector>

#include "engine/anim/animator/Animator.h"
#include "engine/anim/particles/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// Bursts its particles the first time something with a box collider comes in.
class ParticleOnTrigger : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    bool hasCollided = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

// Floats up by `maxHeight` and down again, easing at both ends, over `maxTime` seconds each way.
class ObjFloat : public engine::Component {
public:
    bool ifFloat = true;
    float maxHeight = 20;
    float maxTime = 5;

    void Start() override;
    void Update() override;

private:
    float cycleTime = 0;
    float startTime = 0;
    engine::Vector3 initialPosition;
};

// Turns about the world's up, 100 degrees a second.
class Rotate : public engine::Component {
public:
    engine::Vector3 angle;

    void Start() override;
    void Update() override;
};

// Faces the main camera.
class Billboard : public engine::Component {
public:
    void Update() override;
};

// Circles the world's origin at `AngularSpeed` degrees a second, kept on whatever lies below it.
class SimpleMove : public engine::Component {
public:
    float AngularSpeed = 1;

    void Update() override;
};

// Authoring aid kept in the game: A closes the box's lid, D opens it.
class testBox : public engine::Component {
public:
    engine::Ref<engine::GameObject> boxObj;
    engine::Ref<engine::Animator> boxAnimator;

    void Update() override;
};

// Authoring aid kept in the game: one-shot switches handled at the next frame.
class CreateNewMesh : public engine::Component {
public:
    bool IfExecute = false;
    bool ExecuteAllChild = false;  // logs every object below with a mesh
    bool DeleteThisCompenent = false;
    bool CopyMeshCollider = false;  // gives each mesh collider below its object's mesh

    void Update() override;
};
