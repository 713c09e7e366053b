/*
 * Hands a singleton's clearing function to the engine runtime, which holds it for resets.
 */
#include "game/frame/singletons/SingletonReset.h"

#include "engine/core/Runtime.h"

void SingletonReset::Register(std::function<void()> reset) { engine::Runtime::OnReset(std::move(reset)); }
