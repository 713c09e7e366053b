#pragma once

#include <cstdint>
#include <vector>

// Small additive and noise synthesis for the game's generated sounds. Times in seconds, frequencies in Hz.
namespace soundgen {

constexpr int Rate = 22050;

// A mono buffer. With `wrap`, sound written past the end continues at the start, so loops stay seamless.
class Track {
public:
    Track(float seconds, bool wrap);

    int size() const { return static_cast<int>(samples_.size()); }
    void Add(int index, float value);
    float At(int index) const { return samples_[index]; }
    // Peak to `peak`, with a gentle saturation above it.
    std::vector<std::int16_t> Finish(float peak) const;

private:
    std::vector<float> samples_;
    bool wrap_;
};

enum class Wave { Sine, Soft, Bright, Square };

// Attack, decay to sustain, release at the end of the note.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
    float Gain(float t, float length) const;
};

// A note from `start` for `length` seconds (release after it); the pitch may glide to `endFrequency`.
struct Note {
    float start = 0.0f;
    float length = 0.1f;
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // 0: no glide
    float gain = 0.5f;
    Wave wave = Wave::Sine;
    Envelope envelope;
    float vibrato = 0.0f;  // depth as a share of the pitch, at 5.5 Hz
};
void Play(Track& track, const Note& note);

// Noise through a low-pass whose cutoff moves from `fromCutoff` to `toCutoff`; `highPass` removes the rumble.
struct Noise {
    float start = 0.0f;
    float length = 0.1f;
    float gain = 0.3f;
    float fromCutoff = 4000.0f;
    float toCutoff = 4000.0f;
    bool highPass = false;
    Envelope envelope;
    unsigned seed = 1;
};
void Play(Track& track, const Noise& noise);

// Equal-tempered pitch: 69 is A4.
float Midi(int note);

}  // namespace soundgen
