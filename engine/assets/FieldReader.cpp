/*
 * Loads JSON files and turns JSON values into engine types such as rotations, colours, layer
 * masks, curves and gradients. Vectors of floats go through ReadFloats, which takes an array or an
 * object of named members and writes into a local array that the caller has prepared. Curves and
 * gradients are rebuilt whole from their keys. Index and Member objects stay in scope while a
 * nested value is read, so a failure can be placed, and the code after ReadContext::Fail relies on
 * it not returning.
 */
#include "engine/assets/FieldReader.h"

#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/platform/JsonText.h"

namespace engine {

nlohmann::json ParseJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Both errors here leave the path empty, since they concern the file as a whole rather than a
    // value inside it.
    if (!in) throw ContentError(file.string(), "", "cannot open the file");
    std::string error;
    std::optional<nlohmann::json> root = JsonText::TryParse(JsonText::ReadAll(in), error);
    if (!root) throw ContentError(file.string(), "", "not valid JSON: " + error);
    return std::move(*root);
}

void CheckMembers(const nlohmann::json& value, std::initializer_list<const char*> allowed, ReadContext& context,
                  const std::function<bool(const std::string&)>& alsoAllowed) {
    if (!value.is_object()) context.Fail("expected an object");
    for (auto it = value.begin(); it != value.end(); ++it) {
        // The predicate is optional; an empty std::function tests false and is not called.
        bool known = alsoAllowed && alsoAllowed(it.key());
        for (const char* name : allowed) known = known || it.key() == name;
        if (!known) {
            // Opened before Fail so that the error is placed at the unknown member, not at the
            // object around it.
            ReadContext::Member member(context, it.key());
            context.Fail("unknown member");
        }
    }
}

// An array must give exactly `count` numbers, while an object may give some of them. Members it
// leaves out keep what the caller put in `out`: with x, y, z holding 1, 1, 1, {"y": 2} gives 1, 2,
// 1.
void ReadFloats(float* out, std::size_t count, const char* const* names, const nlohmann::json& value,
                ReadContext& context) {
    if (value.is_array()) {
        if (value.size() != count) context.Fail("expected " + std::to_string(count) + " numbers");
        for (std::size_t i = 0; i < count; ++i) {
            ReadContext::Index index(context, i);
            ReadValue(out[i], value[i], context);
        }
        return;
    }
    if (!value.is_object()) context.Fail("expected " + std::to_string(count) + " numbers");
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Looks the name up by position; reaching `count` means that no name matched.
        std::size_t i = 0;
        while (i < count && it.key() != names[i]) ++i;
        ReadContext::Member member(context, it.key());
        if (i == count) context.Fail("unknown member");
        ReadValue(out[i], it.value(), context);
    }
}

void FieldReader<Quaternion>::Read(Quaternion& out, const nlohmann::json& value, ReadContext& context) {
    // Only a three-element array means Euler angles. A four-element array or an object is read as
    // components, and nothing here normalises them.
    if (value.is_array() && value.size() == 3) {
        Vector3 euler;
        ReadValue(euler, value, context);
        out = Quaternion::Euler(euler);
        return;
    }
    static constexpr const char* names[] = {"x", "y", "z", "w"};
    float v[4] = {out.x, out.y, out.z, out.w};
    ReadFloats(v, 4, names, value, context);
    out = Quaternion(v[0], v[1], v[2], v[3]);
}

void FieldReader<LayerMask>::Read(LayerMask& out, const nlohmann::json& value, ReadContext& context) {
    if (value.is_number_integer()) {
        ReadValue(out.value, value, context);
        return;
    }
    if (!value.is_array()) context.Fail("expected a mask or a list of layer names");
    // Each name sets the bit of its layer number, so layers 0 and 3 give 1 | 8 = 9. An empty list
    // gives 0, and naming a layer twice changes nothing.
    int mask = 0;
    for (const nlohmann::json& name : value) {
        if (!name.is_string()) context.Fail("expected a layer name");
        const int layer = LayerMask::NameToLayer(name.get<std::string>());
        if (layer < 0) context.Fail("no layer is named \"" + name.get<std::string>() + "\"");
        mask |= 1 << layer;
    }
    out.value = mask;
}

