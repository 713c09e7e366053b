#pragma once

namespace engine {

// Registers what every engine module offers by name: component and data types, asset loaders, template
// members, frame hooks and the scene loader. The program and the test programs call it once at start-up,
// before any content is read; later calls do nothing. What a module registers is reached from here, so a
// program linked the ordinary way keeps it.
void RegisterEngine();

}  // namespace engine
