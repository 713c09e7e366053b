/*
 * Calls each engine module's registration function in one fixed sequence, guarded so that the
 * sequence completes once per process.
 */
#include "engine/startup/EngineStartup.h"

#include "engine/anim/AnimModule.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioModule.h"
#include "engine/camera/CameraModule.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/RenderModule.h"
#include "engine/spline/SplineModule.h"
#include "engine/ui/UIModule.h"

namespace engine {

void RegisterEngine() {
    // Concurrent first callers wait for this initialiser; if a registration throws, the static
    // stays uninitialised and the next call runs the list from the top.
    static const bool registered = [] {
        RegisterPlatformModule();
        RegisterInputModule();
        SceneLoader::Install();
        RegisterPhysicsModule();
        RegisterSplineModule();
        RegisterCameraModule();
        RegisterAnimModule();
        RegisterAudioModule();
        RegisterUIModule();
        RegisterRenderModule();
        return true;
    }();
    (void)registered;
}

}  // namespace engine
