/*
 * Forwards the label interface to the referenced engine label; without one, it reports plain,
 * empty text and ignores writes.
 */
#include "game/frame/l10n/EngineTextLabel.h"

#include "engine/assets/Fields.h"
#include "engine/ui/text/RichText.h"

bool EngineTextLabel::IsRichText() const { return dynamic_cast<const engine::RichText*>(label.get()) != nullptr; }

std::string EngineTextLabel::GetText() const { return label ? label->text : std::string(); }

void EngineTextLabel::SetText(const std::string& text) {
    if (label) label->text = text;
}
