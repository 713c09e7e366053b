/*
 * Holds the registered toggles in order of registration and switches the others off when one
 * reports itself on. Toggle::Set calls in here and the group calls back into the toggles' setters,
 * so the two classes depend on each other's order of steps. Loops that change toggles run over the
 * copy from members(), so a callback that registers or unregisters one does not disturb them.
 */
#include "engine/ui/widgets/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/widgets/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::members() const {
    std::vector<Toggle*> found;
    for (const Ref<Toggle>& t : toggles_) {
        if (t) found.push_back(t.get());
    }
    return found;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.get() == &toggle; })) {
        toggles_.push_back(Ref<Toggle>(&toggle));
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // The given toggle must already be on: with none on and allowSwitchOff false, each toggle
    // switched off here would turn itself back on.
    for (Toggle* t : members()) {
        if (t == &toggle) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    const std::vector<Toggle*> all = members();
    return std::any_of(all.begin(), all.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : members()) {
        if (t->isOn()) on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Lifted during the loop, since otherwise the last toggle on would refuse to go off.
    allowSwitchOff = true;
    for (Toggle* t : members()) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> all = members();
    if (all.empty()) return;
    const std::vector<Toggle*> on = ActiveToggles();
    if (!allowSwitchOff && on.empty()) {
        all.front()->SetIsOn(true);
        NotifyToggleOn(*all.front());
    } else if (on.size() > 1) {
        NotifyToggleOn(*on.front());
    }
}

}  // namespace engine
