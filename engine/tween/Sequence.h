#pragma once

#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks on one timeline, made by Tweens::Sequence(). Children are added before the sequence
// first plays; a child then belongs to the sequence and plays only through it.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : TweenOptions(std::move(core)) {}

    // After everything added so far.
    Sequence Append(const TweenHandle& tween) {
        if (auto* s = Timeline()) s->Insert(s->duration, tween.core());
        return *this;
    }
    // At the same time as the child added last.
    Sequence Join(const TweenHandle& tween) {
        if (auto* s = Timeline()) s->Insert(s->lastStart, tween.core());
        return *this;
    }
    Sequence Insert(float atTime, const TweenHandle& tween) {
        if (auto* s = Timeline()) s->Insert(atTime, tween.core());
        return *this;
    }
    Sequence AppendInterval(float seconds) {
        if (auto* s = Timeline()) s->AppendInterval(seconds);
        return *this;
    }
    Sequence AppendCallback(std::function<void()> callback) {
        if (auto* s = Timeline()) s->InsertCallback(s->duration, std::move(callback));
        return *this;
    }
    Sequence InsertCallback(float atTime, std::function<void()> callback) {
        if (auto* s = Timeline()) s->InsertCallback(atTime, std::move(callback));
        return *this;
    }

private:
    detail::SequenceCore* Timeline() const { return static_cast<detail::SequenceCore*>(core_.get()); }
};

}  // namespace engine
