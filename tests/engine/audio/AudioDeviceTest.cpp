#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::AudioDevice;
using engine::AudioSource;

// The test programs run with ALSOFT_DRIVERS=null: a real OpenAL device that sends nowhere.
TEST_F(AudioTest, NullOutputOpensWithFilters) {
    AudioDevice::Close();
    EXPECT_TRUE(AudioDevice::IsOpen());
    EXPECT_TRUE(AudioDevice::HasFilters());
}

TEST_F(AudioTest, WithoutADeviceSoundsAreStillTrackedAndLogged) {
    auto clip = Clip("beep", 0.25f);
    auto* source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->Play();  // a buffer and a voice on the open device
    Frames(2);

    engine::Settings::Set("audio-device", "no such device");
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "no output device \"no such device\""));
    source->Play();  // handles of the closed device are left alone
    EXPECT_TRUE(source->isPlaying());
    Frames(20);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine::AudioLog::Of("beep").size(), 2u);

    engine::Settings::Reset();
    AudioDevice::Close();
    ASSERT_TRUE(AudioDevice::IsOpen());
    engine::GameObject::Create("ears")->AddComponent<engine::AudioListener>();
    source->SetSpatialBlend(1.0f);
    source->PlayOneShot(clip.get(), 0.5f);
    source->Play();  // the clip's buffer is made again on the new device
    source->transform()->SetPosition({0, 0, 10});
    Frames(2);
    EXPECT_TRUE(source->isPlaying());
}
