#pragma once

#include <optional>
#include <string_view>

#include "engine/storage/PrefsDatabase.h"

namespace engine {

// Authenticated encryption of stored values (XChaCha20-Poly1305, a fresh random nonce per value), each value
// bound to the key it is stored under, so a value copied over another key does not open. The cipher key is the
// install's own: 32 random bytes made at first start and kept in the data folder as "prefs.key", unless the
// setting "storage-key" names a text to derive it from.
//
// Stored form: one form byte (2), the nonce, the sealed value; the row key is the associated data.
class PrefsCipher {
public:
    static Bytes Seal(const Bytes& plain, std::string_view key);
    // Nothing when the value was altered, cut short, sealed under another cipher key or for another row key.
    static std::optional<Bytes> Open(const Bytes& sealed, std::string_view key);
    // A value in the form older builds wrote: no form byte, not bound to its row, sealed with the key derived
    // from "storage-key" or, without it, from the built-in text every install shared.
    static std::optional<Bytes> OpenFirstForm(const Bytes& sealed);
};

}  // namespace engine
