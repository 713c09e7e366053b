#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// Everything a graphic's mesh (or a layout) is built from, folded into a 128-bit digest, so the canvas update
// can tell an unchanged graphic from a changed one without a setter on every field, and without keeping or
// comparing a copy of the inputs: a screen of thousands of graphics stays in the processor's caches. Two
// different input lists share a digest with a chance of about 2^-128. Values go in one scalar at a time, so no
// padding byte ever takes part.
class MeshInputs {
public:
    template <class T>
        requires(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
    void Add(T value) {
        static_assert(sizeof(T) <= sizeof(std::uint64_t));
        std::uint64_t word = 0;
        std::memcpy(&word, &value, sizeof(T));
        Mix(word);
    }
    // Two floats go in as one word.
    void Add(float a, float b) {
        std::uint32_t low, high;
        std::memcpy(&low, &a, sizeof low);
        std::memcpy(&high, &b, sizeof high);
        Mix(low | static_cast<std::uint64_t>(high) << 32);
    }
    void Add(Vector2 v) { Add(v.x, v.y); }
    void Add(const Vector4& v) {
        Add(v.x, v.y);
        Add(v.z, v.w);
    }
    void Add(const Rect& r) {
        Add(r.x, r.y);
        Add(r.width, r.height);
    }
    void Add(const Color& c) {
        Add(c.r, c.g);
        Add(c.b, c.a);
    }
    // The length first, so "ab" + "c" and "a" + "bc" differ.
    void Add(std::string_view s) {
        Add(s.size());
        std::size_t i = 0;
        for (; i + sizeof(std::uint64_t) <= s.size(); i += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, sizeof word);
            Mix(word);
        }
        if (i < s.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, s.data() + i, s.size() - i);
            Mix(word);
        }
    }

    // Another digest, as one value.
    void Add(const MeshInputs& other) {
        Mix(other.first_);
        Mix(other.second_);
        Mix(other.count_);
    }

    void Clear() { *this = MeshInputs(); }
    friend bool operator==(const MeshInputs& a, const MeshInputs& b) {
        return a.first_ == b.first_ && a.second_ == b.second_ && a.count_ == b.count_;
    }

private:
    // Two lanes of different multiply-and-shift mixes: a list that collides in one is all but sure not to in
    // the other.
    void Mix(std::uint64_t word) {
        first_ = (first_ ^ word) * 0x9e3779b97f4a7c15ull;
        first_ ^= first_ >> 29;
        second_ = (second_ + word) * 0xff51afd7ed558ccdull;
        second_ = (second_ << 31) | (second_ >> 33);
        ++count_;
    }

    std::uint64_t first_ = 0x243f6a8885a308d3ull;
    std::uint64_t second_ = 0x13198a2e03707344ull;
    std::uint64_t count_ = 0;
};

}  // namespace engine
