/*
 * Keeps the list of tweens and advances it from a frame hook registered during static
 * initialisation. A killed tween is only flagged and stays in the list until Update or Clear takes
 * it off. Callbacks may add, kill or clear tweens in the middle of a loop, so Update walks by
 * index and the kill methods walk a copy.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRandom.h"

namespace engine::detail {
namespace {

const bool registered = [] {
    Runtime::AddHook(FramePhase::Tweens,
                     [] { TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    Runtime::OnReset([] { TweenManager::Instance().Clear(); });
    return true;
}();

bool Targets(const TweenCore& tween, const Object& target) {
    return tween.hasTarget && tween.target.id() == target.GetInstanceID();
}

}  // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Fixed before the loop so that tweens added by callbacks wait for the next update; the second
    // bound ends the loop if a callback clears the list.
    const std::size_t count = tweens_.size();
    updating_ = true;
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // The list keeps the tween alive through its callbacks, even one that clears the list (see Clear).
        TweenCore& tween = *tweens_[i];
        // Checked at its turn, since a callback of an earlier tween may have killed this one.
        if (tween.active && !tween.sequenced) tween.Update(tween.unscaledTime ? unscaledDeltaTime : deltaTime);
    }
    updating_ = false;
    cleared_.clear();
    // Removal waits until the loop is over, so indexes stay valid while it runs.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->sequenced; });
}

int TweenManager::Kill(const Object& target, bool complete) {
    int killed = 0;
    // The copy keeps iteration valid and the tweens alive if a completion callback adds to or
    // clears the list.
    const std::vector<std::shared_ptr<TweenCore>> tweens = tweens_;
    for (const auto& t : tweens) {
        if (t->active && !t->sequenced && Targets(*t, target)) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    const std::vector<std::shared_ptr<TweenCore>> tweens = tweens_;
    for (const auto& t : tweens) {
        if (!t->sequenced) t->Kill(complete);
    }
}

bool TweenManager::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<TweenCore>& t) {
        return t->IsPlaying() && !t->sequenced && Targets(*t, target);
    });
}

int TweenManager::PlayingCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& t) {
        return t->IsPlaying() && !t->sequenced;
    }));
}

void TweenManager::Clear() {
    for (const auto& t : tweens_) t->Kill(false);
    // A tween whose callback clears the list is still running: it goes when the update is over.
    if (updating_) cleared_.insert(cleared_.end(), tweens_.begin(), tweens_.end());
    tweens_.clear();
    // Restarts the random stream too, so shakes and scrambles repeat after a reset.
    TweenRandom::Reset();
}

}  // namespace engine::detail
