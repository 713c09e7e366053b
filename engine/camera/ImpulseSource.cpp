/*
 * Stamps an impulse with the current time and the source's settings; later changes to the source
 * leave it as it was.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/core/Time.h"

namespace engine {

void ImpulseSource::GenerateImpulseAt(Vector3 position, Vector3 velocity) {
    detail::ImpulseManager::Add({Time::time(), duration, impulseType, impulseShape, position,
                                 velocity * amplitudeGain, dissipationDistance});
}

}  // namespace engine
