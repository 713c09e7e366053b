/*
 * Plays children and callbacks by sweeping a time cursor over entries sorted by start. Render
 * turns loop and position into a timeline time and sweeps there through every loop in between, so
 * a long frame skips no callback. Each entry's local time records what was last applied, and -1
 * means not reached in this pass. Callbacks and children may end the sequence, so active is tested
 * again after each of them.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::detail {

// Closing the list at start-up also keeps entries_ from being reallocated while Sweep holds a
// reference into it.
bool SequenceCore::CheckOpen() const {
    if (startupDone || !active) {
        Log::Error("Tween sequence: children can only be added before the sequence starts");
        return false;
    }
    return true;
}

bool SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& tween) {
    if (!CheckOpen()) return false;
    if (!tween || !tween->active || tween->sequenced || tween->startupDone || tween.get() == this) {
        Log::Error("Tween sequence: only a new, unstarted tween that is in no other sequence can be added");
        return false;
    }
    if (tween->loops < 0) {
        Log::Warning("Tween sequence: a child can't loop for ever; it plays one loop");
        tween->loops = 1;
    }
    // Loops and speed are settled before Duration() is read below, since the entry's length is
    // fixed from it.
    if (tween->speedBased) {
        Log::Warning("Tween sequence: a child can't be speed-based; its speed is used as its duration");
        tween->speedBased = false;
    }
    tween->sequenced = true;
    tween->playing = true;
    // The delay becomes part of the entry's start, so the child must not wait for it again.
    tween->delayDone = true;
    Entry entry;
    entry.tween = tween;
    entry.start = at + tween->delay;
    entry.length = tween->Duration();
    duration = std::max(duration, entry.start + entry.length);
    // Leaves the child's delay out. Appending at 2 with delay 0.5 and length 1 gives start 2.5 and
    // duration 3.5, but a following Join is placed at 2.
    lastStart = at;
    Place(std::move(entry));
    return true;
}

bool SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    if (!CheckOpen()) return false;
    Entry entry;
    entry.callback = std::move(callback);
    entry.start = at;
    duration = std::max(duration, at);
    lastStart = at;
    Place(std::move(entry));
    return true;
}

void SequenceCore::Place(Entry entry) {
    // Kept in order of start time (children at the same time in the order added), so one pass fires them in
    // time order.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                                     [](float start, const Entry& e) { return start < e.start; });
    entries_.insert(at, std::move(entry));
}

bool SequenceCore::AppendInterval(float seconds) {
    if (!CheckOpen()) return false;
    // Taken before the interval is added, so a Join after it starts together with the interval.
    lastStart = duration;
    duration += std::max(seconds, 0.0f);
    return true;
}

void SequenceCore::Render(int loop, float position) {
    const float time = EasedShare(loop, position) * duration;
    // An earlier loop can't be reached directly: the current pass is wound back to 0 and the loops
    // are replayed from the first.
    if (loop < sweptLoop_) {
        Sweep(sweptTime_, 0.0f);
        sweptLoop_ = 0;
        sweptTime_ = 0.0f;
        childIncrements_ = 0;
        if (!active) return;
    }
    while (sweptLoop_ < loop) {
        Sweep(sweptTime_, LoopEnd(sweptLoop_));
        if (!active) return;
        sweptTime_ = LoopEnd(sweptLoop_);
        ++sweptLoop_;
        BeginLoop(sweptLoop_);
        if (!active) return;
    }
    Sweep(sweptTime_, time);
    sweptTime_ = time;
}

// Odd yoyo loops run backwards and end at 0; the other loops end at the full duration.
float SequenceCore::LoopEnd(int loop) const {
    return loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : duration;
}

void SequenceCore::BeginLoop(int loop) {
    switch (loopType) {
        case LoopType::Restart:
            // Winding back puts the children at their start values and re-arms the callbacks for
            // the new pass.
            Sweep(sweptTime_, 0.0f);
            sweptTime_ = 0.0f;
            break;
        case LoopType::Yoyo:
            break;
        case LoopType::Incremental:
            // The next pass carries on from the end values, so nothing is put back.
            for (Entry& e : entries_) {
                e.local = -1.0f;
                if (e.tween) e.tween->ResetRun();
            }
            childIncrements_ = loop;
            sweptTime_ = 0.0f;
            break;
    }
}

void SequenceCore::Sweep(float from, float to) {
    const int increments = incrementOffset + childIncrements_;
    if (to >= from) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.start > to) continue;
            if (e.callback) {
                if (e.local < 0.0f) {
                    // Marked before the call, so the callback can't fire twice in one pass.
                    e.local = 0.0f;
                    e.callback();
                    if (!active) return;
                }
                continue;
            }
            // A child with start 1 and length 2 is put at 0.5 for time 1.5 and at 2 for time 4;
            // after that the equality test leaves it alone.
            const float local = std::min(to - e.start, e.length);
            if (local == e.local) continue;
            e.local = local;
            e.tween->incrementOffset = increments;
            e.tween->Goto(local);
            if (!active) return;
        }
        return;
    }
    // Backwards, so that when children share a target the earliest one is undone last and its
    // start value remains.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (e.local < 0.0f) continue;
        if (e.tween) {
            const float local = std::clamp(to - e.start, 0.0f, e.length);
            if (local != e.local) {
                e.local = local;
                e.tween->incrementOffset = increments;
                e.tween->Goto(local);
                if (!active) return;
            }
            // Only after Goto has put the child at 0. Callbacks don't fire on the way back; they
            // are just re-armed below.
            if (to <= e.start) e.tween->ResetRun();
        }
        if (to <= e.start) e.local = -1.0f;
    }
}

void SequenceCore::Killed() {
    for (Entry& e : entries_) {
        if (e.tween) e.tween->Kill(false);
    }
}

}  // namespace engine::detail
