#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A sound in memory: 16-bit samples, interleaved by channel (mono or stereo). Loaded from WAV files by
// resource path ("Sound/SoundEffect/button_click" is Resources/Sound/SoundEffect/button_click.wav).
class AudioClip : public Object {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
    ~AudioClip() override;

    // Seconds.
    float length() const;
    // Sample frames (one value per channel each).
    int samples() const;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    const std::vector<std::int16_t>& data() const { return data_; }

    // PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo. Throws ContentError naming the file.
    static std::unique_ptr<AudioClip> FromWav(const std::filesystem::path& file);
    static std::unique_ptr<AudioClip> FromWavBytes(std::span<const std::uint8_t> bytes, const std::string& fileName);

    // The device's copy of the samples, made on first use; 0 without a device.
    unsigned buffer() const;

private:
    int channels_;
    int frequency_;
    std::vector<std::int16_t> data_;
    mutable unsigned buffer_ = 0;
    mutable std::uint32_t bufferGeneration_ = 0;
};

}  // namespace engine
