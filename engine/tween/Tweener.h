#pragma once

#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/LerpPlugin.h"
#include "engine/tween/PluginTweener.h"
#include "engine/tween/Tween.h"

namespace engine {

// A tween of one value.
class Tweener : public TweenOptions<Tweener> {
public:
    Tweener() = default;
    explicit Tweener(std::shared_ptr<detail::TweenerCore> core) : TweenOptions(std::move(core)) {}

    // The end value is added to the start value read when the tween starts.
    Tweener SetRelative(bool relative = true) {
        if (auto* t = Tweening()) t->relative = relative;
        return *this;
    }
    // The duration given was a speed, in units per second (degrees for rotations, characters for text); the
    // duration follows from the distance when the tween starts.
    Tweener SetSpeedBased(bool speedBased = true) {
        if (auto* t = Tweening()) t->speedBased = speedBased;
        return *this;
    }

    // New start and end values (and duration when above 0) of a float, int, vector or colour tween, taking
    // effect at once; pair it with Restart to replay a kept tween.
    template <class T>
    Tweener ChangeValues(T start, T end, float duration = -1.0f) {
        if (auto* t = Lerping<T>()) {
            t->plugin().SetValues(start, end);
            t->startupDone = true;
            if (duration > 0.0f) t->duration = duration;
        }
        return *this;
    }
    template <class T>
    Tweener ChangeStartValue(T start, float duration = -1.0f) {
        if (auto* t = Lerping<T>()) return ChangeValues(start, t->plugin().end, duration);
        return *this;
    }
    // With snapStartValue the start is read again from the target.
    template <class T>
    Tweener ChangeEndValue(T end, bool snapStartValue = false, float duration = -1.0f) {
        auto* t = Lerping<T>();
        if (!t) return *this;
        if (!t->startupDone && !snapStartValue) {
            t->plugin().end = end;
            if (duration > 0.0f) t->duration = duration;
            return *this;
        }
        if (snapStartValue && !t->IsTargetAlive()) return *this;
        return ChangeValues(snapStartValue ? t->Current() : t->plugin().start, end, duration);
    }

private:
    detail::TweenerCore* Tweening() const { return static_cast<detail::TweenerCore*>(core_.get()); }
    template <class T>
    detail::PluginTweener<detail::LerpPlugin<T>>* Lerping() const {
        auto* t = dynamic_cast<detail::PluginTweener<detail::LerpPlugin<T>>*>(core_.get());
        if (core_ && !t) Log::Error("Tweener: its values are not of the type given to change them");
        return t;
    }
};

}  // namespace engine
