#pragma once

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectReader.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/LayerMask.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/platform/JsonText.h"

namespace engine {

// How one C++ type is read from a JSON value. The primary template serves types registered with their fields
// (SR_TYPE); other modules specialise it for their own value types.
template <class T, class Enable>
struct FieldReader {
    static void Read(T& out, const nlohmann::json& value, ReadContext& context) {
        ObjectReader::ReadObject(typeid(T), &out, value, context);
    }
};

template <class T>
void ReadValue(T& out, const nlohmann::json& value, ReadContext& context) {
    FieldReader<T>::Read(out, value, context);
}

// The JSON of a content file; throws ContentError naming the file when it cannot be opened or parsed.
nlohmann::json ParseJsonFile(const std::filesystem::path& file);

// Fails unless `value` is an object whose members are all among `allowed` or pass `alsoAllowed` (a misspelt
// name is an error).
void CheckMembers(const nlohmann::json& value, std::initializer_list<const char*> allowed, ReadContext& context,
                  const std::function<bool(const std::string&)>& alsoAllowed = nullptr);

// The member `name` of `value` read as T, or `fallback` when it is absent.
template <class T>
T Member(const nlohmann::json& value, const char* name, T fallback, ReadContext& context) {
    auto it = value.find(name);
    if (it == value.end()) return fallback;
    ReadContext::Member member(context, name);
    ReadValue(fallback, *it, context);
    return fallback;
}

template <>
struct FieldReader<bool> {
    static void Read(bool& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_boolean()) context.Fail("expected true or false");
        out = value.get<bool>();
    }
};

template <class T>
struct FieldReader<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& out, const nlohmann::json& value, ReadContext& context) {
        if (value.is_number_integer()) {
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                                  : std::is_signed_v<T> ? value.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                                                              value.get<std::int64_t>() <= std::numeric_limits<T>::max()
                                                        : value.get<std::int64_t>() >= 0;
            if (!fits) context.Fail("integer " + value.dump() + " out of range");
            out = value.get<T>();
            return;
        }
        context.Fail("expected an integer");
    }
};

template <class T>
struct FieldReader<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_number()) context.Fail("expected a number");
        out = value.get<T>();
    }
};

// Enumerations are stored as their numbers, as the configuration tables give them.
template <class T>
struct FieldReader<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(T& out, const nlohmann::json& value, ReadContext& context) {
        std::underlying_type_t<T> number{};
        if (!value.is_number_integer()) context.Fail("expected the enumeration's number");
        ReadValue(number, value, context);
        out = static_cast<T>(number);
    }
};

template <>
struct FieldReader<std::string> {
    static void Read(std::string& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_string()) context.Fail("expected a string");
        out = value.get<std::string>();
    }
};

// [a, b, ...] of exactly `count` numbers, or an object with the named members (missing ones keep `defaults`).
void ReadFloats(float* out, std::size_t count, const char* const* names, const nlohmann::json& value,
                ReadContext& context);

template <>
struct FieldReader<Vector2> {
    static void Read(Vector2& out, const nlohmann::json& value, ReadContext& context) {
        static constexpr const char* names[] = {"x", "y"};
        float v[2] = {out.x, out.y};
        ReadFloats(v, 2, names, value, context);
        out = {v[0], v[1]};
    }
};

template <>
struct FieldReader<Vector3> {
    static void Read(Vector3& out, const nlohmann::json& value, ReadContext& context) {
        static constexpr const char* names[] = {"x", "y", "z"};
        float v[3] = {out.x, out.y, out.z};
        ReadFloats(v, 3, names, value, context);
        out = {v[0], v[1], v[2]};
    }
};

template <>
struct FieldReader<Vector4> {
    static void Read(Vector4& out, const nlohmann::json& value, ReadContext& context) {
        static constexpr const char* names[] = {"x", "y", "z", "w"};
        float v[4] = {out.x, out.y, out.z, out.w};
        ReadFloats(v, 4, names, value, context);
        out = {v[0], v[1], v[2], v[3]};
    }
};

// A layer mask: its number, or the names of its layers (the project settings name them).
template <>
struct FieldReader<LayerMask> {
    static void Read(LayerMask& out, const nlohmann::json& value, ReadContext& context);
};

// Three numbers are Euler angles in degrees, four a quaternion (x, y, z, w).
template <>
struct FieldReader<Quaternion> {
    static void Read(Quaternion& out, const nlohmann::json& value, ReadContext& context);
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldReader<Color> {
    static void Read(Color& out, const nlohmann::json& value, ReadContext& context);
};

template <>
struct FieldReader<Rect> {
    static void Read(Rect& out, const nlohmann::json& value, ReadContext& context) {
        static constexpr const char* names[] = {"x", "y", "width", "height"};
        float v[4] = {out.x, out.y, out.width, out.height};
        ReadFloats(v, 4, names, value, context);
        out = Rect(v[0], v[1], v[2], v[3]);
    }
};

// An array of keys, each [time, value] or [time, value, inTangent, outTangent] or an object with those names;
// a tangent of "inf" or "-inf" makes a stepped key.
template <>
struct FieldReader<AnimationCurve> {
    static void Read(AnimationCurve& out, const nlohmann::json& value, ReadContext& context);
};

// An array of colour keys, each [time, colour] (the colour's alpha becomes an alpha key at the same time).
template <>
struct FieldReader<Gradient> {
    static void Read(Gradient& out, const nlohmann::json& value, ReadContext& context);
};

template <class T, class Allocator>
struct FieldReader<std::vector<T, Allocator>> {
    static void Read(std::vector<T, Allocator>& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_array()) context.Fail("expected an array");
        // Sized first: readers of references keep the address of their element until the tree is built.
        out.clear();
        out.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::Index index(context, i);
            ReadValue(out[i], value[i], context);
        }
    }
};

template <class T, std::size_t N>
struct FieldReader<std::array<T, N>> {
    static void Read(std::array<T, N>& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_array() || value.size() != N) context.Fail("expected an array of " + std::to_string(N));
        for (std::size_t i = 0; i < N; ++i) {
            ReadContext::Index index(context, i);
            ReadValue(out[i], value[i], context);
        }
    }
};

// Any registered type derived from T (T included): {"type": "RadialBlur", ...its fields}; null for none.
template <class T>
struct FieldReader<std::unique_ptr<T>> {
    static void Read(std::unique_ptr<T>& out, const nlohmann::json& value, ReadContext& context) {
        out.reset();
        if (value.is_null()) return;
        out.reset(static_cast<T*>(ObjectReader::CreateObject(typeid(T), value, context)));
    }
};

// A JSON object; its member names are the keys, read as the key type (decimal text for numbers).
template <class K, class V, class Compare, class Allocator>
struct FieldReader<std::map<K, V, Compare, Allocator>> {
    static void Read(std::map<K, V, Compare, Allocator>& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_object()) context.Fail("expected an object");
        out.clear();
        for (auto it = value.begin(); it != value.end(); ++it) {
            ReadContext::Member member(context, it.key());
            K key{};
            if constexpr (std::is_same_v<K, std::string>) {
                key = it.key();
            } else {
                std::string error;
                const std::optional<nlohmann::json> parsed = JsonText::TryParse(it.key(), error);
                if (!parsed) context.Fail("the key is not a number");
                ReadValue(key, *parsed, context);
            }
            ReadValue(out[key], it.value(), context);
        }
    }
};

}  // namespace engine
