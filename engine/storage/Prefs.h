#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

enum class PrefsLayer { Plain, Encrypted };

// What a read found under a key.
enum class PrefsStatus {
    Found,
    Missing,
    WrongType,   // the key holds another kind of value
    Unreadable,  // the stored bytes are damaged or, in the encrypted layer, were tampered with
};

// The persistent key-value store: typed values (string, integer, float, boolean, enumeration) under text keys,
// each read with a default for a missing key. Every write is on disk when it returns. `PlayerPrefs` keeps values
// as they are; `EncryptedPrefs` seals each one to its key. A value that fails its check, or holds another kind,
// reads as the default with the reason logged, never as garbage, and is first moved to a backup key so that the
// next write cannot overwrite it. The two layers do not share keys. Booleans and enumerations are stored as
// integers (true as 1), so a flag written with SetInt(key, 1) reads as true and an enumeration as its number.
template <PrefsLayer Layer>
class Prefs {
public:
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int fallback = 0);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static bool SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool fallback = false);

    template <class E>
        requires std::is_enum_v<E>
    static bool SetEnum(std::string_view key, E value) {
        return SetInt(key, static_cast<int>(value));
    }
    template <class E>
        requires std::is_enum_v<E>
    static E GetEnum(std::string_view key, E fallback) {
        return static_cast<E>(GetInt(key, static_cast<int>(fallback)));
    }

    // The string under `key` and what was found; `value` is only set when Found. Logs nothing.
    static PrefsStatus TryGetString(std::string_view key, std::string& value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Moves the stored value to another key: a readable encrypted value is sealed again for its new key,
    // anything else moves exactly as it is; false when `from` is absent.
    static bool MoveKey(std::string_view from, std::string_view to);
    // Moves the value under `key` to the first free "<key>.unreadable-<n>" and returns that key.
    static std::string SetAside(std::string_view key);
    // Writes are already durable; this only folds the write-ahead log into the database file.
    static void Save();
};

using PlayerPrefs = Prefs<PrefsLayer::Plain>;
using EncryptedPrefs = Prefs<PrefsLayer::Encrypted>;

extern template class Prefs<PrefsLayer::Plain>;
extern template class Prefs<PrefsLayer::Encrypted>;

}  // namespace engine
