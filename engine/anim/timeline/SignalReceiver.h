#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Ref.h"

namespace engine {

// In content: on `signal`, call `method` on `target` (see ComponentMethods).
struct SignalReaction {
    std::string signal;
    Ref<Component> target;
    std::string method;
};

// Turns timeline signals into calls: the reactions set in content, then those added by code.
class SignalReceiver : public Component {
public:
    std::vector<SignalReaction> reactions;

    // Not copied by Instantiate.
    void AddReaction(std::string signal, std::function<void()> reaction);
    void OnNotify(std::string_view signal);

private:
    detail::FreshOnCopy<std::vector<std::pair<std::string, std::function<void()>>>> added_;
};

}  // namespace engine
