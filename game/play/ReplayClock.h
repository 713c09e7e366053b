#pragma once

// The device clock of a run that must replay: the opponents' and the level cycle's draws are seeded from the
// device clock, so it starts at a fixed instant and follows the run's own (virtual) time.
class ReplayClock {
public:
    static void Install();
};
