// Writes the race vehicles' models as glTF files: vehicle_model_generator <Resources folder>.
// Models/Vehicles/car_{id}.gltf and car_{id}_high.gltf for the six vehicles, rider.gltf and rider_high.gltf,
// and the paints and outfits the dressing puts on them.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ModelFile.h"
#include "PaintFiles.h"
#include "Vehicles.h"

constexpr const char* Maker = "vehicle_model_generator";

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Models/Vehicles";
    bool ok = true;
    for (bool high : {false, true}) {
        const std::string suffix = high ? "_high" : "";
        for (int id = 2000001; id <= 2000006; ++id) {
            ok = vehiclegen::Write(folder / ("car_" + std::to_string(id) + suffix + ".gltf"), vehiclegen::Vehicle(id, high),
                                   Maker) &&
                 ok;
        }
        ok = vehiclegen::Write(folder / ("rider" + suffix + ".gltf"), vehiclegen::Rider(high), Maker) && ok;
    }
    ok = vehiclegen::WritePaintMaterials(argv[1]) && ok;
    if (!ok) std::fprintf(stderr, "%s: could not write the models\n", argv[0]);
    return ok ? 0 : 1;
}
