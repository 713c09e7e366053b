#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Ref.h"

namespace engine {

struct SkeletonAnimation {
    std::string name;
    float duration = 0.0f;
};

// The named animations of a 2D skeleton (the art itself is the renderer's business).
// Content: {"animations": [{"name": "animation", "duration": 1.2}, {"name": "持续光", "duration": 2}]}
class SkeletonDataAsset : public DataAsset {
public:
    std::vector<SkeletonAnimation> animations;

    const SkeletonAnimation* FindAnimation(std::string_view animationName) const;
};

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

    // Replaces what the track plays. Null (and an error) for an animation the skeleton lacks.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    // Queues an animation after the track's last one: `delay` seconds after that one starts, or with
    // delay <= 0 that long before it completes.
    TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    float timeScale = 1.0f;
    // Raised for every entry's completion, after the entry's own handlers.
    Callbacks<TrackEntry&> Complete;

    void Update(float deltaTime);

private:
    friend class SkeletonGraphic;
    std::unique_ptr<TrackEntry> Make(int track, std::string_view animationName, bool loop);
    void EndEntry(TrackEntry& entry);

    const SkeletonDataAsset* data_;
    std::map<int, std::vector<std::unique_ptr<TrackEntry>>> tracks_;  // current first, then the queue
};

// A UI skeleton animation: plays its skeleton's named animations in the animation phase, on game time
// (unscaled with unscaledTime) times timeScale; freeze stops it.
class SkeletonGraphic : public Component {
public:
    Ref<SkeletonDataAsset> skeletonDataAsset;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1.0f;
    bool freeze = false;
    bool unscaledTime = false;

    SkeletonAnimationState& AnimationState();

    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    detail::FreshOnCopy<std::unique_ptr<SkeletonAnimationState>> state_;
};

}  // namespace engine
