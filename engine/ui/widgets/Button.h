#pragma once

#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

// Runs onClick when clicked while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
