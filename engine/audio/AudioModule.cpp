#include "engine/audio/AudioModule.h"

#include "engine/assets/Fields.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioModule() {
    AudioSource::RegisterType();
    SR_TYPE(AudioHighPassFilter, cutoffFrequency, highpassResonanceQ);
    SR_TYPE(AudioListener);
    SR_TYPE(AudioLowPassFilter, cutoffFrequency, lowpassResonanceQ);
}

namespace {
const bool registered = (RegisterAudioModule(), true);
}  // namespace

}  // namespace engine