void FieldReader<Color>::Read(Color& out, const nlohmann::json& value, ReadContext& context) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Starts at index 1 to pass over the '#'. On empty text this search just finds nothing,
        // and the length test below runs before text[0] is read.
        const bool hexDigits = text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (text.size() != 7 && text.size() != 9) context.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        if (text[0] != '#' || !hexDigits) context.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Alpha starts at 1, so the six-digit form is opaque. "#FF8000" runs the loop for i = 0,
        // 1, 2 and gives 1, 128 / 255 = about 0.502, and 0; the eight-digit form has a fourth turn
        // that sets alpha.
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
            channels[i] = static_cast<float>(std::strtol(text.substr(1 + i * 2, 2).c_str(), nullptr, 16)) / 255.0f;
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return;
    }
    // Three numbers set alpha to 1 whatever `out` held. An object takes the path below instead,
    // where {"a": 0.5} changes alpha and keeps the other channels.
    if (value.is_array() && value.size() == 3) {
        float v[3];
        static constexpr const char* names[] = {"r", "g", "b"};
        ReadFloats(v, 3, names, value, context);
        out = Color(v[0], v[1], v[2], 1.0f);
        return;
    }
    static constexpr const char* names[] = {"r", "g", "b", "a"};
    float v[4] = {out.r, out.g, out.b, out.a};
    ReadFloats(v, 4, names, value, context);
    out = Color(v[0], v[1], v[2], v[3]);
}

namespace {

// A tangent may be "inf" or "-inf" (a stepped key), which a JSON number cannot say.
float ReadTangent(const nlohmann::json& value, ReadContext& context) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "inf") return std::numeric_limits<float>::infinity();
        if (text == "-inf") return -std::numeric_limits<float>::infinity();
        context.Fail("expected a number, \"inf\" or \"-inf\"");
    }
    float tangent = 0;
    ReadValue(tangent, value, context);
    return tangent;
}

// Time and value must be numbers; the tangents, from index 2 on, also accept the infinity strings.
// What a key leaves out stays 0, so [1, 5] has flat tangents, and an object may even omit its
// time.
Keyframe ReadKey(const nlohmann::json& key, ReadContext& context) {
    static constexpr const char* names[] = {"time", "value", "inTangent", "outTangent"};
    float v[4] = {0, 0, 0, 0};
    auto readAt = [&](std::size_t i, const nlohmann::json& item) {
        if (i < 2) {
            ReadValue(v[i], item, context);
        } else {
            v[i] = ReadTangent(item, context);
        }
    };
    if (key.is_array()) {
        // Three elements are refused: the tangents come as a pair or not at all.
        if (key.size() != 2 && key.size() != 4) context.Fail("expected [time, value] or [time, value, inTangent, outTangent]");
        for (std::size_t i = 0; i < key.size(); ++i) {
            ReadContext::Index index(context, i);
            readAt(i, key[i]);
        }
    } else if (key.is_object()) {
        for (auto it = key.begin(); it != key.end(); ++it) {
            std::size_t i = 0;
            while (i < 4 && it.key() != names[i]) ++i;
            ReadContext::Member member(context, it.key());
            if (i == 4) context.Fail("unknown member");
            readAt(i, it.value());
        }
    } else {
        context.Fail("expected a key: [time, value, ...] or {\"time\": ..., \"value\": ...}");
    }
    return Keyframe(v[0], v[1], v[2], v[3]);
}

}  // namespace

void FieldReader<AnimationCurve>::Read(AnimationCurve& out, const nlohmann::json& value, ReadContext& context) {
    if (!value.is_array()) context.Fail("expected an array of keys");
    // Collected apart from `out`, so the old curve is replaced only once the keys have been read.
    // They are passed on in file order, without sorting here.
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::Index index(context, i);
        keys.push_back(ReadKey(value[i], context));
    }
    out = AnimationCurve(std::move(keys));
}

void FieldReader<Gradient>::Read(Gradient& out, const nlohmann::json& value, ReadContext& context) {
    if (!value.is_array()) context.Fail("expected an array of [time, colour] keys");
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::Index index(context, i);
        const nlohmann::json& key = value[i];
        // The order matters: the key is known to be an array of two before key[0] is looked at.
        if (!key.is_array() || key.size() != 2 || !key[0].is_number()) context.Fail("expected [time, colour]");
        Color c;
        ReadValue(c, key[1], context);
        const float time = key[0].get<float>();
        // One JSON key yields two gradient keys at the same time: [0.5, "#FF000080"] adds red at
        // 0.5 and an alpha of 128 / 255, about 0.502, at 0.5. Both lists therefore have the same
        // length.
        colors.push_back({c, time});
        alphas.push_back({c.a, time});
    }
    out.SetKeys(std::move(colors), std::move(alphas));
}

}  // namespace engine
