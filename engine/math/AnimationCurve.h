#pragma once

#include <vector>

#include "engine/math/Keyframe.h"
#include "engine/math/WrapMode.h"

namespace engine {

// A float over time: cubic Hermite segments between keys kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 without keys; the only key's value with one.
    float Evaluate(float time) const;

    // Index of the new key, or -1 when a key already sits at that time. AddKey(time, value) gives flat tangents.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces key index, keeping the old time if another key sits at the new one; returns the key's new index.
    // Both throw std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return keys_; }
    // Sorts by time.
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // Throws std::out_of_range for a bad index.
    const Keyframe& operator[](int index) const;

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    int InsertSorted(const Keyframe& key);
    int CheckedIndex(int index) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
