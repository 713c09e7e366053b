// Writes each level's templates (one per device tier) and its materials from the level's recipe.
//     level_generator <recipe folder> <generated content root>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "LevelBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: level_generator <recipe folder> <generated content root>\n";
        return 2;
    }
    const std::filesystem::path recipes = argv[1], out = argv[2];
    try {
        for (const auto& entry : std::filesystem::directory_iterator(recipes)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const nlohmann::json recipe = nlohmann::json::parse(in);
            LevelBuilder(recipe, entry.path().filename().string()).Write(out);
        }
    } catch (const std::exception& e) {
        std::cerr << "level_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
