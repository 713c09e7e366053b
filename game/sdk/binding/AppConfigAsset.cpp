#include "game/sdk/binding/AppConfigAsset.h"

#include <memory>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// Stands in for a missing asset for the rest of the run, so the error is printed once, not on every read.
std::unique_ptr<AppConfigAsset>& FallbackAsset() {
    static std::unique_ptr<AppConfigAsset> fallback;
    return fallback;
}

const bool resetRegistered = (engine::Runtime::OnReset([] { FallbackAsset().reset(); }), true);

}  // namespace

AppConfigAsset::~AppConfigAsset() = default;

engine::Ref<AppConfigAsset> AppConfigAsset::Instance() {
    if (std::unique_ptr<AppConfigAsset>& fallback = FallbackAsset()) return engine::Ref<AppConfigAsset>(fallback.get());
    // Loaded on every read: the resource cache answers repeats, and a test that unloads it gets it anew.
    if (engine::Ref<AppConfigAsset> loaded = engine::Resources::Load<AppConfigAsset>(ResourcePath)) return loaded;
    engine::Log::ErrorF("[VeltoSdk] no build configuration {0}, using the defaults", ResourcePath);
    FallbackAsset() = std::make_unique<AppConfigAsset>();
    return engine::Ref<AppConfigAsset>(FallbackAsset().get());
}
