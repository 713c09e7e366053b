/*
 * Keeps one process-wide table of 32 layer names, which the lookups read and SetLayerName changes;
 * masks are built from the same lookups.
 */
#include "engine/core/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        // Without the empty test, looking up an empty name would return the first unnamed slot.
        // When two slots share a name, the lowest one wins.
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Shifting an unsigned 1 keeps layer 31 defined; "Default" and "Water" give 1 | 16 = 17.
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Log::ErrorF("Layer {0} is out of range 0..31", layer);
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
