/*
 * Turns notes and noise bursts into samples. Both Play functions step through time at Rate, shape
 * their source with Envelope::Gain and mix it into a Track through Add, so layers can be played in
 * any order. Track::Finish comes last and converts the sum to 16-bit, leaving the track unchanged.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr float Tau = 6.28318530718f;

// Phase is in radians. Harmonics are multiples of that one phase, so they follow glides and
// vibrato together.
float Sample(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Soft:  // a warm tone: a few harmonics falling off fast
            return std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.12f * std::sin(3 * phase);
        case Wave::Bright: {  // band-limited saw
            float v = 0;
            for (int h = 1; h <= 8; ++h) v += std::sin(h * phase) / h;
            return 0.6f * v;
        }
        case Wave::Square: {
            float v = 0;
            for (int h = 1; h <= 9; h += 2) v += std::sin(h * phase) / h;
            return 0.8f * v;
        }
    }
    return 0;
}

}  // namespace

Track::Track(float seconds, bool wrap) : samples_(static_cast<std::size_t>(seconds * Rate), 0.0f), wrap_(wrap) {}

void Track::Add(int index, float value) {
    // A negative index stays negative after the remainder and is dropped by the check below.
    if (wrap_) index %= size();
    if (index >= 0 && index < size()) samples_[index] += value;
}

std::vector<std::int16_t> Track::Finish(float peak) const {
    // The floor keeps a silent track from dividing by zero.
    float top = 1e-6f;
    for (float v : samples_) top = std::max(top, std::abs(v));
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        // The loudest sample lands exactly on peak, while quieter ones are lifted: half the top
        // level comes out at about 0.64 of peak.
        const float v = std::tanh(samples_[i] / top * 1.2f) / std::tanh(1.2f) * peak;
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

float Envelope::Gain(float t, float length) const {
    if (t < 0) return 0;
    float g;
    if (t < attack) {
        g = t / attack;
    } else if (t < attack + decay) {
        g = 1 - (1 - sustain) * (t - attack) / decay;
    } else {
        g = sustain;
    }
    // Fades from whatever level the note has reached, even in mid-attack or mid-decay.
    if (t > length) g *= std::max(0.0f, 1 - (t - length) / release);
    return g;
}

void Play(Track& track, const Note& n) {
    const int first = static_cast<int>(n.start * Rate);
    const int count = static_cast<int>((n.length + n.envelope.release) * Rate);
    const float glideTo = n.endFrequency > 0 ? n.endFrequency : n.frequency;
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float k = std::min(1.0f, t / n.length);
        // Glides by equal ratios, so 440 to 110 Hz passes 220 halfway. The pitch then holds
        // through the release, because k stops at 1.
        float f = n.frequency * std::pow(glideTo / n.frequency, k);
        f *= 1 + n.vibrato * std::sin(Tau * 5.5f * t);
        // Phase is summed step by step, since computing it as f * t would make it jump whenever
        // the pitch changes.
        phase += Tau * f / Rate;
        track.Add(first + i, n.gain * n.envelope.Gain(t, n.length) * Sample(n.wave, phase));
    }
}

void Play(Track& track, const Noise& n) {
    const int first = static_cast<int>(n.start * Rate);
    const int count = static_cast<int>((n.length + n.envelope.release) * Rate);
    unsigned state = n.seed * 2654435761u + 1;
    float low = 0, slow = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / Rate;
        state = state * 1664525u + 1013904223u;
        // Drops the low bits, which repeat quickly in this kind of generator, and maps the
        // remaining 24 to -1..1.
        const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        const float cutoff = n.fromCutoff + (n.toCutoff - n.fromCutoff) * std::min(1.0f, t / n.length);
        // The factor reaches 1 at about 3509 Hz, so higher cutoffs let the noise through
        // unfiltered.
        low += (white - low) * std::min(1.0f, Tau * cutoff / Rate);
        slow += (low - slow) * std::min(1.0f, Tau * 150.0f / Rate);
        // Subtracting the 150 Hz low-pass leaves the band above it.
        const float v = n.highPass ? low - slow : low;
        track.Add(first + i, n.gain * n.envelope.Gain(t, n.length) * v);
    }
}

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

}  // namespace soundgen
