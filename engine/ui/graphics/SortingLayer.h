#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sorting layers of canvases, drawn in the order they were added ("Default" first). A canvas on a later
// layer draws above every canvas of an earlier one, whatever their sorting orders.
class SortingLayer {
public:
    // Adds a layer after the existing ones; a name already there keeps its place.
    static void Add(std::string_view name);
    // 0 for "Default"; an unknown name is logged once and sorts as "Default".
    static int GetLayerValueFromName(std::string_view name);
    static const std::vector<std::string>& layers();
};

}  // namespace engine
