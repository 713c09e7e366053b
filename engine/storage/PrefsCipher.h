#pragma once

#include <optional>

#include "engine/storage/PrefsDatabase.h"

namespace engine {

// Authenticated encryption of stored values (XChaCha20-Poly1305, a fresh random nonce per value). The key is
// derived from the setting "storage-key"; its default is a fixed text, so a build that must keep its records
// private sets its own text.
class PrefsCipher {
public:
    static Bytes Seal(const Bytes& plain);
    // Nothing when the value was altered, cut short or sealed under another key.
    static std::optional<Bytes> Open(const Bytes& sealed);
};

}  // namespace engine
