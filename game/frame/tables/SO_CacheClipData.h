#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "game/frame/tables/AbsDatacrateFromBrann.h"

// The clip cache: the game's sounds by clip name, loaded with the sound manager.
class SO_CacheClipData : public AbsDatacrateFromBrann {
public:
    ~SO_CacheClipData() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_CacheClipData";

    // The cached clip; else the clip at resource path `name`, added to the cache when `isCache` (none when
    // there is no such resource).
    engine::AudioClip* audiodata(const std::string& name, bool isCache);
    // The cached clip, none when not cached.
    engine::AudioClip* operator[](std::string_view key) const;
    // Music picked by kind is not part of this game: does nothing.
    void GetRandomBGM(int belongType, const std::function<void()>& finishCallBack, const std::string& banName);

    std::map<std::string, engine::Ref<engine::AudioClip>, std::less<>> CommonClip;
};
