#pragma once

#include <filesystem>
#include <string>

#include "Vehicles.h"

namespace vehiclegen {

// Writes the model as one glTF file, its nodes as the scene's roots, naming `generator` as its maker.
bool Write(const std::filesystem::path& file, const Model& model, const std::string& generator);

}  // namespace vehiclegen
