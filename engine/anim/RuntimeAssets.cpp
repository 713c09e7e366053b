/*
 * Holds run-time assets in one static list, swept of destroyed entries just before a new one is
 * stored and emptied whole when the runtime resets.
 */
#include "engine/anim/RuntimeAssets.h"

#include <vector>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::vector<std::unique_ptr<Object>>& Kept() {
    static std::vector<std::unique_ptr<Object>> kept;
    return kept;
}

const bool registered = [] {
    Runtime::OnReset([] { Kept().clear(); });
    return true;
}();

}  // namespace

void RuntimeAssets::Collect() {
    std::erase_if(Kept(), [](const std::unique_ptr<Object>& asset) { return asset->IsDestroyed(); });
}

void RuntimeAssets::Keep(std::unique_ptr<Object> asset) {
    Collect();
    Kept().push_back(std::move(asset));
}

}  // namespace engine
