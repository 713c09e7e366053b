#pragma once

#include "engine/ui/text/TextGraphic.h"

namespace engine {

// The rich-text label, a type of its own so code can tell the two kinds of label apart; it lays out and
// draws as the plain one does.
class RichText : public TextGraphic {};

}  // namespace engine
