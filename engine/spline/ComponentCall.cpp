/*
 * Looks the method up by name at each call and passes no arguments, so a misspelt name is reported
 * only when the event fires.
 */
#include "engine/spline/ComponentCall.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void ComponentCall::Invoke() const {
    Component* c = target.get();
    if (!c) return;
    if (const ComponentType::Method* m = c->type().FindMethod(method)) {
        (*m)(*c, {});
        return;
    }
    Log::ErrorF("Event call on \"{0}\": {1} has no method \"{2}\"", c->gameObject()->name, c->type().fullName, method);
}

}  // namespace engine
