/*
 * Turns playing clips into property writes and event calls. Sample adds weighted curve values to a
 * pending sum per component and property; Apply blends those sums into the current values and
 * empties them, so the samples to be mixed must all be in before it runs. Bind gives Sample its
 * targets from a cache kept per clip and root. ClipTime and FireEvents keep no state: one folds
 * unwrapped time into the clip, the other compares events on unwrapped time.
 */
#include "engine/anim/animator/ClipSampler.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ComponentMethods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::detail {

const std::vector<ClipSampler::BoundField>& ClipSampler::Bind(const AnimationClip& clip, GameObject& root) {
    BoundClip& bound = bound_[{clip.GetInstanceID(), root.GetInstanceID()}];
    // The bound fields point into the clip's curve array, so a new address or count means they
    // must be built again.
    if (bound.curves == clip.curves.data() && bound.curveCount == clip.curves.size()) return bound.fields;
    bound = BoundClip{clip.curves.data(), clip.curves.size(), {}};
    for (const AnimationCurveBinding& binding : clip.curves) {
        // A curve whose object, component or property is missing animates nothing, as in the authoring tool.
        Transform* at = binding.path.empty() ? root.transform() : root.transform()->Find(binding.path);
        const PropertyBindings::Type* type = PropertyBindings::Find(binding.type);
        if (!at || !type) continue;
        Component* target = type->find(*at->gameObject());
        int channel = 0;
        const PropertyBindings::Field* field = PropertyBindings::FindField(*type, binding.propertyName, &channel);
        if (!target || !field) continue;
        // Curves for the channels of one property share an entry, so Apply reads and writes that
        // property once with all its channels.
        auto same = std::find_if(bound.fields.begin(), bound.fields.end(), [&](const BoundField& f) {
            return f.target.get() == target && f.field == field;
        });
        if (same == bound.fields.end()) {
            bound.fields.push_back(BoundField{Ref<Component>(target), field, {}});
            same = bound.fields.end() - 1;
        }
        same->curves[channel] = &binding.curve;
    }
    return bound.fields;
}

void ClipSampler::Sample(const AnimationClip& clip, GameObject& root, float time, float weight) {
    if (weight <= 0.0f) return;
    for (const BoundField& f : Bind(clip, root)) {
        Component* target = f.target.get();
        if (!target) continue;
        Pending& pending = pending_[{target, f.field}];
        for (int c = 0; c < f.field->channels; ++c) {
            // A channel without a curve gathers no weight, and Apply then leaves it at its current
            // value.
            if (!f.curves[c]) continue;
            pending.sum[c] += f.curves[c]->Evaluate(time) * weight;
            pending.weight[c] += weight;
        }
    }
}

void ClipSampler::Apply() {
    for (auto& [key, pending] : pending_) {
        Component* target = key.first;
        const PropertyBindings::Field& field = *key.second;
        PropertyBindings::Values values = field.get(*target);
        for (int c = 0; c < field.channels; ++c) {
            const float w = pending.weight[c];
            if (w <= 0.0f) continue;
            // Weights of 1 or more in all are averaged: 2 and 4 at 0.75 each give 4.5 / 1.5 = 3.
            // Below 1 the current value fills the rest: 10 now and a sample of 20 at 0.25 give 7.5
            // + 5 = 12.5.
            values[c] = w >= 1.0f ? pending.sum[c] / w : values[c] * (1.0f - w) + pending.sum[c];
        }
        field.set(*target, values);
    }
    pending_.clear();
}

float ClipSampler::ClipTime(float length, double time, WrapMode wrap) {
    if (length <= 0.0f) return 0.0f;
    const double l = length;
    switch (wrap) {
        case WrapMode::Loop:
            // Floor rather than truncation keeps negative times inside the clip: -0.5 in a clip of
            // 2 seconds gives 1.5.
            return static_cast<float>(time - std::floor(time / l) * l);
        case WrapMode::PingPong: {
            // One period is there and back, so with a length of 2, time 3 is on the way back and
            // gives 1.
            const double t = time - std::floor(time / (2 * l)) * (2 * l);
            return static_cast<float>(t <= l ? t : 2 * l - t);
        }
        default:
            return static_cast<float>(std::clamp(time, 0.0, l));
    }
}

void ClipSampler::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom, bool loop,
                             GameObject& receiver) {
    if (clip.events.empty() || to < from) return;
    struct Due {
        double time;
        const AnimationEvent* event;
    };
    std::vector<Due> due;
    const double length = clip.length;
    const bool repeats = loop && length > 0.0;
    // Each loop touched by the span is searched. With length 2, a step from 1.8 to 2.6 covers
    // cycles 0 and 1, and an event at 0.5 is due once, at 2.5.
    const double firstCycle = repeats ? std::floor(from / length) : 0.0;
    const double lastCycle = repeats ? std::floor(to / length) : 0.0;
    for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& e : clip.events) {
            const double t = cycle * length + e.time;
            if ((t > from || (includeFrom && t == from)) && t <= to) due.push_back({t, &e});
        }
    }
    // The clip's list need not be in time order; events due at the same moment keep their cycle
    // and list order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.time < b.time; });
    // The clip's own events: a handler may change the clip's list, so the names are copied first.
    std::vector<AnimationEvent> calls;
    calls.reserve(due.size());
    for (const Due& d : due) calls.push_back(*d.event);
    for (const AnimationEvent& e : calls) {
        if (!ComponentMethods::SendMessage(receiver, e.functionName, e)) {
            Log::ErrorF("AnimationEvent \"{0}\" of clip \"{1}\" on \"{2}\" has no receiver", e.functionName, clip.name,
                        receiver.name);
        }
    }
}

}  // namespace engine::detail
