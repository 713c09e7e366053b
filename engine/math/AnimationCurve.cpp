/*
 * Edits a time-sorted list of keys and evaluates the curve through them. Evaluate first brings the
 * time into the keyed range by the wrap modes, then finds the two keys around it and blends them
 * with Hermite. The binary searches rely on the sort order, so each path that changes key times
 * either sorts the list or inserts at the sorted place. The factories only choose keys and
 * tangents and leave the shape to Evaluate.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Maps a time outside [start, end] back into it.
float Wrap(float time, float start, float end, WrapMode mode) {
    // For keys from 0 to 2 and time 2.5, Loop gives 0.5, PingPong gives 1.5 on the way back, and
    // the other modes hold the end at 2.
    const float length = end - start;
    switch (mode) {
        case WrapMode::Loop: return start + Mathf::Repeat(time - start, length);
        case WrapMode::PingPong: return start + Mathf::PingPong(time - start, length);
        default: return Mathf::Clamp(time, start, end);
    }
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    const float dt = k1.time - k0.time;
    // A non-finite tangent on either side of the segment holds the first key's value until the
    // next key. The dt test guards the division below.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent) || dt <= 0.0f) return k0.value;
    const float u = (time - k0.time) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Tangents are per second while u runs over 0..1, hence the factor dt. With flat tangents from
    // 0 to 10, u = 0.25 gives 1.5625.
    return (2.0f * u3 - 3.0f * u2 + 1.0f) * k0.value + (u3 - 2.0f * u2 + u) * k0.outTangent * dt +
           (-2.0f * u3 + 3.0f * u2) * k1.value + (u3 - u2) * k1.inTangent * dt;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys that share a time keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // With no time span the wrap would divide by zero. NaN passes every comparison below as false
    // and would leave the search without a next key.
    if (keys_.size() == 1 || last.time <= first.time || std::isnan(time)) return first.value;
    if (time < first.time) time = Wrap(time, first.time, last.time, preWrapMode);
    if (time > last.time) time = Wrap(time, first.time, last.time, postWrapMode);
    // At the last time upper_bound would return end(), which must not be dereferenced. It also
    // means a looping curve shows its last value exactly at the end.
    if (time >= last.time) return last.value;
    // The segment starting at the last key at or before time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0.0f), EarlierThan);
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
    // The first key not earlier than the new one is the only place an equal time needs checking;
    // on a match the list stays unchanged.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (at != keys_.end() && at->time == key.time) return -1;
    // Taken before the insert, which invalidates the iterator.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    return InsertSorted(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return InsertSorted(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    // A copy, since the erase below would invalidate a reference. A bad index throws here, before
    // anything has changed.
    const Keyframe old = keys_[CheckedIndex(index)];
    keys_.erase(keys_.begin() + index);
    const int moved = InsertSorted(key);
    if (moved >= 0) return moved;
    // The wanted time is taken, so the new value and tangents are inserted at the old time
    // instead.
    Keyframe keptTime = key;
    keptTime.time = old.time;
    return InsertSorted(keptTime);
}

void AnimationCurve::RemoveKey(int index) {
    keys_.erase(keys_.begin() + CheckedIndex(index));
}

const Keyframe& AnimationCurve::operator[](int index) const {
    return keys_[CheckedIndex(index)];
}

int AnimationCurve::CheckedIndex(int index) const {
    if (index < 0 || index >= length()) throw std::out_of_range("AnimationCurve key index out of range");
    return index;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal tangents matching the slope turn the Hermite segment into a straight line: (0, 0) to
    // (2, 10) uses 5 on both inner sides. The outer tangents have no segment to act on.
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // The default flat tangents make the curve leave and arrive with zero slope.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

}  // namespace engine
