/*
 * Keeps one process-wide list of layer names, where a name's position is its sorting value.
 * State() builds the list on first use, so initialisers elsewhere can call in early.
 */
#include "engine/ui/graphics/SortingLayer.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct Layers {
    std::vector<std::string> names{"Default"};
    std::set<std::string, std::less<>> reported;
};

Layers& State() {
    static Layers layers;
    return layers;
}

const bool registered = [] {
    // A reset brings back the lone "Default" and forgets which unknown names were reported, so
    // they can warn again.
    Runtime::OnReset([] { State() = Layers(); });
    return true;
}();

}  // namespace

void SortingLayer::Add(std::string_view name) {
    std::vector<std::string>& names = State().names;
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    Layers& s = State();
    auto it = std::find(s.names.begin(), s.names.end(), name);
    if (it != s.names.end()) return static_cast<int>(it - s.names.begin());
    // emplace reports true just for a new name, which limits the warning to one per name.
    if (s.reported.emplace(name).second) {
        Log::WarningF("Sorting layer \"{0}\" is not defined; it sorts as \"Default\"", name);
    }
    return 0;
}

const std::vector<std::string>& SortingLayer::layers() { return State().names; }

}  // namespace engine
