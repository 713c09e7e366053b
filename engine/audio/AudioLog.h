#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// One sound started: what, from where and how loud, as the source stood at that moment.
struct AudioPlayRecord {
    std::string clip;
    std::string source;  // the name of the source's object
    int sourceId = 0;    // the source component's instance id
    float volume = 1.0f; // the source's volume (times the volume scale of a one-shot)
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    float spatialBlend = 0.0f;
    Vector3 position;
    std::string group;           // the mixer group's path, empty when not routed
    float lowPassCutoff = 0.0f;  // Hz of the low-pass filter on the source's object, 0 without
    float highPassCutoff = 0.0f;
    int frame = 0;
};

// What the audio layer played, whether or not a device is open: the newest records, for tests and tools.
// Cleared by Runtime::Reset.
class AudioLog {
public:
    static std::vector<AudioPlayRecord> Entries();
    // Records of one clip name, oldest first.
    static std::vector<AudioPlayRecord> Of(std::string_view clip);
    static void Clear();
    static void Add(AudioPlayRecord record);

    static constexpr std::size_t Capacity = 4096;
};

}  // namespace engine
