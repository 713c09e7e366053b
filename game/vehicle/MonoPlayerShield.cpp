/*
 * Breaks a trap on the player's behalf when the shield's trigger meets it. The checks run from
 * cheap to specific: layer, then the trap component, then whether the trap can be hit and owns
 * this collider. A hit is passed on with the player's position and motion, followed by the sound
 * and the event.
 */
#include "game/vehicle/MonoPlayerShield.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/sound/SoundManager.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/world/traps/AbsTrapBase.h"

void MonoPlayerShield::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger || other.gameObject()->layer != engine::LayerMask::NameToLayer("Trap")) return;
    AbsTrapBase* trap = other.gameObject()->GetComponentInParent<AbsTrapBase>();
    if (!trap || !trap->isAllowHit || !trap->Owns(other)) return;
    BikeControl* player = BikeControlManager::I()->bikeControl.get();
    if (!player) return;
    engine::Rigidbody* body = player->myRigidbody();
    // The trap gets half the player's velocity: 20 m/s passes on 10.
    trap->Hit(other.bounds().ClosestPoint(transform()->position()), player->transform()->position(),
              body ? body->velocity() * 0.5f : engine::Vector3());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(SoundManager::SOUND_EFFECT_SHIELD_BROKE);
    EventCenter::SendEvent(this, EventCode::Game_ShieldHitTrap, trap);
}

