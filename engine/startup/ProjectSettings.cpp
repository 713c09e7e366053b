/*
 * Reads one JSON file into the engine's global tables of layers, tags, sorting layers and ignored
 * collisions. Each section is optional, and nested ReadContext members follow the position in the
 * file so that a failure can name it. Sections are applied as they are read: layers come first
 * because the collision pairs at the end look them up by name.
 */
#include "engine/startup/ProjectSettings.h"

#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ReadContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Tags.h"
#include "engine/physics/Physics.h"
#include "engine/platform/JsonText.h"
#include "engine/ui/graphics/SortingLayer.h"

namespace engine {

void ProjectSettings::Load() { Load(Resources::ContentFile(FileName)); }

void ProjectSettings::Load(const std::filesystem::path& file) {
    ReadContext context(file.string());
    std::ifstream in(file);
    if (!in) context.Fail("cannot be read");
    std::string error;
    const std::optional<nlohmann::json> parsed = JsonText::TryParse(JsonText::ReadAll(in), error);
    // Relies on Fail leaving by an exception, as the checks below do: the next line dereferences
    // the optional without another test.
    if (!parsed) context.Fail(error);
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) context.Fail("is not a JSON object");
    if (root.contains("layers")) {
        ReadContext::Member member(context, "layers");
        for (const auto& [index, name] : root["layers"].items()) {
            ReadContext::Member entry(context, index);
            // Stays -1 when the key is no number or too large for an int, so the range check below
            // rejects both cases.
            int layer = -1;
            try {
                layer = std::stoi(index);
            } catch (const std::exception&) {
            }
            if (layer < 8 || layer > 31) context.Fail("a user layer is numbered 8 to 31");
            if (!name.is_string() || name.get<std::string>().empty()) context.Fail("a layer name is a text");
            LayerMask::SetLayerName(layer, name.get<std::string>());
        }
    }
    if (root.contains("tags")) {
        ReadContext::Member member(context, "tags");
        for (const auto& tag : root["tags"]) {
            if (!tag.is_string()) context.Fail("a tag is a text");
            Tags::Add(tag.get<std::string>());
        }
    }
    if (root.contains("sortingLayers")) {
        ReadContext::Member member(context, "sortingLayers");
        // The order of the entries is the data here; an object would be walked in sorted key order
        // instead.
        if (!root["sortingLayers"].is_array()) context.Fail("a list of sorting layer names, drawn in that order");
        for (const auto& name : root["sortingLayers"]) {
            if (!name.is_string() || name.get<std::string>().empty()) context.Fail("a sorting layer name is a text");
            SortingLayer::Add(name.get<std::string>());
        }
    }
    if (root.contains("ignoredCollisions")) {
        ReadContext::Member member(context, "ignoredCollisions");
        // Counts the pairs only to give each one a place in the error path.
        int i = 0;
        for (const auto& pair : root["ignoredCollisions"]) {
            ReadContext::Member entry(context, std::to_string(i++));
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                context.Fail("a pair of layer names");
            }
            const int a = LayerMask::NameToLayer(pair[0].get<std::string>());
            const int b = LayerMask::NameToLayer(pair[1].get<std::string>());
            // A negative index means the name is unknown. When both are unknown, the message names
            // the first of the pair.
            if (a < 0 || b < 0) context.Fail("no layer \"" + pair[a < 0 ? 0 : 1].get<std::string>() + "\"");
            Physics::IgnoreLayerCollision(a, b, true);
        }
    }
}

}  // namespace engine
