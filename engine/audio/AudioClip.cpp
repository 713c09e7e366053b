/*
 * Decodes WAV bytes into interleaved 16-bit samples and manages the audio device's copy of them.
 * FromWav reads a file and passes its bytes to FromWavBytes, which walks the chunks, lets
 * ReadFormat check the format and converts value by value with Sample. The device buffer is made
 * on demand and stamped with the device's generation, so a buffer from before a close is
 * recognised as gone.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ContentError.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Reads little-endian values at byte offsets. The accessors check no bounds, so a caller must
// first make sure the bytes are there. It only refers to the bytes and the file name, and both
// must outlive it.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const std::string& file) : bytes_(bytes), file_(file) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw ContentError(file_, where, problem);
    }
    std::uint32_t U32(std::size_t at) const {
        // The top byte is made unsigned before the shift, since as an int a value of 128 or more
        // would reach the sign bit.
        return bytes_[at] | (bytes_[at + 1] << 8) | (bytes_[at + 2] << 16) | (std::uint32_t(bytes_[at + 3]) << 24);
    }
    std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8)); }
    bool Tag(std::size_t at, const char* tag) const { return std::memcmp(bytes_.data() + at, tag, 4) == 0; }
    std::size_t size() const { return bytes_.size(); }
    const std::uint8_t* at(std::size_t offset) const { return bytes_.data() + offset; }

private:
    std::span<const std::uint8_t> bytes_;
    const std::string& file_;
};

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// Brings one value to 16 bits. The default case counts on ReadFormat having let through only 32
// bits besides the sizes listed.
std::int16_t Sample(const std::uint8_t* p, const Format& f) {
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned around 128: 128 becomes 0, 255 becomes 32512 and 0
            // becomes -32768.
            return static_cast<std::int16_t>((p[0] - 128) << 8);
        case 16:
            return static_cast<std::int16_t>(p[0] | (p[1] << 8));
        case 24:
            // Keeps the upper two of three bytes; the lowest, p[0], is dropped. 32-bit PCM is cut
            // down the same way below.
            return static_cast<std::int16_t>(p[1] | (p[2] << 8));
        default: {
            if (f.code == FormatFloat) {
                float value;
                std::memcpy(&value, p, sizeof value);
                if (!std::isfinite(value)) value = 0.0f;
                // Full scale maps to 32767 on both sides, so -1.0 gives -32767 and 0.5 gives
                // 16384.
                return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
            }
            return static_cast<std::int16_t>(p[2] | (p[3] << 8));
        }
    }
}

// The position is that of the chunk's body, and the caller has checked that size bytes lie within
// the file.
Format ReadFormat(const Reader& r, std::size_t at, std::uint32_t size) {
    if (size < 16) r.Fail("fmt", "the format chunk is shorter than 16 bytes");
    Format f;
    f.code = r.U16(at);
    f.channels = r.U16(at + 2);
    f.frequency = static_cast<int>(r.U32(at + 4));
    f.bits = r.U16(at + 14);
    if (f.code == FormatExtensible) {
        if (size < 40) r.Fail("fmt", "the extensible format chunk is shorter than 40 bytes");
        f.code = r.U16(at + 24);  // the first two bytes of the sub-format GUID carry the plain format code
    }
    if (f.code != FormatPcm && f.code != FormatFloat)
        r.Fail("fmt", "format " + std::to_string(f.code) + " is neither PCM nor float");
    if (f.channels != 1 && f.channels != 2)
        r.Fail("fmt", std::to_string(f.channels) + " channels; only mono and stereo are played");
    // A rate too large for an int turns negative in the cast and is refused here as well.
    if (f.frequency <= 0 || f.frequency > 384000) r.Fail("fmt", "sample rate " + std::to_string(f.frequency));
    const bool bitsOk = f.code == FormatFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) r.Fail("fmt", std::to_string(f.bits) + " bits a sample");
    return f;
}

}  // namespace

AudioClip::AudioClip(std::string clipName, int channels, int frequency, std::vector<std::int16_t> samples)
    : channels_(channels), frequency_(frequency), data_(std::move(samples)) {
    name = std::move(clipName);
}

AudioClip::~AudioClip() {
    // After a close the device may have given the same number to another sound, so a buffer of an
    // older generation is left alone.
    if (buffer_ != 0 && bufferGeneration_ == AudioDevice::Generation()) AudioDevice::DeleteBuffer(buffer_);
}

// Counts frames, not single values: 10 stored values in stereo are 5 frames.
int AudioClip::samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }

float AudioClip::length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }

unsigned AudioClip::buffer() const {
    // A result of 0 does not count as made, so a clip whose buffer could not be created tries
    // again at the next call.
    if (buffer_ == 0 || bufferGeneration_ != AudioDevice::Generation()) {
        buffer_ = AudioDevice::NewBuffer(data_, channels_, frequency_);
        bufferGeneration_ = AudioDevice::Generation();
    }
    return buffer_;
}

std::unique_ptr<AudioClip> AudioClip::FromWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "cannot be read");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = FromWavBytes(bytes, file.string());
    clip->name = file.stem().string();
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromWavBytes(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    const Reader r(bytes, fileName);
    if (r.size() < 12 || !r.Tag(0, "RIFF") || !r.Tag(8, "WAVE")) r.Fail("", "not a RIFF/WAVE file");
    std::optional<Format> format;
    std::size_t dataAt = 0;
    std::size_t dataSize = 0;
    bool hasData = false;
    // The condition guarantees a whole 8-byte chunk header, so reading the size is in bounds and
    // r.size() - body cannot wrap below zero.
    for (std::size_t at = 12; at + 8 <= r.size();) {
        const std::size_t size = r.U32(at + 4);
        const std::size_t body = at + 8;
        if (size > r.size() - body) {
            // A data chunk cut short (a recording that was not finished) keeps what is there.
            if (!r.Tag(at, "data")) r.Fail("", "chunk at byte " + std::to_string(at) + " runs past the end");
        }
        // Chunks may come in either order, and if a kind repeats, the last one counts.
        if (r.Tag(at, "fmt ")) format = ReadFormat(r, body, static_cast<std::uint32_t>(size));
        if (r.Tag(at, "data")) {
            hasData = true;
            dataAt = body;
            dataSize = std::min(size, r.size() - body);
        }
        // A chunk of 5 bytes with its body at 20 puts the next header at 26. After a data chunk
        // cut short this lands past the end and the loop stops.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!format) r.Fail("fmt", "no format chunk");
    if (!hasData) r.Fail("data", "no data chunk");
    const std::size_t frameBytes = static_cast<std::size_t>(format->bits / 8) * format->channels;
    // Only whole frames are kept: 16-bit stereo has 4 bytes a frame, so 10 bytes of data give 2
    // frames and the last 2 bytes are dropped. ReadFormat's checks keep frameBytes above zero.
    const std::size_t frames = dataSize / frameBytes;
    std::vector<std::int16_t> samples(frames * format->channels);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = Sample(r.at(dataAt + i * (format->bits / 8)), *format);
    return std::make_unique<AudioClip>("", format->channels, format->frequency, std::move(samples));
}

}  // namespace engine
