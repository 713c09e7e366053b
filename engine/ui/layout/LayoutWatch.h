#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/graphics/MeshInputs.h"

namespace engine {

class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;

// What a layout root's last full look met that can change with no stamp moving: the layout elements'
// sizes, the controllers' fields and the ignorers' flags. While the rects, the transforms of rects, the
// hierarchy and the components' states keep their stamps, those are all a look at the layout would find
// changed, so a frame where none of them moved reads just these.
struct LayoutWatch {
    struct Item {
        const ILayoutElement* element = nullptr;
        const ILayoutController* controller = nullptr;
        const ILayoutIgnorer* ignorer = nullptr;
    };
    std::vector<Item> items;
    // Their values, and the stamps, at that look.
    MeshInputs values;
    std::uint64_t rects = 0;
    std::uint64_t rectPoses = 0;
    std::uint64_t hierarchy = 0;
    std::uint64_t states = 0;
};

}  // namespace engine
