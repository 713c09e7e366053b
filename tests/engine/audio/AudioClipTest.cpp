/*
 * Checks how WAV bytes become clips of 16-bit samples and how clips are found by resource path.
 * The first tests build files in memory with the wav helpers and pass them straight to
 * FromWavBytes, covering sample formats, extra chunks, faults and cut-off data. The last two write
 * real files and point the content settings at them before loading, since the lookup goes through
 * those folders.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "AudioFixture.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "support/ScratchFolder.h"

using engine::AudioClip;
using engine::ContentError;

using namespace wav;

TEST(AudioClipWav, SampleFormatsBecomeSixteenBit) {
    // Fmt supplies the first 16 bytes. The extension adds its own size (22), the valid bits, a
    // channel mask and the sub-format, whose first two bytes carry the real code; zeros fill it up
    // to 40 bytes.
    Bytes extensible = Fmt(0xFFFE, 1, 8000, 16);
    Put16(extensible, 22);
    Put16(extensible, 16);
    Put32(extensible, 4);
    Put16(extensible, 1);  // sub-format: PCM
    extensible.resize(40, 0);
    Bytes floats;
    for (float v : {0.5f, -1.0f, 2.0f}) {
        std::uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        floats.insert(floats.end(), raw, raw + 4);
    }
    struct Case {
        const char* what;
        Bytes fmt;
        Bytes data;
        int channels;
        std::vector<std::int16_t> expected;
    };
    // 8-bit samples are unsigned around 128, so 255 becomes 127 * 256 and 0 becomes -32768. The
    // 24-bit bytes 99 34 12 are the number 0x123499, which loses its lowest byte. Floats scale by
    // 32767: 0.5 rounds to 16384, and 2.0 is held at 1.0 first.
    const std::vector<Case> cases = {
        {"8-bit", Fmt(1, 1, 8000, 8), {128, 255, 0}, 1, {0, 127 << 8, -32768}},
        {"16-bit stereo", Fmt(1, 2, 8000, 16), {0x34, 0x12, 0xFF, 0xFF}, 2, {0x1234, -1}},
        {"24-bit keeps the top bytes", Fmt(1, 1, 8000, 24), {0x99, 0x34, 0x12}, 1, {0x1234}},
        {"float, clamped", Fmt(3, 1, 8000, 32), floats, 1, {16384, -32767, 32767}},
        {"extensible PCM", extensible, {0x02, 0x01}, 1, {0x0102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::FromWavBytes(Riff({{"fmt ", c.fmt}, {"data", c.data}}), "test.wav");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 8000);
        EXPECT_EQ(clip->data(), c.expected);
    }
}

TEST(AudioClipWav, OtherChunksAndOddPaddingAreSkipped) {
    Bytes data(16000, 0);  // one second of 16-bit mono at 8 kHz
    // The LIST body has 3 bytes, so a padding byte follows it. A reader that skipped only the
    // stated size would look for the next tag one byte early and miss the format chunk.
    auto clip = AudioClip::FromWavBytes(
        Riff({{"LIST", {'a', 'b', 'c'}}, {"fmt ", Fmt(1, 1, 8000, 16)}, {"fact", {1, 2, 3, 4}}, {"data", data}}),
        "padded.wav");
    EXPECT_EQ(clip->samples(), 8000);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
}

TEST(AudioClipWav, BrokenFilesNameTheFileAndTheFault) {
    Bytes cutShort = Riff({{"fmt ", Fmt(1, 1, 8000, 16)}});
    // A LIST chunk that claims 100 bytes and has two. Unlike a data chunk cut short, this is an
    // error.
    cutShort.insert(cutShort.end(), {'L', 'I', 'S', 'T', 100, 0, 0, 0, 1, 2});
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {{'n', 'o', 'p', 'e'}, "not a RIFF/WAVE file"},
        {Riff({{"data", {0, 0}}}), "no format chunk"},
        {Riff({{"fmt ", Fmt(1, 1, 8000, 16)}}), "no data chunk"},
        {Riff({{"fmt ", Fmt(2, 1, 8000, 4)}, {"data", {0, 0}}}), "neither PCM nor float"},
        {Riff({{"fmt ", Fmt(1, 3, 8000, 16)}, {"data", {0, 0}}}), "3 channels"},
        {Riff({{"fmt ", Fmt(1, 1, 8000, 12)}, {"data", {0, 0}}}), "12 bits"},
        {cutShort, "runs past the end"},
    };
    for (const auto& [bytes, problem] : cases) {
        SCOPED_TRACE(problem);
        try {
            AudioClip::FromWavBytes(bytes, "Sound/bad.wav");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "Sound/bad.wav");
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClipWav, DataCutShortKeepsWhatIsThere) {
    Bytes file = Riff({{"fmt ", Fmt(1, 1, 8000, 16)}});
    // The chunk claims 16 bytes but five follow: two whole samples, 1 and 2, and half of a third,
    // which is dropped.
    file.insert(file.end(), {'d', 'a', 't', 'a', 0x10, 0, 0, 0, 1, 0, 2, 0, 3});
    auto clip = AudioClip::FromWavBytes(file, "short.wav");
    EXPECT_EQ(clip->data(), (std::vector<std::int16_t>{1, 2}));
}

TEST_F(AudioTest, ResourcesLoadWavClipsByPath) {
    const auto root = ScratchFolder("audio");
    // The resource path used below leaves out the Resources folder and the extension. 4000 bytes
    // are 2000 samples, a quarter of a second at 8 kHz.
    WriteFile(root / "Resources/Sound/SoundEffect/beep.wav", Riff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Bytes(4000, 0)}}));
    engine::Settings::Set("content-dir", root.string());

    auto clip = engine::Resources::Load<AudioClip>("Sound/SoundEffect/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "beep");
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    // The same object comes back while clip still holds it.
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sound/SoundEffect/beep").get(), clip.get());
    EXPECT_FALSE(engine::Resources::Load<AudioClip>("Sound/SoundEffect/none"));
    std::filesystem::remove_all(root);
}

TEST_F(AudioTest, ClipsTheBuildGeneratesAreFoundAfterTheContentRoot) {
    const auto root = dataDir / "roots";
    // The two lengths tell the roots apart: both.wav exists in each, 0.25 s in the generated one
    // and 0.5 s in the content one.
    const Bytes quarter = Riff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Bytes(4000, 0)}});
    const Bytes half = Riff({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Bytes(8000, 0)}});
    WriteFile(root / "generated/Resources/Sound/only_generated.wav", quarter);
    WriteFile(root / "generated/Resources/Sound/both.wav", quarter);
    WriteFile(root / "content/Resources/Sound/both.wav", half);
    engine::Settings::Set("content-dir", (root / "content").string());
    engine::Settings::Set("generated-content-dir", (root / "generated").string());

    auto generated = engine::Resources::Load<AudioClip>("Sound/only_generated");
    ASSERT_TRUE(generated);
    EXPECT_FLOAT_EQ(generated->length(), 0.25f);
    auto both = engine::Resources::Load<AudioClip>("Sound/both");
    ASSERT_TRUE(both);
    EXPECT_FLOAT_EQ(both->length(), 0.5f);  // the content root's
}
