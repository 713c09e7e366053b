/*
 * Looks clips up in CommonClip and falls back to a resource load, which the map retains only on
 * request.
 */
#include "game/frame/tables/SO_CacheClipData.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"

SO_CacheClipData::~SO_CacheClipData() = default;

engine::AudioClip* SO_CacheClipData::audiodata(const std::string& name, bool isCache) {
    // A hit returns here whatever isCache says; an entry holding an empty Ref counts as a miss.
    if (engine::AudioClip* cached = (*this)[name]) return cached;
    engine::Ref<engine::AudioClip> loaded = engine::Resources::Load<engine::AudioClip>(name);
    // A failed load is not stored, so the next call tries again.
    if (loaded && isCache) CommonClip[name] = loaded;
    return loaded.get();
}

engine::AudioClip* SO_CacheClipData::operator[](std::string_view key) const {
    auto it = CommonClip.find(key);
    return it == CommonClip.end() ? nullptr : it->second.get();
}

void SO_CacheClipData::GetRandomBGM(int, const std::function<void()>&, const std::string&) {}
