/*
 * Runs Input::Update in every frame's input phase, at order -10.
 */
#include "engine/input/InputModule.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

void RegisterInputModule() { Runtime::AddHook(FramePhase::Input, [] { Input::Update(); }, -10); }

}  // namespace engine
