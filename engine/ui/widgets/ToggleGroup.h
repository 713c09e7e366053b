#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, exactly one once any is.
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff = false;

    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns the others off (reporting it unless told not to).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff and none on: the first is turned on; with several on, only the first stays.
    void EnsureValidState();

private:
    std::vector<Toggle*> members() const;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
