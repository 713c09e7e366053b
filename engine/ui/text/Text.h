#pragma once

#include "engine/ui/text/TextGraphic.h"

namespace engine {

// The plain text label.
class Text : public TextGraphic {};

}  // namespace engine
