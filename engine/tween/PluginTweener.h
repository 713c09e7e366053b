#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// A tween of one value through a getter and a setter.
class TweenerCore : public TweenCore {
public:
    bool relative = false;  // the end value is added to the start value
};

// The tweener of one kind of value. The plugin reads the start at start-up and works out the value for an eased
// share: Start(current, relative), Evaluate(eased, increments) and Distance() for speed-based durations.
template <class Plugin>
class PluginTweener final : public TweenerCore {
public:
    using Value = typename Plugin::Value;

    PluginTweener(std::function<Value()> getter, std::function<void(Value)> setter, Plugin plugin, float duration_)
        : getter_(std::move(getter)), setter_(std::move(setter)), plugin_(std::move(plugin)) {
        duration = duration_;
    }

    Plugin& plugin() { return plugin_; }
    // The current value through the getter; the target must be alive.
    Value Current() const { return getter_(); }

protected:
    bool Startup() override {
        plugin_.Start(getter_(), relative);
        if (speedBased) {
            const float speed = duration;
            duration = speed > 0.0f ? plugin_.Distance() / speed : 0.0f;
        }
        return true;
    }
    void Render(int loop, float position) override {
        const int increments = incrementOffset + (loopType == LoopType::Incremental ? loop : 0);
        setter_(plugin_.Evaluate(EasedShare(loop, position), increments));
    }

private:
    std::function<Value()> getter_;
    std::function<void(Value)> setter_;
    Plugin plugin_;
};

}  // namespace engine::detail
