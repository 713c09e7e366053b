/*
 * Connects the audio types to content loading. Clips and mixers get loaders chosen by file
 * extension, and a group is loaded by reading its mixer file and picking one group from it. The
 * components are registered with the fields that content can set.
 */
#include "engine/audio/AudioModule.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioModule() {
    AssetLoaders::Register<AudioClip>("AudioClip", {".wav"}, [](const std::filesystem::path& file, std::string_view) {
        return AudioClip::FromWav(file);
    });

    // A group reached through a mixer file keeps the whole mixer loaded; "mixer[Engine]" names a group by path.
    AssetLoaders::Register<AudioMixer>("AudioMixer", {".mixer"}, [](const std::filesystem::path& file, std::string_view) {
        return AudioMixer::FromFile(file);
    });
    AssetLoaders::Add(typeid(AudioMixerGroup),
                      {"AudioMixerGroup", {".mixer"}, [](const std::filesystem::path& file, std::string_view sub) {
                           // Held as a shared pointer because the group is only a raw pointer into
                           // the mixer and would dangle once the mixer was freed.
                           std::shared_ptr<AudioMixer> mixer = AudioMixer::FromFile(file);
                           // Without a name in brackets the master is meant; FromFile refuses an
                           // empty group list, so there is one.
                           AudioMixerGroup* group = mixer->masterGroup();
                           if (!sub.empty()) {
                               const auto found = mixer->FindMatchingGroups(sub);
                               if (found.empty()) throw ContentError(file.string(), std::string(sub), "no such group");
                               // When several paths match, the group listed first in the file
                               // wins.
                               group = found.front();
                           }
                           return AssetLoaders::Holder(mixer, group);
                       }});

    // AudioSource registers itself because its fields have to be reached from inside the class.
    AudioSource::RegisterType();
    SR_TYPE(AudioHighPassFilter, cutoffFrequency, highpassResonanceQ);
    SR_TYPE(AudioListener);
    SR_TYPE(AudioLowPassFilter, cutoffFrequency, lowpassResonanceQ);
}

}  // namespace engine
