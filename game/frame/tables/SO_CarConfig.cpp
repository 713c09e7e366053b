/*
 * Serves the vehicle table from a file-local slot and answers wheel checks from a set that each
 * vehicle parses out of its text list on first use.
 */
#include "game/frame/tables/SO_CarConfig.h"

#include <charconv>
#include <stdexcept>

#include "engine/assets/Fields.h"

namespace {
engine::Ref<SO_CarConfig> instance;
}  // namespace

bool CarConfig::HasWheelType(int type) {
    if (!allowWheelHashSet) {
        // Filled locally first: if a piece throws, the member stays unset and the next call parses
        // again. Once set, later edits of AllowWheelType have no effect.
        std::set<int> types;
        std::string_view rest = AllowWheelType;
        while (true) {
            std::string_view piece = rest.substr(0, rest.find(','));
            int value = 0;
            auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // The whole piece must be consumed, so "1, 3" fails on the space; a value too large
            // for int fails too.
            if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) {
                throw std::invalid_argument("vehicle " + std::to_string(CarID) + ": AllowWheelType \"" +
                                            AllowWheelType + "\" has a piece that is not an integer");
            }
            types.insert(value);
            // The last piece has no comma after it and spans all of rest. "1,3" gives "1" (1 of 3
            // characters), drops two, then "3" ends the loop. "1," leaves an empty piece, which
            // throws.
            if (piece.size() == rest.size()) break;
            rest.remove_prefix(piece.size() + 1);
        }
        allowWheelHashSet = std::move(types);
    }
    return allowWheelHashSet->contains(type);
}

SO_CarConfig::~SO_CarConfig() = default;

engine::Ref<SO_CarConfig> SO_CarConfig::Instance() { return LoadDatacrate(instance, ResourcePath); }
