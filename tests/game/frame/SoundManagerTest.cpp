/*
 * Checks the sound manager from its stored start volumes through effects, music, listener
 * placement and the pool of follower sources. Calls go to the manager or arrive as events; what
 * was played is read from AudioLog, stored volumes from EncryptedPrefs, and timing is driven by
 * running frames at sixty to the second. Followers pass through two containers that the tests
 * inspect directly: the list of registered sources, which state changes walk, and the stack of
 * returned sources, from which new requests are served first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FrameFixture.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/sound/SoundManager.h"
#include "game/frame/sound/MyKvcSoundEffectAudioSourceAutoFollowVolume.h"

using engine::AudioLog;
using engine::EncryptedPrefs;
using State = KvcAudioSourceTurnUpOrDownState;

namespace {

// Gives each test a start with no loaded resources and offers two helpers: one reaches the manager
// through its singleton, the other records the float payloads of an event. The recording vector is
// static, so it outlives the listener that writes to it. There is one vector per event type, so
// listening to a second event of the same type empties the first one's results; check those before
// calling Listen again.
class SoundManagerTest : public FrameTest {
protected:
    // A runtime reset frees loaded clips but keeps loaded tables, whose clip references would then read empty.
    void SetUp() override {
        FrameTest::SetUp();
        engine::Resources::UnloadAll();
    }

    static SoundManager* Sound() { return SoundManager::Instance(); }

    // Payloads of an event raised from now on.
    template <class E>
    static std::vector<float>& Listen(E& event) {
        static std::vector<float> seen;
        seen.clear();
        EventCenter::AddListener(event, EventHandler(&seen, [](const std::any&, const KTEventArgs& args) {
                                     seen.push_back(args.Get<float>());
                                 }));
        return seen;
    }
};

}  // namespace

TEST_F(SoundManagerTest, StartVolumesComeFromTheStore) {
    struct Case {
        float storedMusic, storedEffects, music, effects;
    };
    // A stored value of -1 means nothing is stored, and both volumes then start at 1. The music
    // figures fit a factor of 2.5 capped at 1: 0.2 becomes 0.5, 0.4 becomes 1, and 0.625 would be
    // 1.5625 but stays at 1. Effects volumes come back as stored.
    const Case cases[] = {{-1, -1, 1, 1},     {0, 0, 0, 0},       {0.2f, 0.3f, 0.5f, 0.3f},
                          {0.4f, 1, 1, 1},    {0.625f, 1, 1, 1},  {1, 0.8f, 1, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedMusic);
        // The manager reads the store when it starts, so each case drops the old manager first and
        // fills the store before the first call to Sound() below.
        engine::Runtime::Reset();
        engine::Resources::UnloadAll();
        EncryptedPrefs::DeleteAll();
        if (c.storedMusic >= 0) EncryptedPrefs::SetFloat(SoundManager::MusicVolumeKey, c.storedMusic);
        if (c.storedEffects >= 0) EncryptedPrefs::SetFloat(SoundManager::SoundEffectVolumeKey, c.storedEffects);
        EXPECT_FLOAT_EQ(Sound()->MusicVolume(), c.music);
        EXPECT_FLOAT_EQ(Sound()->SoundEffectVolume(), c.effects);
        // Both are stored again at start, the music at its limited value.
        EXPECT_FLOAT_EQ(EncryptedPrefs::GetFloat(SoundManager::MusicVolumeKey, -1), c.music);
        EXPECT_FLOAT_EQ(EncryptedPrefs::GetFloat(SoundManager::SoundEffectVolumeKey, -1), c.effects);
    }
}

TEST_F(SoundManagerTest, VolumeSettersRaiseAndStore) {
    SoundManager* sound = Sound();
    auto& music = Listen(EventCode::Sound_MusicVolumeChange);
    sound->SetMusicVolume(1.5f);
    EXPECT_EQ(music, std::vector<float>{1.0f});
    EXPECT_FLOAT_EQ(EncryptedPrefs::GetFloat(SoundManager::MusicVolumeKey, -1), 1.0f);

    auto& effects = Listen(EventCode::Sound_EffectVolumeChange);
    sound->SetSoundEffectVolume(1.5f);  // the source is limited; the event and the store are not
    EXPECT_FLOAT_EQ(sound->SoundEffectVolume(), 1.0f);
    EXPECT_EQ(effects, std::vector<float>{1.5f});
    EXPECT_FLOAT_EQ(EncryptedPrefs::GetFloat(SoundManager::SoundEffectVolumeKey, -1), 1.5f);
}

TEST_F(SoundManagerTest, EffectsPlayByNameOnTheEffectSource) {
    SoundManager* sound = Sound();
    // With the effects volume at 0.5, the logged volume below is 0.5 × 0.5 = 0.25.
    sound->SetSoundEffectVolume(0.5f);
    sound->PlaySoundEffect(SoundManager::SOUND_EFFECT_NOS, 0.1f);
    auto played = AudioLog::Of("nos");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].source, "EffectSource");
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_FLOAT_EQ(played[0].volume, 0.25f);  // a scale of the source's volume on the source's volume

    sound->PlaySoundEffect("SoundEffect/nos");  // a path: nothing, though such a resource exists
    sound->PlaySoundEffect("no_such_effect");
    EXPECT_EQ(AudioLog::Entries().size(), 1u);

    // The play event accepts a clip name or a clip. An int payload or no payload at all plays
    // nothing, so four events add two entries to the one already logged.
    EventCenter::SendEvent(this, EventCode::Sound_PlayEffect, std::string("button_click"));
    EventCenter::SendEvent(this, EventCode::Sound_PlayEffect, sound->clipData->audiodata("currency", false));
    const KTEventArgs number(std::any(5));
    EventCenter::SendEvent(this, EventCode::Sound_PlayEffect, &number);
    EventCenter::SendEvent(this, EventCode::Sound_PlayEffect);
    EXPECT_EQ(AudioLog::Of("button_click").size(), 1u);
    EXPECT_EQ(AudioLog::Of("currency").size(), 1u);
    EXPECT_EQ(AudioLog::Entries().size(), 3u);
}

TEST_F(SoundManagerTest, EveryClipTheGameNamesIsInTheCache) {
    SoundManager* sound = Sound();
    for (const char* name : {"button_click", "die", "get_reward", "nos", "shield_broke", "slider_grow", "upgrade",
                             "currency", "bgm_normal", "bgm_level", "bgm_boss", "engine", "finish", "clip", "bike",
                             "stone_drop", "tear_paper", "speed_belt", "countdown", "ball_hit"}) {
        SCOPED_TRACE(name);
        engine::AudioClip* clip = (*sound->clipData)[name];
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.03f);
        int peak = 0;
        // Samples are signed, so the loudest one may be negative; widening to int first keeps the
        // absolute value of -32768 in range.
        for (std::int16_t sample : clip->data()) peak = std::max(peak, std::abs(int(sample)));
        EXPECT_GT(peak, 8000);  // heard, not silence
    }
}

TEST_F(SoundManagerTest, AudioSwitchRestartsOnlyWhenAsked) {
    SoundManager* sound = Sound();
    sound->AudioSwitch(SoundManager::MUSIC_BGM_NORMAL, false);
    EXPECT_TRUE(sound->CheckNowPlay());
    EXPECT_TRUE(sound->_audioSource->loop());
    // Thirty frames are half a second, enough to move the position well past zero, so that a
    // restart can be told from a continuation.
    Frames(30);
    const float position = sound->_audioSource->time();
    EXPECT_GT(position, 0.4f);
    // Asking for the clip that is already playing, without a restart, leaves its position alone.
    // With the flag set, the same clip goes back to 0 and is logged a second time.
    sound->AudioSwitch(SoundManager::MUSIC_BGM_NORMAL, false);
    EXPECT_FLOAT_EQ(sound->_audioSource->time(), position);
    sound->AudioSwitch(SoundManager::MUSIC_BGM_NORMAL, true);
    EXPECT_EQ(sound->_audioSource->time(), 0.0f);
    EXPECT_EQ(AudioLog::Of("bgm_normal").size(), 2u);

    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Info, "[SoundManager] music"));
    engine::Settings::Set("headless", "true");  // nobody hears it: the log tells
    sound->AudioSwitch(SoundManager::MUSIC_BGM_LEVEL, false);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "[SoundManager] music: bgm_level"));
    EXPECT_EQ(sound->_audioSource->clip()->name, "bgm_level");
    sound->CloseAudio();
    EXPECT_EQ(sound->_audioSource->clip(), nullptr);
    EXPECT_FALSE(sound->CheckNowPlay());
}

TEST_F(SoundManagerTest, TimedMusicCalls) {
    SoundManager* sound = Sound();
    engine::AudioClip* finish = sound->clipData->audiodata(SoundManager::PASS_LEVEL, false);
    int called = 0;
    sound->AudioPlayer(SoundManager::PASS_LEVEL, [&] { ++called; }, 0.5f);
    // The callback is due after the clip's length plus the extra 0.5 seconds. Stopping two frames
    // short and then running four more brackets that moment and shows that it fires once.
    Frames(static_cast<int>((finish->length() + 0.5f) * 60) - 2);
    EXPECT_EQ(called, 0);
    Frames(4);
    EXPECT_EQ(called, 1);

    // The start time is given in milliseconds: 250 puts the source at 0.25 seconds.
    sound->AudioClipBenginTime(finish, 250, false);
    EXPECT_FLOAT_EQ(sound->_audioSource->time(), 0.25f);

    // The clip started above would make CheckNowPlay true during the wait, so it is stopped first.
    // After 50 frames, about 0.83 seconds, the delayed music is still silent; after 70, about 1.17
    // seconds, it plays.
    sound->AudioStop();
    sound->AudioDelayPlay(SoundManager::MUSIC_BGM_BOSS, 1.0f);
    Frames(50);
    EXPECT_FALSE(sound->CheckNowPlay());
    Frames(20);
    EXPECT_TRUE(sound->CheckNowPlay());

    sound->AudioPlayer(SoundManager::PASS_LEVEL, [&] { ++called; });
    sound->CloseAudio();  // the waiting routine goes with it
    Frames(120);
    EXPECT_EQ(called, 1);
}

TEST_F(SoundManagerTest, ListenerPlacement) {
    SoundManager* sound = Sound();
    engine::GameObject* car = engine::GameObject::Create("car");
    car->transform()->SetPosition({10, 0, 5});
    sound->SetParent(car->transform());
    // SetParent also moves the manager onto its new parent. Switching car listening off shifts it
    // to a fixed local offset, and switching it on returns it to the parent's origin.
    EXPECT_EQ(sound->transform()->position(), engine::Vector3(10, 0, 5));
    sound->SetListenCar(false);
    EXPECT_EQ(sound->transform()->localPosition(), sound->UnListenCarPos);
    sound->SetListenCar(true);
    EXPECT_EQ(sound->transform()->localPosition(), engine::Vector3::zero());
    sound->SetParent(nullptr);
    EXPECT_EQ(sound->transform()->parent(), nullptr);
}

TEST_F(SoundManagerTest, VehicleSourcesSitUnderTheVehicle) {
    SoundManager* sound = Sound();
    engine::GameObject* car = engine::GameObject::Create("car");
    car->transform()->SetPosition({1, 2, 3});
    engine::AudioClip* hum = sound->clipData->audiodata(SoundManager::ENGINE, false);

    auto* spatial = sound->NewAudioSource(nullptr, car, {0, 0, 1.5f}, "Engine Sound High AudioSource", 5, 50, 0.4f,
                                          hum, true, true, false);
    auto* flat = sound->NewAudioSource(nullptr, car, {}, "flat", 0, 0, 1, hum, false, false, false);
    // Both sources hang under one shared holder that is created below the car on demand, which is
    // why the child count is 2 and not one holder for each source.
    engine::Transform* holder = car->transform()->Find("All Audio Sources");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->childCount(), 2);
    EXPECT_EQ(spatial->transform()->parent(), holder);
    EXPECT_EQ(spatial->transform()->position(), engine::Vector3(1, 2, 3));

    engine::AudioSource* s = spatial->audioSource.get();
    EXPECT_EQ(s->spatialBlend(), 1.0f);
    EXPECT_EQ(s->minDistance(), 5.0f);
    EXPECT_EQ(s->dopplerLevel(), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop());
    // The call with both distances at 0 gives a flat source with no spatial blend, while distances
    // of 5 and 50 gave a fully spatial one.
    EXPECT_EQ(flat->audioSource->spatialBlend(), 0.0f);
    EXPECT_FALSE(flat->audioSource->isPlaying());
    EXPECT_FALSE(flat->audioSource->playOnAwake());
    EXPECT_EQ(sound->kvcSoundEffectAudioSourceAutoFollowList.size(), 2u);
}

TEST_F(SoundManagerTest, PoolReusesAndReleasesSources) {
    SoundManager* sound = Sound();
    engine::GameObject* car = engine::GameObject::Create("car");
    engine::AudioClip* click = sound->clipData->audiodata(SoundManager::SOUND_EFFECT_BUTTON_CLICK, false);

    // This call and the next one pass true as the last argument, and both sources find their way
    // back to the pool: one when its clip has run out, the other immediately because it has no
    // clip to wait for.
    auto* once = sound->NewAudioSource(nullptr, car, {}, "", 1, 10, 1, click, false, true, true);
    EXPECT_TRUE(sound->_audioSourceStack.empty());
    Frames(static_cast<int>(click->length() * 60) + 2);
    ASSERT_EQ(sound->_audioSourceStack.size(), 1u);  // back after the clip's length
    // Taking the source out again leaves the pool empty, so the next call has to create a second
    // follower.
    EXPECT_EQ(sound->GetOrCreateAudioSource(), once);
    auto* noClip = sound->NewAudioSource(nullptr, car, {}, "", 1, 10, 1, nullptr, false, false, true);
    EXPECT_EQ(sound->_audioSourceStack.back().get(), noClip);  // back at once

    // Clearing the stack drops references only. The two followers made so far live on and are part
    // of the count at the end.
    sound->_audioSourceStack.clear();
    std::vector<engine::Ref<SoundManager::Follower>> made;
    for (int i = 0; i < 50; ++i) made.emplace_back(sound->GetOrCreateAudioSource());
    for (const auto& f : made) sound->RecoverSFX(f.get());
    // The pool is trimmed when a source is requested, not when one is returned. Of the 50
    // returned, the last two are destroyed, number 47 is on top and handed out, and 47 remain.
    SoundManager::Follower* handed = sound->GetOrCreateAudioSource();
    EXPECT_EQ(handed, made[47].get());  // cut to 48, then the top one
    EXPECT_EQ(sound->_audioSourceStack.size(), 47u);
    // Destruction completes with the next frame; until then the references to the two cut sources
    // would still be set.
    Frames(1);
    EXPECT_FALSE(made[48]);
    EXPECT_FALSE(made[49]);
    // 48 survivors of the 50 plus the two followers made earlier.
    EXPECT_EQ(engine::Object::FindObjectsOfType<SoundManager::Follower>().size(), 50u);
}

TEST_F(SoundManagerTest, TurnDownSkipsAndDropsDestroyedSources) {
    SoundManager* sound = Sound();
    std::vector<SoundManager::Follower*> followers;
    for (int i = 0; i < 4; ++i) {
        followers.push_back(sound->GetOrCreateAudioSource());
        followers.back()->ForceChangeVolume(0.9f);
    }
    // The destroyed pair are neighbours in the list, so a removal loop that moved on after each
    // erase would miss the second.
    engine::Object::Destroy(followers[1]->gameObject());
    engine::Object::Destroy(followers[2]->gameObject());
    Frames(1);
    sound->SetAllKvcAudioSourceTurnUpOrDownState(State::TurnDown);
    EXPECT_EQ(sound->kvcSoundEffectAudioSourceAutoFollowList.size(), 2u);
    // Turning down leaves a third of the volume: 0.9 becomes 0.3.
    EXPECT_FLOAT_EQ(followers[0]->volume(), 0.3f);
    EXPECT_FLOAT_EQ(followers[3]->volume(), 0.3f);
    EXPECT_EQ(sound->GetOrCreateAudioSource()->state, State::TurnDown);  // a new one takes the current state
}

TEST_F(SoundManagerTest, ClearAllDestroysTheRegisteredAndKeepsThePoolReversed) {
    SoundManager* sound = Sound();
    auto* a = sound->GetOrCreateAudioSource();
    auto* b = sound->GetOrCreateAudioSource();
    auto* c = sound->GetOrCreateAudioSource();
    auto* d = sound->GetOrCreateAudioSource();
    auto& registered = sound->kvcSoundEffectAudioSourceAutoFollowList;
    // The list now holds a and b. ClearAll destroys what is registered, so c and d survive it
    // while a, registered and pooled at once, does not.
    registered.resize(2);  // c and d: pooled but no longer registered
    const engine::Ref<SoundManager::Follower> registeredOne(b);
    sound->RecoverSFX(a);
    sound->RecoverSFX(c);
    sound->RecoverSFX(d);
    // The stack was a, c, d from the bottom up and comes out as d, c, a. That puts a on top, so
    // the next request has to pass over it to reach c.
    sound->ClearAll();
    EXPECT_TRUE(sound->kvcSoundEffectAudioSourceAutoFollowList.empty());
    ASSERT_EQ(sound->_audioSourceStack.size(), 3u);  // a is on its way out, not gone yet
    EXPECT_EQ(sound->_audioSourceStack[0].get(), d);
    EXPECT_EQ(sound->_audioSourceStack[2].get(), a);
    EXPECT_EQ(sound->GetOrCreateAudioSource(), c);  // a, being destroyed, is not handed out
    Frames(1);
    EXPECT_FALSE(registeredOne);
}

TEST_F(SoundManagerTest, FollowerVolumeFollowsEffectsRatioAndState) {
    SoundManager* sound = Sound();
    sound->SetSoundEffectVolume(0.5f);
    SoundManager::Follower* f = sound->GetOrCreateAudioSource();
    // The three factors multiply: 0.6 × effects volume 0.5 × ratio 2 = 0.6.
    f->SetRatio(2.0f)->SetVolume(0.6f);
    EXPECT_FLOAT_EQ(f->volume(), 0.6f);

    f->OnStateChange(State::None);  // already applied: nothing
    EXPECT_FLOAT_EQ(f->volume(), 0.6f);
    f->OnStateChange(State::TurnDown);
    EXPECT_FLOAT_EQ(f->volume(), 0.2f);
    // A volume set while turned down is divided by three as well, so it cannot lift the source out
    // of the lowered state.
    f->SetVolume(0.6f);
    EXPECT_FLOAT_EQ(f->volume(), 0.2f);
    f->OnStateChange(State::None);
    EXPECT_FLOAT_EQ(f->volume(), 0.6f);

    f->SetAudioEnable(false);
    // While disabled, the volume stays at 0 whatever is set.
    f->SetVolume(0.6f);
    EXPECT_EQ(f->volume(), 0.0f);
    EXPECT_FALSE(f->audioSource->enabled());
    f->SetAudioEnable(true);
    // 150 frames are 2.5 seconds of a fade that takes 5. The volume is set again before each check
    // because the fade shows in what SetVolume computes. The bounds are wide, as the exact curve
    // is not the point here.
    Frames(150);  // halfway through the fade
    f->SetVolume(1.0f);
    EXPECT_GT(f->volume(), 0.1f);
    EXPECT_LT(f->volume(), 0.45f);
    Frames(160);
    f->SetVolume(1.0f);
    // The full volume is now 1.0 × 0.5, so the ratio of 2 set earlier no longer counts once the
    // source has been disabled and faded back in.
    EXPECT_FLOAT_EQ(f->volume(), 0.5f);
}
