#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton/SkeletonData.h"
#include "engine/core/Callbacks.h"

namespace engine {

// One animation set on a track: Complete is raised each time it reaches its end (every loop when
// looping), End when it is replaced or cleared.
class TrackEntry {
public:
    std::string animationName() const { return animation_.name; }
    float animationEnd() const { return animation_.duration; }
    bool loop = false;
    float timeScale = 1.0f;
    float delay = 0.0f;  // seconds before it starts, once it is the track's current entry
    float trackTime() const { return trackTime_; }
    const SkeletonAnimation& animation() const { return animation_; }
    // Where in its animation it stands: looping entries wrap, others hold their last frame.
    float animationTime() const;
    bool IsComplete() const { return animation_.duration <= 0.0f || trackTime_ >= animation_.duration; }

    Callbacks<TrackEntry&> Complete;
    Callbacks<TrackEntry&> End;

private:
    friend class SkeletonAnimationState;
    SkeletonAnimation animation_;
    float trackTime_ = 0.0f;
    int track_ = 0;
};

// The tracks of a skeleton: each plays one entry, the next queued one starting when it completes.
class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(const SkeletonDataAsset* data = nullptr) : data_(data) {}
    // The skeleton whose animations later calls look up.
    void SetData(const SkeletonDataAsset* data) { data_ = data; }

    // Replaces what the track plays. Null (and an error) for an animation the skeleton lacks.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    // Queues an animation after the track's last one: `delay` seconds after that one starts, or with
    // delay <= 0 that long before it completes.
    TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    // The entry each track plays, in track order, without those still waiting out their delay.
    std::vector<const TrackEntry*> Playing() const;
    void ClearTrack(int track);
    void ClearTracks();

    float timeScale = 1.0f;
    // Raised for every entry's completion, after the entry's own handlers.
    Callbacks<TrackEntry&> Complete;

    void Update(float deltaTime);

private:
    std::unique_ptr<TrackEntry> Make(int track, std::string_view animationName, bool loop);
    void EndEntry(TrackEntry& entry);

    const SkeletonDataAsset* data_;
    std::map<int, std::vector<std::unique_ptr<TrackEntry>>> tracks_;  // current first, then the queue
};

}  // namespace engine
