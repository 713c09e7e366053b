#pragma once

#include "engine/core/Callbacks.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

// Runs onClick when clicked while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Callbacks<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
