/*
 * Hands LogViewer to the type registration macro when the module is registered.
 */
#include "engine/platform/PlatformModule.h"

#include "engine/core/TypeBuilder.h"
#include "engine/platform/LogViewer.h"

namespace engine {

void RegisterPlatformModule() { SR_TYPE(LogViewer); }

}  // namespace engine
