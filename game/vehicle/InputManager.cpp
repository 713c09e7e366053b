/*
 * Keeps the player's throttle and steering state and runs two jobs per frame from MonoAssist's
 * update: spotting taps and counting down auto-throttle grants. A tap takes an effect from the
 * pool or copies a new one; the effect then registers itself through Enqueue when it plays and
 * comes back through OnRecycleClickEffect. Two lists track the effects: effectHash knows those
 * that have played, and clickEffectStack holds those free for reuse.
 */
#include "game/vehicle/InputManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCode.h"
#include "game/vehicle/MonoAutoRecycleForClickParticleEffect.h"

void InputManager::Init() {
    // A second subscription would run OnUpdate twice a frame and use up the grants at double
    // speed.
    if (updating_) return;
    MonoAssist::Instance()->EventUpdate.Add({this, &InputManager::OnUpdate});
    updating_ = true;
}

void InputManager::SetHandThrottleInput(bool hand) {
    EventCenter::SendEvent(this, EventCode::Game_InputPointerDownChange, hand);
    isHandThrottleInput_ = hand;
}

void InputManager::SetAutoThrottleInput(float time) {
    autoThrottleTimeList.push_back(time);
    isAutoThrottleInput = true;
}

void InputManager::SetDragPointRatio(float ratio) {
    dragPointRatio_ = engine::Mathf::Clamp(ratio, -1, 1);
    OnDragRatioChange.Invoke(dragPointRatio_);
}

void InputManager::OnUpdate() {
    OnClickCheck();
    OnCarInput();
}

void InputManager::OnCarInput() {
    if (autoThrottleTimeList.empty()) return;
    const float dt = engine::Time::deltaTime();
    // Grants overlap instead of adding up: 2 s and 5 s given together last 5 s, not 7. After an
    // erase the next grant slides into slot i, so i moves on only when nothing was removed.
    for (std::size_t i = 0; i < autoThrottleTimeList.size();) {
        autoThrottleTimeList[i] -= dt;
        if (autoThrottleTimeList[i] <= 0) {
            autoThrottleTimeList.erase(autoThrottleTimeList.begin() + static_cast<std::ptrdiff_t>(i));
            if (autoThrottleTimeList.empty()) isAutoThrottleInput = false;
        } else {
            ++i;
        }
    }
}

// --- Click effects ------------------------------------------------------------------------------------------

void InputManager::OnClickCheck() {
    // While the count set by HideAllCurrentClickEffect lasts, touches are not looked at, so three
    // updates pass without a new effect.
    if (banClickEffectFrame > 0) {
        --banClickEffectFrame;
        return;
    }
    const int touches = engine::Input::touchCount();
    const float now = engine::Time::realtimeSinceStartup();
    if (touches == 1) {
        isDown = true;
        downTime = now;
        // The position is stored while the finger is down because there is no touch left to ask
        // once it lifts.
        touch = engine::Input::GetTouch(0).position;
    } else if (touches == 0 && isDown) {
        if (now - downTime < 0.2f) OnClickEffect(touch);
        isDown = false;
    }
}

void InputManager::OnClickEffect(engine::Vector2 pos) {
    const auto& views = AbsUIManagerBase::Instance()->viewList;
    // The last view in the list decides; with no view, an empty last entry or the race screen
    // there, the tap shows nothing.
    if (views.empty() || !views.back() || views.back()->ViewCode_ == &ViewCode::Game) return;
    if (MonoAutoRecycleForClickParticleEffect* effect = RequestClickEffect()) effect->Play(pos);
}

MonoAutoRecycleForClickParticleEffect* InputManager::RequestClickEffect() {
    // A pooled effect may have been destroyed in the meantime, so dead entries are dropped until a
    // live one turns up.
    while (!clickEffectStack.empty()) {
        engine::Ref<MonoAutoRecycleForClickParticleEffect> effect = clickEffectStack.back();
        clickEffectStack.pop_back();
        if (effect) return effect.get();
    }
    engine::Ref<engine::GameObject> source = engine::Resources::Load<engine::GameObject>(ClickEffectPath);
    if (!source) {
        engine::Log::ErrorF("Input: no click effect at {0}", ClickEffectPath);
        return nullptr;
    }
    engine::GameObject* copy = engine::Object::Instantiate(*source);
    copy->name = source->name + "_" + std::to_string(++count);
    return copy->GetComponent<MonoAutoRecycleForClickParticleEffect>();
}

void InputManager::Enqueue(MonoAutoRecycleForClickParticleEffect* effect) {
    // A reused effect plays many times but must be listed once, or it would be handled repeatedly
    // when all are hidden.
    for (const auto& e : effectHash) {
        if (e.get() == effect) return;
    }
    effectHash.emplace_back(effect);
}

void InputManager::OnRecycleClickEffect(MonoAutoRecycleForClickParticleEffect* effect) {
    clickEffectStack.emplace_back(effect);
    // The ninth effect to come back pushes out the one that has been pooled longest. It leaves
    // both lists before its object is destroyed.
    while (clickEffectStack.size() > PoolSize) {
        engine::Ref<MonoAutoRecycleForClickParticleEffect> extra = clickEffectStack.front();
        clickEffectStack.erase(clickEffectStack.begin());
        std::erase_if(effectHash, [&](const auto& e) { return e.get() == extra.get(); });
        if (extra) engine::Object::Destroy(extra->gameObject());
    }
}

void InputManager::HideAllCurrentClickEffect() {
    banClickEffectFrame = 3;
    for (const auto& effect : effectHash) {
        if (!effect) continue;
        if (effect->particleSystem) effect->particleSystem->Stop(true);
        effect->gameObject()->SetActive(false);
    }
}
