/*
 * Keeps a list of the enabled listeners in the order they were enabled and sends the pose of the
 * first to the device. Enabling and disabling edit the list, and UpdateDevice derives the velocity
 * from the position it stored on its previous call.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> enabled;
    return enabled;
}

const bool resetRegistered = (Runtime::OnReset([] { Enabled().clear(); }), true);

void Forget(AudioListener* listener) { std::erase(Enabled(), listener); }

}  // namespace

AudioListener::~AudioListener() { Forget(this); }

void AudioListener::OnEnable() {
    // Removing first keeps one entry per listener; enabling again moves it to the back of the
    // queue.
    Forget(this);
    Enabled().push_back(this);
    // Without this, a move made while disabled would count as one huge velocity.
    hasLastPosition_ = false;
}

void AudioListener::OnDisable() { Forget(this); }

AudioListener* AudioListener::Current() { return Enabled().empty() ? nullptr : Enabled().front(); }

void AudioListener::UpdateDevice(float seconds) {
    AudioListener* listener = Current();
    if (!listener) {
        AudioDevice::SetListener(Vector3::zero(), Vector3::zero(), Vector3::forward(), Vector3::up());
        return;
    }
    const Transform* t = listener->transform();
    const Vector3 position = t->position();
    Vector3 velocity;
    // Moving 0.5 units in 0.02 seconds gives 25 units per second.
    if (listener->hasLastPosition_ && seconds > 0.0f) velocity = (position - listener->lastPosition_) / seconds;
    listener->lastPosition_ = position;
    listener->hasLastPosition_ = true;
    AudioDevice::SetListener(position, velocity, t->forward(), t->up());
}

}  // namespace engine
