#pragma once

#include <cstring>
#include <optional>
#include <type_traits>

namespace engine {

// What was made from the last key asked for, made again only for another key. Keys are compared bit for bit:
// keys equal only by value (0 and -0) may make other values.
template <class Key, class Value>
class BitwiseCache {
    static_assert(std::is_trivially_copyable_v<Key>, "keys are compared as bytes");

public:
    template <class Make>
    const Value& Get(const Key& key, Make&& make) {
        if (!key_ || std::memcmp(&key, &*key_, sizeof key) != 0) {
            value_ = make(key);
            key_ = key;
        }
        return value_;
    }

private:
    std::optional<Key> key_;
    Value value_{};
};

}  // namespace engine
