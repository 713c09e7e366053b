/*
 * Samples the shared impulses at the current time and scales their sum by gain.
 */
#include "engine/camera/ImpulseListener.h"

#include "engine/camera/Impulse.h"
#include "engine/core/Time.h"

namespace engine {

Vector3 ImpulseListener::Signal(Vector3 position) const {
    return detail::ImpulseManager::SignalAt(position, Time::time()) * gain;
}

}  // namespace engine
