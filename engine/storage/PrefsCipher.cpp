/*
 * Seals single values for storage and opens them again, in the current form and in the older one.
 * Seal and Open both take the cipher key from CurrentKey, which derives it from the "storage-key"
 * setting or, when that is empty, loads or creates the install's key file, and remembers the
 * result behind a mutex. Both also rebuild the same associated data from the row key, so a value
 * opens only under the key it was sealed for. OpenFirstForm bypasses that cache and the binding,
 * but ends in the same Decrypt, where a failed check gives an empty optional.
 */
#include "engine/storage/PrefsCipher.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>

#include <sodium.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

// Older builds sealed every install's values with a key derived from this text; such values are only read
// once, when an older store is brought to the current form.
constexpr std::string_view kFirstFormPassphrase = "stunt-race local records";
// Separates this use of a passphrase from any other hash of it.
constexpr std::string_view kContext = "stunt-race/prefs/xchacha20poly1305/v1";
// Part of the associated data of each sealed value: with another text here, values already stored
// would no longer open.
constexpr std::string_view kBinding = "stunt-race/prefs/v2";
constexpr std::uint8_t kForm = 2;
constexpr const char* kKeyFile = "prefs.key";
constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;

using Key = std::array<std::uint8_t, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

// sodium_init may be called repeatedly and returns 1 when already initialised, so only a negative
// result is a failure.
void InitSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

// The context goes in as the hash key, so the same passphrase gives the same cipher key in every
// run as long as kContext stays unchanged.
Key Derive(std::string_view passphrase) {
    InitSodium();
    Key key{};
    crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(passphrase.data()),
                       passphrase.size(), reinterpret_cast<const unsigned char*>(kContext.data()), kContext.size());
    return key;
}

bool ReadKeyFile(const std::filesystem::path& path, Key& key) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != key.size()) {
        std::error_code ec;
        const std::filesystem::path aside = path.string() + ".broken";
        // Moving the file away keeps its bytes, as the new key file is renamed onto this same
        // path.
        std::filesystem::rename(path, aside, ec);
        Log::ErrorF("The install key {0} is damaged; it was moved to {1} and a new key made, so values sealed "
                    "under the old one cannot be read",
                    path.string(), aside.string());
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), key.begin());
    sodium_memzero(bytes.data(), bytes.size());
    return true;
}

// Made once per install, readable by its owner only; written whole or not at all.
Key MakeKeyFile(const std::filesystem::path& path) {
    Key key{};
    randombytes_buf(key.data(), key.size());
    const std::string temporary = path.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The bytes are flushed before the rename, so the final name does not come to stand for a
    // half-written key.
    bool ok = fd >= 0 && ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    if (ok) std::filesystem::rename(temporary, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        Log::ErrorF("Cannot write the install key {0}; saved values will not open in the next run", path.string());
    }
    // Returned even when the file could not be written: values then still seal and open during
    // this run.
    return key;
}

Key InstallKey() {
    InitSodium();
    const std::filesystem::path path = DataFolder::Path() / kKeyFile;
    Key key{};
    if (!ReadKeyFile(path, key)) key = MakeKeyFile(path);
    return key;
}

struct KeyCache {
    std::mutex mutex;
    std::string source;  // the passphrase, or the key file's path
    Key key{};
    bool ready = false;
};

Key CurrentKey() {
    static KeyCache cache;
    const std::string passphrase = Settings::Get("storage-key");
    // The path is part of the source, so a changed data folder loads that folder's key instead of
    // reusing the cached one.
    const std::string source = passphrase.empty() ? "file:" + (DataFolder::Path() / kKeyFile).string() : passphrase;
    // Held while the key is loaded or made, so two threads starting together cannot each create a
    // key file.
    std::lock_guard lock(cache.mutex);
    if (!cache.ready || cache.source != source) {
        cache.key = passphrase.empty() ? InstallKey() : Derive(passphrase);
        cache.source = source;
        cache.ready = true;
    }
    return cache.key;
}

// The prefix, a zero byte, then the row key: "coins" gives 19 + 1 + 5 = 25 bytes.
Bytes Binding(std::string_view key) {
    Bytes binding(kBinding.begin(), kBinding.end());
    binding.push_back(0);
    binding.insert(binding.end(), key.begin(), key.end());
    return binding;
}

// `size` counts the ciphertext and its tag. The key comes by value, so the wipe below clears this
// copy and leaves the cached one intact.
std::optional<Bytes> Decrypt(const std::uint8_t* nonce, const std::uint8_t* sealed, std::size_t size,
                             const Bytes& binding, Key key) {
    if (size < kTag) return std::nullopt;
    Bytes plain(size - kTag);
    unsigned long long length = 0;
    const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &length, nullptr, sealed, size,
                                                              binding.data(), binding.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    if (rc != 0) return std::nullopt;
    plain.resize(length);
    return plain;
}

}  // namespace

Bytes PrefsCipher::Seal(const Bytes& plain, std::string_view key) {
    // Must come before the nonce is drawn, since fetching the key is what initialises libsodium.
    Key cipherKey = CurrentKey();
    const Bytes binding = Binding(key);
    // With a 24-byte nonce and a 16-byte tag, a 5-byte value takes 1 + 24 + 5 + 16 = 46 bytes.
    Bytes sealed(1 + kNonce + plain.size() + kTag);
    sealed[0] = kForm;
    randombytes_buf(sealed.data() + 1, kNonce);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + 1 + kNonce, &length, plain.data(), plain.size(),
                                               binding.data(), binding.size(), nullptr, sealed.data() + 1,
                                               cipherKey.data());
    sealed.resize(1 + kNonce + length);
    sodium_memzero(cipherKey.data(), cipherKey.size());
    return sealed;
}

std::optional<Bytes> PrefsCipher::Open(const Bytes& sealed, std::string_view key) {
    // An empty value seals to 41 bytes, the shortest input accepted here.
    if (sealed.size() < 1 + kNonce + kTag || sealed[0] != kForm) return std::nullopt;
    return Decrypt(sealed.data() + 1, sealed.data() + 1 + kNonce, sealed.size() - 1 - kNonce, Binding(key),
                   CurrentKey());
}

std::optional<Bytes> PrefsCipher::OpenFirstForm(const Bytes& sealed) {
    if (sealed.size() < kNonce + kTag) return std::nullopt;
    const std::string passphrase = Settings::Get("storage-key");
    // No form byte here, so the nonce starts at offset 0, and the empty binding matches values
    // sealed without a row key.
    return Decrypt(sealed.data(), sealed.data() + kNonce, sealed.size() - kNonce, {},
                   Derive(passphrase.empty() ? kFirstFormPassphrase : passphrase));
}

}  // namespace engine
