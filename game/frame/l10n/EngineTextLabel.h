#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/TextGraphic.h"
#include "game/frame/l10n/Il8nLabel.h"

// Lets the localisation binders on an object write to one of the UI's labels there: the engine's labels know
// nothing of the game's label interface.
class EngineTextLabel : public engine::Component, public Il8nLabel {
public:
    engine::Ref<engine::TextGraphic> label;

    bool IsRichText() const override;
    std::string GetText() const override;
    void SetText(const std::string& text) override;
};
