/*
 * Takes the sequence by value, so the coroutine still holds it after the wait.
 */
#include "game/world/traps/TrapStart.h"

#include "engine/core/Awaitables.h"

engine::Task<> PlayAfterDelay(engine::Sequence sequence, float delaySeconds) {
    co_await engine::Delay(static_cast<int>(delaySeconds * 1000));
    sequence.Play();
}
