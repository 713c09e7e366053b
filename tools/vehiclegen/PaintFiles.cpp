/*
 * Builds small JSON materials and writes one per file, with colours picked by how far an id lies
 * from the first id of its kind. Paints and wheels come from the CarPaintTables maps, car by car,
 * while outfits are a fixed run of ids. A failed write is remembered in the result but does not
 * stop the rest.
 */
#include "PaintFiles.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ItemPalette.h"
#include "game/garage/CarPaintTables.h"

namespace vehiclegen {
namespace {

using Color = std::array<float, 3>;

constexpr int FirstPaint = 2010001, FirstWheel = 2030001, FirstOutfit = 3010001, OutfitCount = 4;

// Rim finishes of wheels 2030001 on: silver, gold, gunmetal, red, cyan and bronze, then the item colours.
constexpr const char* RimColors[] = {"#D8DEE8", "#FFB81C", "#3A4152", "#E53935", "#2EE6FF", "#B8733A"};
constexpr int RimColorCount = sizeof(RimColors) / sizeof(RimColors[0]);

Color Hex(const char* hex) {
    // Channel i starts at character 1 + 2 * i, past the '#': in "#FFB81C" channel 1 reads "B8",
    // 184, giving about 0.72.
    auto channel = [&](int i) {
        const char two[3] = {hex[1 + 2 * i], hex[2 + 2 * i], 0};
        return static_cast<float>(std::strtol(two, nullptr, 16)) / 255.0f;
    };
    return {channel(0), channel(1), channel(2)};
}

// Wraps round at the palette's end, so colours repeat; the index must not be negative.
Color PaletteColor(int index) { return Hex(ItemPalette[index % ItemPaletteSize]); }

// The scale dims red, green and blue only; alpha stays 1.
nlohmann::json Rgba(const Color& c, float scale = 1) { return {c[0] * scale, c[1] * scale, c[2] * scale, 1}; }

// A lit material of colour `c`; `sheen` above 0 adds a faint glow of the same colour (the higher stars' paint).
nlohmann::json Lit(const Color& c, float sheen = 0) {
    nlohmann::json material{{"shader", "Lit"}, {"colors", {{"_Color", Rgba(c)}}}};
    if (sheen > 0) {
        material["colors"]["_EmissionColor"] = Rgba(c, sheen);
        material["keywords"] = {"_EMISSION"};
    }
    return material;
}

bool Write(const std::filesystem::path& file, const nlohmann::json& material) {
    std::error_code error;
    // The error is dropped here because a folder that could not be made shows up as a stream that
    // fails to open.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file);
    out << material.dump() << '\n';
    return static_cast<bool>(out);
}

}  // namespace

bool WritePaintMaterials(const std::filesystem::path& resources) {
    bool ok = true;
    for (const auto& [car, paints] : CarPaintTables::CarToPaintMap()) {
        const std::filesystem::path folder = resources / ("CarPaint_" + std::to_string(car));
        for (int paint : paints) {
            const Color color = PaletteColor(paint - FirstPaint);
            ok = Write(folder / (std::to_string(paint) + "_1.mat"), Lit(color)) && ok;
            ok = Write(folder / (std::to_string(paint) + "_2.mat"), Lit(color, 0.18f)) && ok;
        }
        for (int wheel : CarPaintTables::CarIDToWheelPaint().at(car)) {
            // Wheel 2030003 gives k = 2, the third rim finish; 2030007 gives 6, past the finishes,
            // and takes its colour from the palette.
            const int k = wheel - FirstWheel;
            const Color color = k < RimColorCount ? Hex(RimColors[k]) : PaletteColor(k);
            ok = Write(folder / (std::to_string(wheel) + ".mat"), Lit(color)) && ok;
        }
    }
    for (int k = 0; k < OutfitCount; ++k) {
        ok = Write(resources / "RoleDress" / ("roledress_" + std::to_string(FirstOutfit + k) + ".mat"),
                   Lit(PaletteColor(k + 6))) &&
             ok;
    }
    return ok;
}

}  // namespace vehiclegen
