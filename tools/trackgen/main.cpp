// Writes the track objects' models as glTF files: track_model_generator <Resources folder>.
#include <cstdio>
#include <filesystem>

#include "TrackModels.h"
#include "vehiclegen/ModelFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Models/Track";
    std::filesystem::create_directories(folder);
    bool ok = true;
    // Write stands left of && so that each model is still tried after one has failed; with `ok`
    // first, the first failure would skip the rest.
    for (const auto& m : trackgen::TrackModels())
        ok = vehiclegen::Write(folder / (m.name + ".gltf"), m.model, "track_model_generator") && ok;
    if (!ok) std::fprintf(stderr, "%s: could not write the models\n", argv[0]);
    return ok ? 0 : 1;
}
