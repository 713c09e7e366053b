#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// The tweens that play on their own (not inside a sequence), updated once a frame in creation order.
class TweenManager {
public:
    static TweenManager& Instance();

    void Add(std::shared_ptr<TweenCore> tween);
    // Tweens made during the update start on the next one.
    void Update(float deltaTime, float unscaledDeltaTime);
    int Kill(const Object& target, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    int PlayingCount() const;
    // Forgets every tween without callbacks, for a fresh start.
    void Clear();

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool updating_ = false;
    std::vector<std::shared_ptr<TweenCore>> cleared_;  // taken off the list during the update
};

}  // namespace engine::detail
