/*
 * Synthesises sound effects and music loops and hands them out by resource path. Make finds the
 * path in the Recipes table, calls the function stored there to layer notes and noise on a fresh
 * Track, then has Track::Finish scale the mix to the recipe's peak. Gains inside a sound therefore
 * set the balance between its layers, not its final loudness. Noise seeds are fixed, so repeated
 * calls give the same samples.
 */
#include "Sounds.h"

#include <cmath>
#include <map>
#include <string>

#include "Synth.h"

namespace soundgen {
namespace {

// Sustain is 0, so the sound dies away by itself. Callers mostly pass the note's length as the
// decay, which leaves the level near zero when the release begins.
Envelope Pluck(float decay, float release = 0.05f) { return {0.003f, decay, 0.0f, release}; }
// With sustain at 1 the decay stage changes nothing: the level rises over the attack and stays
// full until the release.
Envelope Held(float attack, float release) { return {attack, 0.05f, 1.0f, release}; }

// ---- effects ----

Track ButtonClick() {
    // A track that doesn't wrap drops what runs past its end, so it must cover start + length +
    // release of its longest layer, here 0.03 + 0.01 s out of 0.06.
    Track t(0.06f, false);
    Play(t, Note{0, 0.03f, 1900, 1500, 0.6f, Wave::Sine, Pluck(0.03f, 0.01f)});
    Play(t, Noise{0, 0.008f, 0.25f, 6000, 3000, true, Pluck(0.008f, 0.004f), 3});
    return t;
}

Track Die() {
    Track t(0.9f, false);
    Play(t, Note{0, 0.7f, 440, 110, 0.5f, Wave::Soft, {0.01f, 0.2f, 0.6f, 0.15f}, 0.02f});
    // Starts 20 ms late and ends at 0.02 + 0.7 + 0.15 = 0.87 s, just inside the track. Both layers
    // fall about two octaves, so the interval between them holds.
    Play(t, Note{0.02f, 0.7f, 330, 82, 0.3f, Wave::Sine, {0.01f, 0.2f, 0.5f, 0.15f}});
    return t;
}

Track GetReward() {
    Track t(0.9f, false);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Play(t, Note{i * 0.09f, 0.45f, Midi(notes[i]), 0, 0.35f, Wave::Sine, Pluck(0.45f, 0.1f)});
        // A quieter, shorter copy an octave up brightens the start of each note.
        Play(t, Note{i * 0.09f, 0.2f, Midi(notes[i] + 12), 0, 0.1f, Wave::Sine, Pluck(0.2f, 0.05f)});
    }
    return t;
}

Track Nos() {
    Track t(1.0f, false);
    // The cutoff opens from 300 to 5000 Hz while the tone below rises an octave, so both layers
    // climb together.
    Play(t, Noise{0, 0.8f, 0.6f, 300, 5000, true, {0.1f, 0.3f, 0.6f, 0.15f}, 7});
    Play(t, Note{0, 0.8f, 70, 140, 0.35f, Wave::Soft, {0.05f, 0.3f, 0.5f, 0.15f}});
    return t;
}

Track ShieldBroke() {
    Track t(0.6f, false);
    // The ratios are not whole numbers (2870 / 2100 is about 1.37), so the partials don't fuse
    // into one pitch and ring like glass or metal.
    const float partials[] = {2100, 2870, 3530, 4410, 5230};
    for (int i = 0; i < 5; ++i) Play(t, Note{i * 0.012f, 0.35f, partials[i], 0, 0.18f, Wave::Sine, Pluck(0.35f)});
    Play(t, Noise{0, 0.12f, 0.5f, 8000, 2000, true, Pluck(0.12f), 11});
    return t;
}

Track SliderGrow() {
    Track t(0.55f, false);
    Play(t, Note{0, 0.45f, 400, 1200, 0.45f, Wave::Soft, {0.03f, 0.1f, 0.8f, 0.08f}});
    return t;
}

Track Upgrade() {
    Track t(0.9f, false);
    const int notes[] = {67, 71, 74, 79};
    for (int i = 0; i < 4; ++i) {
        Play(t, Note{i * 0.11f, 0.3f, Midi(notes[i]), 0, 0.3f, Wave::Square, Pluck(0.3f, 0.08f)});
    }
    // Enters at 0.44 s, one 0.11 s step after the fourth note, and so continues the run as a
    // fifth.
    Play(t, Note{0.44f, 0.35f, Midi(86), 0, 0.15f, Wave::Sine, Pluck(0.35f, 0.1f)});
    return t;
}

Track Currency() {
    Track t(0.45f, false);
    Play(t, Note{0, 0.08f, Midi(83), 0, 0.35f, Wave::Sine, Pluck(0.08f, 0.02f)});
    Play(t, Note{0.07f, 0.3f, Midi(88), 0, 0.4f, Wave::Sine, Pluck(0.3f, 0.05f)});
    Play(t, Note{0.07f, 0.15f, Midi(100), 0, 0.08f, Wave::Sine, Pluck(0.15f, 0.03f)});
    return t;
}

// A one-second loop: whole cycles of every partial, a firing pulse of 25 Hz.
Track EngineLoop(float fundamental) {
    // The track lasts exactly one second, so the fundamental has to be a whole number of Hz; at
    // 55.5 the wave would break off mid-cycle and click at the loop point.
    Track t(1.0f, true);
    for (int i = 0; i < t.size(); ++i) {
        const float s = static_cast<float>(i) / Rate;
        constexpr float Tau = 6.28318530718f;
        // Swings the level between 0.5 and 1.
        const float pulse = 0.75f + 0.25f * std::sin(Tau * 25 * s);
        float v = 0;
        // Harmonics weaken roughly with the square of their number: 1 for the first, 1 / 2.8 for
        // the second. The + h shifts each one's phase, so they don't all start from zero together.
        for (int h = 1; h <= 6; ++h) v += std::sin(Tau * fundamental * h * s + h) / (h * h * 0.6f + 0.4f);
        t.Add(i, pulse * v);
    }
    return t;
}

Track Finish() {
    Track t(1.5f, false);
    const int chord[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        Play(t, Note{i * 0.08f, 0.9f, Midi(chord[i]), 0, 0.25f, Wave::Soft, {0.01f, 0.3f, 0.6f, 0.3f}, 0.004f});
    }
    return t;
}

Track Clip() {
    Track t(0.3f, false);
    Play(t, Note{0, 0.18f, 120, 55, 0.7f, Wave::Sine, Pluck(0.18f)});
    Play(t, Noise{0, 0.04f, 0.4f, 3000, 800, false, Pluck(0.04f), 5});
    return t;
}

Track StoneDrop() {
    Track t(0.8f, false);
    Play(t, Noise{0, 0.6f, 0.8f, 900, 200, false, Pluck(0.6f, 0.1f), 13});
    // Three thuds, each lower and softer: they start at 90, 78 and 66 Hz with gains 0.5, 0.4 and
    // 0.3, and all fall to 45 Hz.
    for (int i = 0; i < 3; ++i) Play(t, Note{i * 0.13f, 0.12f, 90 - i * 12.0f, 45, 0.5f - i * 0.1f, Wave::Sine, Pluck(0.12f)});
    return t;
}

Track TearPaper() {
    Track t(0.45f, false);
    for (int i = 0; i < 12; ++i) {
        // Bursts start 28 ms apart but last 40 ms with their release, so they overlap into one
        // rough tear. Gains cycle through 0.3, 0.5 and 0.7, and a separate seed for each burst
        // keeps the same noise from repeating.
        Play(t, Noise{i * 0.028f, 0.03f, 0.3f + 0.2f * (i % 3), 7000, 3500, true, Pluck(0.03f, 0.01f),
                      static_cast<unsigned>(17 + i)});
    }
    return t;
}

Track SpeedBelt() {
    Track t(0.6f, false);
    Play(t, Note{0, 0.4f, 300, 1600, 0.35f, Wave::Bright, {0.01f, 0.1f, 0.7f, 0.1f}});
    Play(t, Noise{0, 0.4f, 0.3f, 1000, 7000, true, {0.02f, 0.1f, 0.7f, 0.1f}, 19});
    return t;
}

Track Countdown() {
    Track t(0.35f, false);
    Play(t, Note{0, 0.2f, 880, 0, 0.5f, Wave::Soft, {0.004f, 0.05f, 0.8f, 0.08f}});
    return t;
}

Track BallHit() {
    Track t(0.25f, false);
    Play(t, Note{0, 0.15f, 260, 150, 0.6f, Wave::Sine, Pluck(0.15f)});
    Play(t, Noise{0, 0.02f, 0.3f, 5000, 2000, false, Pluck(0.02f), 23});
    return t;
}

// ---- music loops: bars of four beats over a chord progression ----

struct Song {
    float bpm;
    // Repeats from the first chord when there are more bars than chords. Neither the list nor a
    // chord may be empty, as both sizes are used as divisors.
    std::vector<std::vector<int>> chords;  // one chord a bar, root first (MIDI)
    int bars;
    Wave pad;
    int bassSteps;  // bass notes a bar
    bool drums;
    // Needs bars * 8 entries to fill the loop, 64 for eight bars; further notes would wrap round
    // onto the start.
    std::vector<int> melody;  // one note an eighth over the whole loop, 0 for a rest
    Wave lead;
};

Track Music(const Song& song) {
    const float beat = 60.0f / song.bpm;
    const float bar = 4 * beat;
    // At 128 bpm a beat is 0.46875 s and a bar 1.875 s, so eight bars make a 15 s loop. Wrapping
    // carries the tails of the last bar into the first.
    Track t(song.bars * bar, true);
    for (int b = 0; b < song.bars; ++b) {
        const std::vector<int>& chord = song.chords[b % song.chords.size()];
        const float at = b * bar;
        for (int note : chord) {
            // Held for 95% of the bar, then released over 0.3 s, so the chord fades out under the
            // next one's 0.25 s attack.
            Play(t, Note{at, bar * 0.95f, Midi(note), 0, 0.09f, song.pad, Held(0.25f, 0.3f), 0.003f});
        }
        const float step = bar / song.bassSteps;
        for (int s = 0; s < song.bassSteps; ++s) {
            // The bass plays two octaves below the chord's root. With more than four steps a bar,
            // every fourth one jumps up a fifth: root 57 gives 33, 33, 33, 40.
            const int root = chord[0] - 24 + ((s % 4 == 3 && song.bassSteps > 4) ? 7 : 0);
            Play(t, Note{at + s * step, step * 0.7f, Midi(root), 0, 0.32f, Wave::Soft, {0.005f, 0.08f, 0.6f, 0.05f}});
        }
        for (int e = 0; e < 8; ++e) {  // arpeggio in eighths
            // A three-note chord runs 0, 1, 2, 0, 1, 2, 0, 1 and starts again at the root in the
            // next bar.
            const int note = chord[e % chord.size()] + 12;
            Play(t, Note{at + e * beat / 2, beat * 0.4f, Midi(note), 0, 0.08f, Wave::Sine, Pluck(beat * 0.5f, 0.05f)});
        }
        for (int e = 0; e < 8; ++e) {  // hats
            // Even eighths fall on the beat and are louder.
            Play(t, Noise{at + e * beat / 2, 0.03f, e % 2 ? 0.05f : 0.08f, 9000, 7000, true, Pluck(0.03f, 0.01f),
                          static_cast<unsigned>(100 + e)});
        }
        // Anything added below this line in the bar loop is heard only in songs with drums.
        if (!song.drums) continue;
        for (int q = 0; q < 4; ++q) {
            Play(t, Note{at + q * beat, 0.14f, 130, 45, 0.6f, Wave::Sine, Pluck(0.14f, 0.02f)});
            // Beats two and four get a snare: a noise burst over a short low tone.
            if (q % 2) {
                Play(t, Noise{at + q * beat, 0.1f, 0.3f, 4000, 2500, true, Pluck(0.1f, 0.03f), static_cast<unsigned>(200 + q)});
                Play(t, Note{at + q * beat, 0.06f, 190, 160, 0.2f, Wave::Sine, Pluck(0.06f)});
            }
        }
    }
    // Runs outside the bar loop because the melody is indexed over the whole song.
    for (std::size_t i = 0; i < song.melody.size(); ++i) {
        if (song.melody[i] == 0) continue;
        Play(t, Note{i * beat / 2, beat * 0.45f, Midi(song.melody[i]), 0, 0.13f, song.lead, {0.01f, 0.1f, 0.6f, 0.08f},
                     0.006f});
    }
    return t;
}

Track BgmNormal() {
    Song s{112, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, 8, Wave::Soft, 4, false, {}, Wave::Sine};
    s.melody = {76, 0, 74, 72, 74, 0, 76, 0, 72, 0, 69, 0, 72, 74, 76, 0, 77, 0, 76, 74, 72, 0, 69, 0,
                74, 0, 71, 72, 74, 0, 0, 0, 76, 0, 79, 0, 76, 74, 72, 0, 72, 0, 69, 72, 76, 0, 0, 0,
                77, 76, 74, 0, 72, 0, 69, 0, 71, 0, 74, 0, 79, 0, 0, 0};
    return Music(s);
}

Track BgmLevel() {
    Song s{128, {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}, 8, Wave::Soft, 8, true, {}, Wave::Square};
    s.melody = {69, 0, 72, 76, 0, 72, 74, 0, 72, 0, 69, 72, 0, 65, 67, 0, 72, 0, 76, 79, 0, 76, 74, 72,
                71, 0, 74, 0, 79, 0, 0, 0, 69, 0, 72, 76, 0, 72, 74, 0, 72, 0, 69, 72, 0, 65, 64, 0,
                67, 0, 72, 76, 0, 79, 81, 0, 79, 0, 74, 71, 0, 67, 69, 0};
    return Music(s);
}

Track BgmBoss() {
    // The last chord has a raised third, 61, and the melody plays 73 over it in bars four and
    // eight; change one and the other will clash.
    Song s{140, {{62, 65, 69}, {58, 62, 65}, {55, 58, 62}, {57, 61, 64}}, 8, Wave::Bright, 16, true, {}, Wave::Bright};
    s.melody = {74, 0, 74, 77, 0, 76, 74, 0, 70, 0, 70, 74, 0, 72, 70, 0, 67, 0, 70, 74, 0, 72, 70, 67,
                69, 0, 73, 0, 76, 0, 73, 0, 74, 0, 74, 77, 0, 76, 74, 0, 77, 0, 77, 81, 0, 79, 77, 0,
                79, 0, 77, 74, 0, 70, 67, 0, 69, 0, 73, 76, 0, 81, 0, 0};
    return Music(s);
}

struct Recipe {
    // A plain function pointer, so lambdas in the table can't capture anything.
    Track (*make)();
    // Loudest sample as a share of full scale, which sets how loud the sounds are against each
    // other.
    float peak;
};

// Built on the first call and kept. The transparent std::less<> lets Make search with a
// string_view without creating a std::string.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        {"Sound/SoundEffect/button_click", {ButtonClick, 0.6f}},
        {"Sound/SoundEffect/die", {Die, 0.7f}},
        {"Sound/SoundEffect/get_reward", {GetReward, 0.7f}},
        {"Sound/SoundEffect/nos", {Nos, 0.7f}},
        {"Sound/SoundEffect/shield_broke", {ShieldBroke, 0.7f}},
        {"Sound/SoundEffect/slider_grow", {SliderGrow, 0.5f}},
        {"Sound/SoundEffect/upgrade", {Upgrade, 0.7f}},
        {"Sound/SoundEffect/currency", {Currency, 0.6f}},
        {"Sound/SoundEffect/engine", {[] { return EngineLoop(55); }, 0.7f}},
        {"Sound/SoundEffect/bike", {[] { return EngineLoop(90); }, 0.7f}},
        {"Sound/SoundEffect/finish", {Finish, 0.7f}},
        {"Sound/SoundEffect/clip", {Clip, 0.7f}},
        {"Sound/SoundEffect/stone_drop", {StoneDrop, 0.7f}},
        {"Sound/SoundEffect/tear_paper", {TearPaper, 0.5f}},
        {"Sound/SoundEffect/speed_belt", {SpeedBelt, 0.6f}},
        {"Sound/SoundEffect/countdown", {Countdown, 0.6f}},
        {"Sound/SoundEffect/ball_hit", {BallHit, 0.6f}},
        {"Sound/Music/bgm_normal", {BgmNormal, 0.55f}},
        {"Sound/Music/bgm_level", {BgmLevel, 0.6f}},
        {"Sound/Music/bgm_boss", {BgmBoss, 0.6f}},
    };
    return recipes;
}

}  // namespace

std::vector<std::int16_t> Make(std::string_view path) {
    auto it = Recipes().find(path);
    if (it == Recipes().end()) return {};
    // Synthesises anew on each call; nothing is cached.
    return it->second.make().Finish(it->second.peak);
}

}  // namespace soundgen
