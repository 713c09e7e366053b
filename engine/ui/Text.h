#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// The plain text label.
class Text : public TextGraphic {};

}  // namespace engine
