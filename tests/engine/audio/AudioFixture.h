/*
 * Builds small WAV files in memory and gives the audio tests their shared clip and file helpers.
 * Riff joins chunks written by Chunk, Fmt makes the body of a format chunk, and numbers go in low
 * byte first, as WAV requires. The values are not checked, so tests can also describe formats the
 * reader must refuse.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "support/IsolatedTest.h"

// Hand-made WAV files.
namespace wav {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// The tag needs at least four characters, hence the space in "fmt ". The size leaves out the
// padding byte: a 3-byte body is stored with size 3 and takes 12 bytes in all.
inline void Chunk(Bytes& b, const char* tag, const Bytes& body) {
    b.insert(b.end(), tag, tag + 4);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}
inline Bytes Fmt(unsigned code, unsigned channels, std::uint32_t rate, unsigned bits) {
    Bytes f;
    Put16(f, code);
    Put16(f, channels);
    Put32(f, rate);
    // Bytes per second: 16000 for 16-bit mono at 8000 Hz.
    Put32(f, rate * channels * bits / 8);
    Put16(f, channels * bits / 8);
    Put16(f, bits);
    return f;
}
inline Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const auto& [tag, chunk] : chunks) Chunk(body, tag, chunk);
    Bytes file{'R', 'I', 'F', 'F'};
    // Counts WAVE and the chunks, but not the 8 bytes of this header.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace wav

// A fresh runtime, log and play log for every test; frames of 1/60 s.
class AudioTest : public IsolatedTest {
protected:
    // A mono clip of `seconds` at 8 kHz holding a quiet square wave.
    static std::unique_ptr<engine::AudioClip> Clip(std::string name, float seconds) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000.0f));
        // The sign flips every 20 samples, so a period is 40 samples, or 200 Hz.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 3000 : -3000;
        return std::make_unique<engine::AudioClip>(std::move(name), 1, 8000, std::move(samples));
    }
};

// Writes bytes to a file, making its folder.
inline void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
