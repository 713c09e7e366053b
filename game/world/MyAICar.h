#pragma once

// A computer-driven opponent. Stands in until the opponents are built: so far it is only what the opponents'
// registry points at.
class MyAICar {};
