/*
 * Builds render textures from a size or descriptor, or from a JSON file. FromFile parses the text,
 * checks each member into a descriptor, then constructs the texture from it. Bad content throws
 * ContentError before any texture exists.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.h"
#include "engine/platform/JsonText.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBufferBits, format}) {}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : descriptor_(descriptor) {
    // Width and height are at least 1 whatever the caller passes: 0 × -5 becomes 1 × 1. There is
    // no upper limit here; the 8192 limit applies to files only.
    descriptor_.width = std::max(descriptor_.width, 1);
    descriptor_.height = std::max(descriptor_.height, 1);
}

std::shared_ptr<RenderTexture> RenderTexture::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string error;
    const std::optional<nlohmann::json> parsed = JsonText::TryParse(JsonText::ReadAll(in), error);
    if (!parsed) throw ContentError(file.string(), "", error);
    const nlohmann::json& json = *parsed;
    if (!json.is_object()) throw ContentError(file.string(), "", "a render texture is a JSON object");
    // A negative fallback marks a required member: a missing width throws, while a missing
    // depthBufferBits gives 24. A member that is present must be an integer within range, so 512.0
    // is refused even though its value is whole.
    auto size = [&](const char* member, int fallback, int low) {
        auto it = json.find(member);
        if (it == json.end() && fallback >= 0) return fallback;
        if (it == json.end() || !it->is_number_integer() || it->get<int>() < low || it->get<int>() > 8192) {
            throw ContentError(file.string(), member, "a whole number from " + std::to_string(low) + " to 8192");
        }
        return it->get<int>();
    };
    RenderTextureDescriptor d;
    d.width = size("width", -1, 1);
    d.height = size("height", -1, 1);
    d.depthBufferBits = size("depthBufferBits", 24, 0);
    if (auto it = json.find("colorFormat"); it != json.end()) {
        static const std::pair<const char*, RenderTextureFormat> formats[] = {
            {"Default", RenderTextureFormat::Default}, {"ARGB32", RenderTextureFormat::ARGB32},
            {"ARGBHalf", RenderTextureFormat::ARGBHalf}, {"RFloat", RenderTextureFormat::RFloat}};
        // A colorFormat that is not a string skips the search and ends at the same error as an
        // unknown name. Matching is case-sensitive.
        const auto* found = it->is_string() ? std::find_if(std::begin(formats), std::end(formats),
                                                           [&](const auto& f) { return *it == f.first; })
                                            : std::end(formats);
        if (found == std::end(formats)) {
            throw ContentError(file.string(), "colorFormat", "one of Default, ARGB32, ARGBHalf, RFloat");
        }
        d.colorFormat = found->second;
    }
    auto texture = std::make_shared<RenderTexture>(d);
    // The name is the file name without folder or last extension: rt_car_3_package.renderTexture
    // gives rt_car_3_package.
    texture->name = file.stem().string();
    return texture;
}

}  // namespace engine
