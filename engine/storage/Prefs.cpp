/*
 * Keeps typed values under text keys in two database tables, one plain and one whose values
 * PrefsCipher seals together with their key. Setters put a kind byte before the payload and hand
 * it to Write; getters go through Read, which opens the value and checks its size and kind. The
 * Get methods use ReadOrReport, which moves an unusable value aside and lets the caller's default
 * stand in. Reading, writing or moving an encrypted value first runs UpgradeStoredForm.
 */
#include "engine/storage/Prefs.h"

#include <bit>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefsCipher.h"
#include "engine/storage/PrefsDatabase.h"

namespace engine {
namespace {

// Stored form of a value: one kind byte, then the payload (numbers as 4 bytes, little-endian).
enum class Kind : std::uint8_t { String = 1, Int = 2, Float = 3 };

constexpr PrefsDatabase::Table TableOf(PrefsLayer layer) {
    return layer == PrefsLayer::Plain ? PrefsDatabase::Table::Plain : PrefsDatabase::Table::Encrypted;
}

constexpr const char* NameOf(PrefsLayer layer) { return layer == PrefsLayer::Plain ? "PlayerPrefs" : "EncryptedPrefs"; }

// Guards Decode, which indexes four bytes without checking. A kind byte outside the enumeration
// matches no case and gives false.
bool SizeFits(Kind kind, std::size_t size) {
    switch (kind) {
        case Kind::String: return true;
        case Kind::Int:
        case Kind::Float: return size == 4;
    }
    return false;
}

// For example, the Int 258 becomes the bytes 2, 2, 1, 0, 0: the kind, then the number with its
// lowest byte first.
Bytes Encode(Kind kind, std::uint32_t bits) {
    return {static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// Needs four bytes, which SizeFits has ensured for numbers. The top byte is made unsigned before
// its shift, since 0x80 or more shifted by 24 as an int would reach the sign bit.
std::uint32_t Decode(const Bytes& payload) {
    return payload[0] | payload[1] << 8 | payload[2] << 16 | static_cast<std::uint32_t>(payload[3]) << 24;
}

constexpr const char* kFormKey = "encrypted-form";
const Bytes kCurrentForm{2};

// A store written by an older build holds values in the first sealed form. They are re-sealed in the current
// form, bound to their keys, in one transaction the first time each store is used; from then on a value in the
// first form (one sealed with the built-in key every install shared, say) is refused like any forgery.
void UpgradeStoredForm() {
    static std::mutex mutex;
    static std::uint64_t upgraded = 0;
    std::lock_guard lock(mutex);
    // A generation other than the last one handled means the marker has to be looked up again;
    // otherwise the call ends here cheaply.
    const std::uint64_t generation = PrefsDatabase::Generation();
    if (generation == upgraded) return;
    upgraded = generation;
    if (PrefsDatabase::Get(PrefsDatabase::Table::Meta, kFormKey) == kCurrentForm) return;
    int resealed = 0;
    PrefsDatabase::Transaction([&resealed] {
        for (const std::string& key : PrefsDatabase::Keys(PrefsDatabase::Table::Encrypted)) {
            std::optional<Bytes> stored = PrefsDatabase::Get(PrefsDatabase::Table::Encrypted, key);
            // A value that already opens under its own key needs no work. One that opens in
            // neither form is left as it is, and a later Read reports it as Unreadable.
            if (!stored || PrefsCipher::Open(*stored, key)) continue;
            if (std::optional<Bytes> plain = PrefsCipher::OpenFirstForm(*stored)) {
                PrefsDatabase::Put(PrefsDatabase::Table::Encrypted, key, PrefsCipher::Seal(*plain, key));
                ++resealed;
            }
        }
        // Written in the same transaction as the re-sealed values, so the marker is not stored
        // without them.
        PrefsDatabase::Put(PrefsDatabase::Table::Meta, kFormKey, kCurrentForm);
    });
    if (resealed > 0) Log::InfoF("EncryptedPrefs: {0} values of an older build re-sealed to their keys", resealed);
}

template <PrefsLayer Layer>
bool Write(std::string_view key, Bytes value) {
    if constexpr (Layer == PrefsLayer::Encrypted) {
        UpgradeStoredForm();
        value = PrefsCipher::Seal(value, key);
    }
    return PrefsDatabase::Put(TableOf(Layer), key, value);
}

// Fills `payload` only on Found. Stored bytes 2, 5, 0, 0, 0 read as Int give 5, 0, 0, 0; read as
// Float they give WrongType; with one byte fewer they are Unreadable whichever kind is asked for.
template <PrefsLayer Layer>
PrefsStatus Read(std::string_view key, Kind kind, Bytes& payload) {
    if constexpr (Layer == PrefsLayer::Encrypted) UpgradeStoredForm();
    std::optional<Bytes> stored = PrefsDatabase::Get(TableOf(Layer), key);
    if (!stored) return PrefsStatus::Missing;
    if constexpr (Layer == PrefsLayer::Encrypted) stored = PrefsCipher::Open(*stored, key);
    // Covers a failed Open as well as a value with no kind byte, which the next line would index.
    if (!stored || stored->empty()) return PrefsStatus::Unreadable;
    auto storedKind = static_cast<Kind>((*stored)[0]);
    if (!SizeFits(storedKind, stored->size() - 1)) return PrefsStatus::Unreadable;
    if (storedKind != kind) return PrefsStatus::WrongType;
    payload.assign(stored->begin() + 1, stored->end());
    return PrefsStatus::Found;
}

// The payload under `key`, or nothing after logging why the default is used. A value that cannot be used is
// kept under a backup key first, so the next write of `key` cannot destroy it.
template <PrefsLayer Layer>
std::optional<Bytes> ReadOrReport(std::string_view key, Kind kind) {
    Bytes payload;
    switch (Read<Layer>(key, kind, payload)) {
        case PrefsStatus::Found: return payload;
        // An absent key is no error, so the default is used without a log line.
        case PrefsStatus::Missing: break;
        case PrefsStatus::WrongType:
            // SetAside does its move while the arguments are evaluated; the backup key it returns
            // is what gets logged.
            Log::WarningF("{0}: \"{1}\" holds another kind of value; using the default and keeping it under \"{2}\"",
                          NameOf(Layer), key, Prefs<Layer>::SetAside(key));
            break;
        case PrefsStatus::Unreadable:
            Log::ErrorF("{0}: the value under \"{1}\" is damaged or was tampered with; using the default and "
                        "keeping it under \"{2}\"",
                        NameOf(Layer), key, Prefs<Layer>::SetAside(key));
            break;
    }
    return std::nullopt;
}

}  // namespace

template <PrefsLayer Layer>
bool Prefs<Layer>::SetString(std::string_view key, std::string_view value) {
    // The kind byte is stored even for an empty text, so an empty string stays distinct from a
    // missing key.
    Bytes bytes{static_cast<std::uint8_t>(Kind::String)};
    bytes.insert(bytes.end(), value.begin(), value.end());
    return Write<Layer>(key, std::move(bytes));
}

template <PrefsLayer Layer>
std::string Prefs<Layer>::GetString(std::string_view key, std::string_view fallback) {
    auto payload = ReadOrReport<Layer>(key, Kind::String);
    return payload ? std::string(payload->begin(), payload->end()) : std::string(fallback);
}

// Leaves `value` untouched unless the status is Found. Unlike GetString it neither logs nor moves
// the stored value, so the caller decides what to do.
template <PrefsLayer Layer>
PrefsStatus Prefs<Layer>::TryGetString(std::string_view key, std::string& value) {
    Bytes payload;
    PrefsStatus status = Read<Layer>(key, Kind::String, payload);
    if (status == PrefsStatus::Found) value.assign(payload.begin(), payload.end());
    return status;
}

// Negative numbers pass through their unsigned bit pattern: -1 is stored as four 0xFF bytes, and
// GetInt casts it back.
template <PrefsLayer Layer>
bool Prefs<Layer>::SetInt(std::string_view key, int value) {
    return Write<Layer>(key, Encode(Kind::Int, static_cast<std::uint32_t>(value)));
}

template <PrefsLayer Layer>
int Prefs<Layer>::GetInt(std::string_view key, int fallback) {
    auto payload = ReadOrReport<Layer>(key, Kind::Int);
    return payload ? static_cast<int>(Decode(*payload)) : fallback;
}

// Stores the exact bits, so no rounding occurs on the way through: 1.0f is 0x3F800000, stored as
// 00 00 80 3F.
template <PrefsLayer Layer>
bool Prefs<Layer>::SetFloat(std::string_view key, float value) {
    return Write<Layer>(key, Encode(Kind::Float, std::bit_cast<std::uint32_t>(value)));
}

template <PrefsLayer Layer>
float Prefs<Layer>::GetFloat(std::string_view key, float fallback) {
    auto payload = ReadOrReport<Layer>(key, Kind::Float);
    return payload ? std::bit_cast<float>(Decode(*payload)) : fallback;
}

// There is no separate kind for booleans: they share Int, so GetInt can read the same key and
// GetBool takes any non-zero number as true.
template <PrefsLayer Layer>
bool Prefs<Layer>::SetBool(std::string_view key, bool value) {
    return SetInt(key, value ? 1 : 0);
}

template <PrefsLayer Layer>
bool Prefs<Layer>::GetBool(std::string_view key, bool fallback) {
    return GetInt(key, fallback ? 1 : 0) != 0;
}

// Tests presence only, without opening the value, so it is also true for a key whose value cannot
// be read.
template <PrefsLayer Layer>
bool Prefs<Layer>::HasKey(std::string_view key) {
    return PrefsDatabase::Has(TableOf(Layer), key);
}

template <PrefsLayer Layer>
void Prefs<Layer>::DeleteKey(std::string_view key) {
    PrefsDatabase::Delete(TableOf(Layer), key);
}

template <PrefsLayer Layer>
void Prefs<Layer>::DeleteAll() {
    PrefsDatabase::DeleteAll(TableOf(Layer));
}

// A sealed value opens only under the key it was sealed with, so a plain rename would make a good
// one unreadable. Returns false when an encrypted `from` does not exist.
template <PrefsLayer Layer>
bool Prefs<Layer>::MoveKey(std::string_view from, std::string_view to) {
    if constexpr (Layer == PrefsLayer::Encrypted) {
        // A readable value is sealed again for its new key; anything else moves as it is, for inspection.
        UpgradeStoredForm();
        std::optional<Bytes> stored = PrefsDatabase::Get(TableOf(Layer), from);
        if (!stored) return false;
        if (std::optional<Bytes> plain = PrefsCipher::Open(*stored, from)) {
            // One transaction, so an interruption cannot leave the value under both keys or under
            // neither.
            return PrefsDatabase::Transaction([&] {
                PrefsDatabase::Put(TableOf(Layer), to, PrefsCipher::Seal(*plain, to));
                PrefsDatabase::Delete(TableOf(Layer), from);
            });
        }
    }
    // Reached by plain values and by sealed ones that do not open under `from`.
    return PrefsDatabase::Rename(TableOf(Layer), from, to);
}

// Counts up to the first free name, so earlier backups are not overwritten: "gold" goes to
// "gold.unreadable-1", or to "gold.unreadable-2" if that is taken.
template <PrefsLayer Layer>
std::string Prefs<Layer>::SetAside(std::string_view key) {
    std::string backup;
    for (int n = 1;; ++n) {
        backup = std::string(key) + ".unreadable-" + std::to_string(n);
        if (!HasKey(backup)) break;
    }
    MoveKey(key, backup);
    return backup;
}

template <PrefsLayer Layer>
void Prefs<Layer>::Save() {
    // Takes no table, so saving through either layer makes the same call.
    PrefsDatabase::Checkpoint();
}

// The member bodies are defined in this source file, so other files can link only against the
// layers instantiated here; a new layer needs its own line.
template class Prefs<PrefsLayer::Plain>;
template class Prefs<PrefsLayer::Encrypted>;

}  // namespace engine
