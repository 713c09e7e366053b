/*
 * Scans the lights afresh on every call and returns the first enabled one, else null.
 */
#include "engine/render/Light.h"

#include "engine/core/Object.h"

namespace engine {

Light* Light::main() {
    for (Light* light : Object::FindObjectsOfType<Light>()) {
        if (light->enabled()) return light;
    }
    return nullptr;
}

}  // namespace engine
