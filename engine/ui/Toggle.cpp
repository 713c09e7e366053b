/*
 * Holds the on/off state of toggles and lets a group keep them exclusive. A toggle is in its
 * group's list only while enabled; when it turns on it notifies the group, which turns the other
 * members off through their own setters. Those calls can come back to the group, so the toggle's
 * state is set before the group is told.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* newGroup) {
    SetToggleGroup(newGroup, true);
    PlayEffect(true);
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    // The old group is left before the field changes, since afterwards it could no longer be
    // reached. On enable, old and new are the same group, so the toggle is taken out and added
    // again at the end of the list.
    if (ToggleGroup* old = group.get(); old && isActiveAndEnabled()) old->UnregisterToggle(*this);
    if (setMemberValue) group = Ref<ToggleGroup>(newGroup);
    if (newGroup && isActiveAndEnabled()) newGroup->RegisterToggle(*this);
    if (newGroup && isOn_ && isActiveAndEnabled()) newGroup->NotifyToggleOn(*this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // Only the list entry goes; the group field stays, so OnEnable can join the same group again.
    if (ToggleGroup* g = group.get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Turning off the only toggle that is on, with allowSwitchOff false, ends here with isOn_
        // true again, and the callback below then receives true. When another member is still on,
        // the toggle simply stays off.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* check = graphic.get();
    if (!check) return;
    check->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// Returns a fresh list without the references that have gone null, so callers can loop over it
// while callbacks add or remove entries in toggles_.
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
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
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
    // Lifted for the length of the loop; otherwise the last toggle to go off would find no other
    // one on and turn itself back on.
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

// With none on and switching off not allowed, the first registered toggle is turned on. With
// several on, the first of them in registration order wins: if the second and third are on, the
// third goes off.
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
