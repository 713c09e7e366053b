#include "engine/anim/timeline/SignalReceiver.h"

#include "engine/anim/ComponentMethods.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void SignalReceiver::AddReaction(std::string signal, std::function<void()> reaction) {
    added_->emplace_back(std::move(signal), std::move(reaction));
}

void SignalReceiver::OnNotify(std::string_view signal) {
    const std::vector<SignalReaction> own = reactions;
    for (const SignalReaction& r : own) {
        if (r.signal != signal) continue;
        Component* target = r.target.get();
        if (target && !ComponentMethods::Invoke(*target, r.method)) {
            Log::ErrorF("Signal \"{0}\" on \"{1}\": {2} has no method \"{3}\"", signal, gameObject()->name,
                        target->type().simpleName, r.method);
        }
    }
    const auto added = *added_;
    for (const auto& [name, reaction] : added) {
        if (name == signal) reaction();
    }
}

}  // namespace engine
