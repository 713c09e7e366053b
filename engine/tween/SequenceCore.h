#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Tweens and callbacks placed on one timeline. Children start up when the timeline first reaches them, so a
// step appended after another starts from where that one ended. Going back (restart loops, yoyo, Restart)
// puts children back to their start values, and their callbacks fire again on the next pass forward.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // At a time of the timeline; the child's own delay moves it later. False (with an error logged) when the
    // sequence has started or the tween can't be nested.
    bool Insert(float at, const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(float at, std::function<void()> callback);
    bool AppendInterval(float seconds);
    float lastStart = 0.0f;  // where the latest child was placed, for Join

protected:
    bool Startup() override { return true; }
    void Render(int loop, float position) override;
    void Killed() override;

private:
    struct Entry {
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        float start = 0.0f;
        float length = 0.0f;
        float local = -1.0f;  // where the child was last put; -1: not reached in this pass
    };

    bool CheckOpen() const;
    void Place(Entry entry);
    // Moves the timeline from one time to another of the same loop, forward or back.
    void Sweep(float from, float to);
    float LoopEnd(int loop) const;
    void BeginLoop(int loop);

    std::vector<Entry> entries_;
    int sweptLoop_ = 0;
    float sweptTime_ = 0.0f;
    int childIncrements_ = 0;
};

}  // namespace engine::detail
