/*
 * Awake notes where the ball starts, and entering something tagged LevelWater puts it back there.
 * Contact with the carbody layer plays the hit sound. The rigidbody is optional: without one the
 * sound and the return still work.
 */
#include "game/world/props/BallBeenHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/frame/sound/SoundManager.h"

void BallBeenHit::Awake() {
    rigidbody = GetComponent<engine::Rigidbody>();
    if (rigidbody) rigidbody->useGravity = true;
    oriV3 = transform()->position();
}

void BallBeenHit::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    if (object->layer == engine::LayerMask::NameToLayer("carbody")) {
        if (rigidbody) rigidbody->useGravity = true;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect("ball_hit");
    }
    // Tested apart from the layer, so one object can cause both the sound and the return.
    if (object->CompareTag("LevelWater")) ResetPos();
}

void BallBeenHit::ResetPos() {
    if (rigidbody) rigidbody->useGravity = true;
    // Only the position is put back; rotation and velocity are not touched here.
    transform()->SetPosition(oriV3);
}
