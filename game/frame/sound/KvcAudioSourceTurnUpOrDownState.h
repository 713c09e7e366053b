#pragma once

// Whether vehicle sounds are turned down (to a third) by the sound manager.
enum class KvcAudioSourceTurnUpOrDownState : int { None = 0, TurnDown = 1 };
