#pragma once

#include <filesystem>

namespace vehiclegen {

// Writes the materials the dressing puts on the vehicles under `resources`: each vehicle's body paints in
// their two variants ("CarPaint_{car}/{paint}_1.mat" up to star 1, "_2.mat" from star 2), its wheel paints
// ("CarPaint_{car}/{wheel}.mat") and the rider outfits ("RoleDress/roledress_{id}.mat"), all catalogued
// under the same keys. False when a file cannot be written.
bool WritePaintMaterials(const std::filesystem::path& resources);

}  // namespace vehiclegen
