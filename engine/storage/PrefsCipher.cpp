#include "engine/storage/PrefsCipher.h"

#include <array>
#include <mutex>
#include <stdexcept>
#include <string>

#include <sodium.h>

#include "engine/platform/Settings.h"

namespace engine {
namespace {

constexpr std::string_view kDefaultPassphrase = "stunt-race local records";
// Separates this use of the passphrase from any other hash of it.
constexpr std::string_view kContext = "stunt-race/prefs/xchacha20poly1305/v1";

using Key = std::array<std::uint8_t, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

struct KeyCache {
    std::mutex mutex;
    std::string passphrase;
    Key key{};
    bool ready = false;
};

Key CurrentKey() {
    static KeyCache cache;
    std::string passphrase = Settings::Get("storage-key", kDefaultPassphrase);
    std::lock_guard lock(cache.mutex);
    if (!cache.ready || cache.passphrase != passphrase) {
        if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
        crypto_generichash(cache.key.data(), cache.key.size(), reinterpret_cast<const unsigned char*>(passphrase.data()),
                           passphrase.size(), reinterpret_cast<const unsigned char*>(kContext.data()), kContext.size());
        cache.passphrase = std::move(passphrase);
        cache.ready = true;
    }
    return cache.key;
}

}  // namespace

Bytes PrefsCipher::Seal(const Bytes& plain) {
    Key key = CurrentKey();
    constexpr std::size_t nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    Bytes sealed(nonceSize + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    randombytes_buf(sealed.data(), nonceSize);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + nonceSize, &length, plain.data(), plain.size(), nullptr,
                                               0, nullptr, sealed.data(), key.data());
    sealed.resize(nonceSize + length);
    sodium_memzero(key.data(), key.size());
    return sealed;
}

std::optional<Bytes> PrefsCipher::Open(const Bytes& sealed) {
    constexpr std::size_t nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    if (sealed.size() < nonceSize + crypto_aead_xchacha20poly1305_ietf_ABYTES) return std::nullopt;
    Key key = CurrentKey();
    Bytes plain(sealed.size() - nonceSize - crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long length = 0;
    int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &length, nullptr, sealed.data() + nonceSize,
                                                        sealed.size() - nonceSize, nullptr, 0, sealed.data(),
                                                        key.data());
    sodium_memzero(key.data(), key.size());
    if (rc != 0) return std::nullopt;
    plain.resize(length);
    return plain;
}

}  // namespace engine
