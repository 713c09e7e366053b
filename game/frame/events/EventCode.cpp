/*
 * Expands the event table twice more: into a compile-time count and into the pointer array that
 * RemoveAllListeners walks.
 */
#include "game/frame/events/EventCode.h"

#define SR_COUNT_EVENT(name, ...) +1
// Each row becomes +1, so a new row needs Count raised too.
static_assert((0 SR_EVENT_TABLE(SR_COUNT_EVENT)) == EventCode::Count, "the event table changed size");
#undef SR_COUNT_EVENT

const std::array<Event*, EventCode::Count>& EventCode::All() {
#define SR_LIST_EVENT(name, ...) &EventCode::name,
    static const std::array<Event*, Count> all{SR_EVENT_TABLE(SR_LIST_EVENT)};
#undef SR_LIST_EVENT
    return all;
}

void EventCode::RemoveAllListeners() {
    for (Event* event : All()) event->Handler.Clear();
}
