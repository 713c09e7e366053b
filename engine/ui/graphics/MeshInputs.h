#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// Everything a graphic's mesh is built from, flattened to bytes, so the canvas update can tell an unchanged
// graphic from a changed one without a setter on every field. Values go in one scalar at a time, so no
// padding byte ever takes part in a comparison.
class MeshInputs {
public:
    template <class T>
        requires(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
    void Add(T value) {
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Vector4& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
        Add(v.w);
    }
    void Add(const Rect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    // The length first, so "ab" + "c" and "a" + "bc" differ.
    void Add(std::string_view s) {
        Add(s.size());
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }

    void Clear() { bytes_.clear(); }
    bool empty() const { return bytes_.empty(); }
    friend bool operator==(const MeshInputs& a, const MeshInputs& b) { return a.bytes_ == b.bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace engine
