#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// The sound output: one OpenAL device and context, opened on first use. The setting "audio-device" names
// the device to open (the system's default otherwise); headless runs pick OpenAL's null output through
// ALSOFT_DRIVERS=null. When no device opens the layer runs silent: sources keep their state and the play log,
// nothing reaches a speaker.
//
// OpenAL's handles are plain numbers; every one made here belongs to the device's generation, and a handle of
// an older generation (from before a Close) is dead and made again when next needed.
class AudioDevice {
public:
    // Opens the device when it is not open and has not failed since the last Close.
    static bool IsOpen();
    static std::string Name();
    // Low- and high-pass filters on sources (OpenAL's EFX extension).
    static bool HasFilters();
    // Frees every OpenAL object and the device; the next use opens again (with the settings of then).
    static void Close();
    static std::uint32_t Generation();

    // The calls below do nothing (and make handle 0) when the device is not open.
    static unsigned NewSource();
    static void DeleteSource(unsigned source);
    static unsigned NewBuffer(const std::vector<std::int16_t>& samples, int channels, int frequency);
    // Sources still playing the buffer are stopped and emptied first, so it can always go.
    static void DeleteBuffer(unsigned buffer);
    static unsigned NewFilter();
    static void DeleteFilter(unsigned filter);
    // A direct filter for a source: gainHF < 1 cuts the highs, gainLF < 1 the lows; both 1 is no filter.
    static void AttachFilter(unsigned source, unsigned filter, float gainLF, float gainHF);

    // The listener in engine coordinates (left-handed, y up).
    static void SetListener(Vector3 position, Vector3 velocity, Vector3 forward, Vector3 up);
};

}  // namespace engine
