/*
 * Checks audio sources through their state and through the play log, which records each start with
 * its volume, position, group and filters. Playback time moves with the frames, 1/60 s each, so
 * the tests step frames and compare positions without waiting for real sound. Most tests make a
 * source with NewSource, give it a clip and play it. The last ones cover the filter gain formulas
 * and sources built from a JSON template.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/ScratchFolder.h"

using engine::AudioLog;
using engine::AudioSource;
using engine::GameObject;

namespace {

// Play on awake is turned off so that a sound starts only when the test asks for it.
AudioSource* NewSource(const char* name = "speaker") {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

}  // namespace

TEST_F(AudioTest, PlayRunsForTheClipLengthInFrameTime) {
    auto clip = Clip("hum", 0.25f);
    AudioSource* source = NewSource();
    source->SetClip(clip.get());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(14);  // 0.233 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 14.0f / 60.0f, 1e-4f);
    // 16 frames in all are 0.267 s, past the clip's 0.25 s. The source stops by itself and its
    // position returns to 0.
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    ASSERT_EQ(AudioLog::Of("hum").size(), 1u);
    EXPECT_EQ(AudioLog::Of("hum")[0].source, "speaker");
}

TEST_F(AudioTest, LoopPitchPauseAndPlayPosition) {
    auto clip = Clip("loop", 0.25f);
    AudioSource* source = NewSource();
    source->SetClip(clip.get());
    source->SetLoop(true);
    source->SetPitch(2.0f);
    source->Play();
    Frames(9);  // 0.15 s at double speed: 0.3 s of clip, wrapped once
    EXPECT_TRUE(source->isPlaying());
    // 0.3 s of a 0.25 s clip leaves 0.05 s after the wrap.
    EXPECT_NEAR(source->time(), 0.05f, 1e-4f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Frames(30);
    // 30 frames would have moved the position by a full second of clip, so an unchanged value
    // shows that the pause holds it.
    EXPECT_NEAR(source->time(), 0.05f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());

    source->Play();  // while playing: from the beginning
    EXPECT_EQ(source->time(), 0.0f);
    source->SetTime(0.1f);
    source->Play();  // unless a position was set since
    EXPECT_FLOAT_EQ(source->time(), 0.1f);

    source->Stop();
    source->SetTime(0.2f);
    source->Play();  // when stopped: from the position set
    EXPECT_FLOAT_EQ(source->time(), 0.2f);
}

TEST_F(AudioTest, ANewClipStopsTheOldOne) {
    auto a = Clip("a", 1.0f);
    auto b = Clip("b", 1.0f);
    AudioSource* source = NewSource();
    source->SetClip(a.get());
    source->Play();
    Frames(3);
    // Changing the clip stops playback and rewinds, even though the old clip had most of its
    // second left.
    source->SetClip(b.get());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->SetClip(a.get());
    source->Play();
    // The test owns the clip and the source only refers to it. The source must notice the loss by
    // the next frame and stop instead of reading a clip that is gone.
    a.reset();  // the clip goes away while playing
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, SettersKeepTheirLimits) {
    AudioSource* source = NewSource();
    // Values out of range are moved to the nearest limit, not refused: volume stays within 0 to 1,
    // spatial blend goes no higher than 1 and the doppler level no higher than 5.
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-2.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->SetSpatialBlend(3.0f);
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    source->SetDopplerLevel(9.0f);
    EXPECT_EQ(source->dopplerLevel(), 5.0f);
    source->SetTime(3.0f);  // no clip: nowhere to go
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, OneShotsPlayAlongsideTheOwnClip) {
    auto own = Clip("music", 2.0f);
    auto shot = Clip("click", 0.1f);
    AudioSource* source = NewSource("effects");
    source->SetVolume(0.5f);
    source->SetClip(own.get());
    source->PlayOneShot(shot.get(), 0.6f);
    // A null clip is ignored and leaves no record; the count of all entries at the end of the test
    // would show one.
    source->PlayOneShot(nullptr, 1.0f);
    // Only the source's own clip counts for isPlaying; a one-shot neither starts nor replaces it.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), own.get());
    const auto records = AudioLog::Of("click");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].oneShot);
    // The shot's scale multiplies the source's volume: 0.5 * 0.6 = 0.3.
    EXPECT_FLOAT_EQ(records[0].volume, 0.3f);
    EXPECT_EQ(records[0].source, "effects");
    EXPECT_EQ(AudioLog::Entries().size(), 1u);
}

TEST_F(AudioTest, PlayClipAtPointLeavesWhenTheClipEnds) {
    auto clip = Clip("boom", 0.25f);
    AudioSource::PlayClipAtPoint(clip.get(), {3, 4, 5}, 0.8f);
    const auto records = AudioLog::Of("boom");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].source, "One shot audio");
    EXPECT_FLOAT_EQ(records[0].volume, 0.8f);
    EXPECT_EQ(records[0].spatialBlend, 1.0f);
    EXPECT_EQ(records[0].position, engine::Vector3(3, 4, 5));
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
    // 16 frames are 0.267 s, just past the clip's 0.25 s, and the temporary object must have gone
    // with it.
    Frames(16);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingStops) {
    auto clip = Clip("engine", 1.0f);
    // The source is made without NewSource, so play on awake keeps its default, which is on. The
    // object is switched off before the component is added, so nothing starts before the clip is
    // set.
    GameObject* object = GameObject::Create("car");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->Play();  // inactive object: refused with a warning
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "disabled audio source on \"car\""));
    EXPECT_TRUE(AudioLog::Entries().empty());

    object->SetActive(true);  // play on awake
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetPlayOnAwake(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
    // One record, from the activation: the refused Play and the second enabling added none.
    EXPECT_EQ(AudioLog::Of("engine").size(), 1u);
}

TEST_F(AudioTest, RecordsCarryMixerGroupAndFilters) {
    engine::AudioMixer mixer;
    auto* master = mixer.AddGroup("Master", nullptr);
    // The inner call runs first and makes SoundEffect under Master, so Engine can be hung below
    // it.
    auto* engineGroup = mixer.AddGroup("Engine", mixer.AddGroup("SoundEffect", master));
    auto clip = Clip("rev", 1.0f);
    AudioSource* source = NewSource();
    source->SetOutputAudioMixerGroup(engineGroup);
    source->gameObject()->AddComponent<engine::AudioLowPassFilter>()->cutoffFrequency = 800.0f;
    source->SetClip(clip.get());
    source->Play();
    // With at, an empty log throws and fails the test instead of reading past the end.
    const auto record = AudioLog::Of("rev").at(0);
    EXPECT_EQ(record.group, "Master/SoundEffect/Engine");
    EXPECT_EQ(record.lowPassCutoff, 800.0f);
    // 0 stands for a filter the object does not have.
    EXPECT_EQ(record.highPassCutoff, 0.0f);
    Frames(2);  // the device update with a filter attached
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioFilters, GainsFollowTheCutoff) {
    using engine::AudioHighPassFilter;
    using engine::AudioLowPassFilter;
    // At a cutoff of 5000 Hz the gain is 1/sqrt(2), the usual half-power point, so 5000 Hz is the
    // frequency this gain is taken at. For the high-pass filter below that frequency is 250 Hz.
    EXPECT_NEAR(AudioLowPassFilter::HighGain(5000.0f), 0.7071f, 1e-3f);
    EXPECT_LT(AudioLowPassFilter::HighGain(500.0f), AudioLowPassFilter::HighGain(5000.0f));
    EXPECT_GT(AudioLowPassFilter::HighGain(22000.0f), 0.97f);
    EXPECT_NEAR(AudioHighPassFilter::LowGain(250.0f), 0.7071f, 1e-3f);
    // A cutoff 20 times above 250 Hz lets about 1/20 through, which fits the bound of 0.06.
    EXPECT_LT(AudioHighPassFilter::LowGain(5000.0f), 0.06f);
    EXPECT_GT(AudioHighPassFilter::LowGain(10.0f), 0.99f);
}

TEST_F(AudioTest, SourcesComeFromTemplatesThroughTheirSetters) {
    const auto root = ScratchFolder("audio");
    // 8000 bytes are 4000 samples, half a second.
    WriteFile(root / "Resources/beep.wav", wav::Riff({{"fmt ", wav::Fmt(1, 1, 8000, 16)}, {"data", wav::Bytes(8000, 0)}}));
    std::ofstream(root / "Resources/Speaker.json") << R"({"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"clip": {"asset": "beep"}, "volume": 3, "loop": true, "spatialBlend": 1,
                                           "minDistance": 5, "maxDistance": 50}},
        {"type": "AudioLowPassFilter", "fields": {"cutoffFrequency": 900}}]})";
    engine::Settings::Set("content-dir", root.string());

    engine::Ref<GameObject> speaker = engine::Resources::Load<GameObject>("Speaker");
    ASSERT_TRUE(speaker);
    GameObject* copy = engine::Object::Instantiate(*speaker);
    auto* source = copy->GetComponent<AudioSource>();
    // The template asks for a volume of 3. Reading back 1 shows that the value went through the
    // setter, with its limit, and not straight into a field.
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(source->maxDistance(), 50.0f);
    EXPECT_TRUE(source->isPlaying());  // play on awake, once in the scene
    const auto record = AudioLog::Of("beep").at(0);
    EXPECT_TRUE(record.loop);
    EXPECT_EQ(record.spatialBlend, 1.0f);
    // The filter comes after the source in the template, yet the first record already has its
    // cutoff. The components must therefore all be in place before play on awake starts the sound.
    EXPECT_EQ(record.lowPassCutoff, 900.0f);
    std::filesystem::remove_all(root);
}
