/*
 * Plays skeleton animations on numbered tracks, each a queue whose front entry is the current one.
 * Update advances the front's time, raises Complete for the ends it crossed, then hands over to
 * the next entry once its delay has passed. Event handlers may call back into these methods, so
 * entries leave their queue before End is raised, and loops over tracks run on a copied list of
 * keys.
 */
#include "engine/anim/skeleton/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float TrackEntry::animationTime() const {
    const float duration = animation_.duration;
    if (duration <= 0.0f) return 0.0f;
    // At track time 5 an animation of length 2 shows time 1 when looping and holds its last
    // moment, 2, when not.
    return loop ? std::fmod(trackTime_, duration) : std::min(trackTime_, duration);
}

std::unique_ptr<TrackEntry> SkeletonAnimationState::Make(int track, std::string_view animationName, bool loop) {
    const SkeletonAnimation* animation = data_ ? data_->FindAnimation(animationName) : nullptr;
    if (!animation) {
        Log::ErrorF("Skeleton animation \"{0}\" not found", animationName);
        return nullptr;
    }
    auto entry = std::make_unique<TrackEntry>();
    entry->animation_ = *animation;
    entry->loop = loop;
    entry->track_ = track;
    return entry;
}

void SkeletonAnimationState::EndEntry(TrackEntry& entry) { entry.End.Invoke(entry); }

TrackEntry* SkeletonAnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    // The lookup comes first, so an unknown name leaves the track as it was.
    std::unique_ptr<TrackEntry> entry = Make(track, animationName, loop);
    if (!entry) return nullptr;
    std::vector<std::unique_ptr<TrackEntry>> old = std::move(tracks_[track]);
    TrackEntry* result = entry.get();
    tracks_[track].clear();
    tracks_[track].push_back(std::move(entry));
    // Raised once the new entry is in place, so a handler finds it as the current one. Queued
    // entries that never started get End too.
    for (auto& e : old) EndEntry(*e);
    return result;
}

TrackEntry* SkeletonAnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    std::vector<std::unique_ptr<TrackEntry>>& queue = tracks_[track];
    if (queue.empty()) {
        TrackEntry* entry = SetAnimation(track, animationName, loop);
        if (entry) entry->delay = delay > 0.0f ? delay : 0.0f;
        return entry;
    }
    std::unique_ptr<TrackEntry> entry = Make(track, animationName, loop);
    if (!entry) return nullptr;
    // A positive delay counts from the previous entry's start; zero or a negative one counts from
    // its end: after an entry ending at 2, a delay of -0.5 gives 1.5.
    entry->delay = delay > 0.0f ? delay : queue.back()->animationEnd() + delay;
    TrackEntry* result = entry.get();
    queue.push_back(std::move(entry));
    return result;
}

TrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    // A track can exist with an empty queue, because AddAnimation creates it before the name is
    // looked up.
    return it == tracks_.end() || it->second.empty() ? nullptr : it->second.front().get();
}

void SkeletonAnimationState::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    std::vector<std::unique_ptr<TrackEntry>> old = std::move(it->second);
    tracks_.erase(it);
    for (auto& e : old) EndEntry(*e);
}

void SkeletonAnimationState::ClearTracks() {
    std::vector<int> keys;
    for (const auto& [track, entries] : tracks_) keys.push_back(track);
    for (int track : keys) ClearTrack(track);
}

void SkeletonAnimationState::Update(float deltaTime) {
    std::vector<int> keys;
    for (const auto& [track, entries] : tracks_) keys.push_back(track);
    for (int track : keys) {
        auto it = tracks_.find(track);
        if (it == tracks_.end() || it->second.empty()) continue;
        TrackEntry* current = it->second.front().get();
        const float step = deltaTime * timeScale * current->timeScale;
        // Track time stands still while the delay runs down, even in the step that uses it up;
        // playing begins with the next update.
        if (current->delay > 0.0f) {
            current->delay -= step;
            continue;
        }
        const float duration = current->animationEnd();
        const float before = current->trackTime_;
        current->trackTime_ += step;
        // Completions crossed this step: once at the end, or at every loop's end.
        int completions = 0;
        if (duration > 0.0f) {
            // Counts whole loops passed: with length 2, going from 1.5 to 4.5 gives 2 - 0 = 2
            // completions in one step.
            completions = current->loop ? static_cast<int>(current->trackTime_ / duration) - static_cast<int>(before / duration)
                                        : (before < duration && current->trackTime_ >= duration ? 1 : 0);
        } else if (before == 0.0f) {
            completions = 1;
        }
        // A handler may replace the entry: it is then gone, so the track is checked after each call.
        for (int i = 0; i < completions && GetCurrent(track) == current; ++i) {
            current->Complete.Invoke(*current);
            if (GetCurrent(track) == current) Complete.Invoke(*current);
        }
        // The next queued entry starts once its delay, counted from this one's start, has passed.
        auto again = tracks_.find(track);
        if (again == tracks_.end() || again->second.size() < 2 || again->second.front().get() != current) continue;
        TrackEntry* next = again->second[1].get();
        if (current->trackTime_ >= next->delay) {
            // The overshoot carries over, so no time is lost between entries: a delay of 1.5
            // reached at 1.6 starts the next one at 0.1.
            next->trackTime_ = current->trackTime_ - next->delay;
            // Cleared because a delay on the front entry would be counted down again as a wait
            // before playing.
            next->delay = 0.0f;
            // Holding the finished entry here keeps it alive for its End handlers, which already
            // see the next one as current.
            std::unique_ptr<TrackEntry> done = std::move(again->second.front());
            again->second.erase(again->second.begin());
            EndEntry(*done);
        }
    }
}

std::vector<const TrackEntry*> SkeletonAnimationState::Playing() const {
    std::vector<const TrackEntry*> playing;
    for (const auto& [track, entries] : tracks_) {
        // Entries still waiting out their delay are skipped. The tracks keep ownership, so a
        // pointer is good only until its entry is replaced, cleared or succeeded by the next.
        if (!entries.empty() && entries.front()->delay <= 0.0f) playing.push_back(entries.front().get());
    }
    return playing;
}

}  // namespace engine
