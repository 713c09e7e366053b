/*
 * Adds a handler to an event's list; the first call in the process also registers the reset hook.
 */
#include "game/frame/events/Event.h"

#include "engine/core/Runtime.h"
#include "game/frame/events/EventCode.h"

void Event::AddListener(EventHandler handler) {
    static const bool registered = [] {
        engine::Runtime::OnReset(&EventCode::RemoveAllListeners);
        return true;
    }();
    (void)registered;
    Handler.Add(std::move(handler));
}
