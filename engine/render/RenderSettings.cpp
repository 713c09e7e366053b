/*
 * Holds the current environment settings and the lightmap list as function-local statics, created
 * on first use, and registers a reset that restores defaults and empties the list.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

const bool resetRegistered = [] {
    Runtime::OnReset([] {
        RenderSettings::current() = RenderSettings();
        LightmapSettings::lightmaps().clear();
    });
    return true;
}();

}  // namespace

RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    return settings;
}

std::vector<LightmapData>& LightmapSettings::lightmaps() {
    static std::vector<LightmapData> lightmaps;
    return lightmaps;
}

}  // namespace engine
