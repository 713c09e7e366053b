#pragma once

#include <filesystem>
#include <string>

#include "Vehicles.h"

namespace vehiclegen {

// Writes the model as one glTF file, naming `generator` as its maker; false when it cannot be written or a
// node's parent does not come before it.
bool Write(const std::filesystem::path& file, const Model& model, const std::string& generator);

}  // namespace vehiclegen
