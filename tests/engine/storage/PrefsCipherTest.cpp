/*
 * Checks how encrypted preferences are bound to their key name and to the install that wrote them,
 * and how values in the earlier sealed form are taken over. The tests write through
 * EncryptedPrefs, then use PrefsDatabase to read or replace the raw sealed bytes beneath it.
 * Closing the database forces the next access to open the store again, which the tests use to show
 * what holds across a restart.
 */
#include <sys/stat.h>

#include <sodium.h>

#include "StorageFixture.h"
#include "engine/storage/Prefs.h"

using engine::Bytes;
using engine::EncryptedPrefs;
using engine::Log;
using engine::LogLevel;
using engine::PrefsDatabase;

namespace {

using PrefsCipherTest = StorageFixture;

constexpr auto kEncrypted = PrefsDatabase::Table::Encrypted;

// An integer sealed the way builds before the install key did: the nonce, then the value sealed without
// associated data under a key hashed from `passphrase`.
Bytes FirstFormInt(int value, std::string_view passphrase = "stunt-race local records") {
    // Passed to the hash as its key, so this text and the passphrase together decide the sealing
    // key; a change to either gives values that no longer open.
    constexpr std::string_view context = "stunt-race/prefs/xchacha20poly1305/v1";
    unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    crypto_generichash(key, sizeof key, reinterpret_cast<const unsigned char*>(passphrase.data()), passphrase.size(),
                       reinterpret_cast<const unsigned char*>(context.data()), context.size());
    // A leading byte of 2, then the integer with its low byte first: 1000 is stored as E8 03 00
    // 00.
    const Bytes plain{2, static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    // Nonce 24, plain 5 and tag 16 make 45 bytes.
    Bytes sealed(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    randombytes_buf(sealed.data(), crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, nullptr,
                                               plain.data(), plain.size(), nullptr, 0, nullptr, sealed.data(), key);
    return sealed;
}

TEST_F(PrefsCipherTest, AValueCopiedOverAnotherKeyDoesNotOpen) {
    EncryptedPrefs::SetInt("BOSS_ROUND_KEY", 1);
    EncryptedPrefs::SetInt("CURRENT_PASS_KEY", 99);
    // Copies intact sealed bytes under another name. They fail to open because of the key name
    // alone, as the original still reads 99 below.
    PrefsDatabase::Put(kEncrypted, "BOSS_ROUND_KEY", *PrefsDatabase::Get(kEncrypted, "CURRENT_PASS_KEY"));
    EXPECT_EQ(EncryptedPrefs::GetInt("BOSS_ROUND_KEY", -1), -1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"BOSS_ROUND_KEY\" is damaged or was tampered with"));
    EXPECT_EQ(EncryptedPrefs::GetInt("CURRENT_PASS_KEY", -1), 99);
    // Moving a readable value seals it again for its new key.
    EXPECT_TRUE(EncryptedPrefs::MoveKey("CURRENT_PASS_KEY", "BOSS_ROUND_KEY"));
    EXPECT_EQ(EncryptedPrefs::GetInt("BOSS_ROUND_KEY", -1), 99);
}

TEST_F(PrefsCipherTest, EachInstallSealsWithAKeyOfItsOwnKeptInTheDataFolder) {
    EncryptedPrefs::SetInt("SELECT_CAR_ID_KEY", 2000001);
    const auto keyFile = dir_ / "prefs.key";
    ASSERT_TRUE(std::filesystem::exists(keyFile));
    EXPECT_EQ(std::filesystem::file_size(keyFile), 32u);
    struct stat info{};
    ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const Bytes sealed = *PrefsDatabase::Get(kEncrypted, "SELECT_CAR_ID_KEY");
    // The value must open again after a reopen, with the key kept in the file.
    PrefsDatabase::Close();
    EXPECT_EQ(EncryptedPrefs::GetInt("SELECT_CAR_ID_KEY", -1), 2000001);

    // Another install's store: the same value under the same key does not open there.
    const auto other = dir_ / "other";
    // The order matters: the new folder is set first, then the cached folder is dropped, then the
    // store is closed so that the next use opens the one in the new place.
    engine::Settings::Set("data-dir", other.string());
    engine::DataFolder::Reset();
    PrefsDatabase::Close();
    // Gives the second install a store and a sealed value of its own before the first install's
    // bytes are put in.
    EncryptedPrefs::SetInt("unrelated", 1);
    PrefsDatabase::Put(kEncrypted, "SELECT_CAR_ID_KEY", sealed);
    EXPECT_EQ(EncryptedPrefs::GetInt("SELECT_CAR_ID_KEY", -1), -1);
}

TEST_F(PrefsCipherTest, AnOlderStoreIsResealedOnceAndTheSharedBuiltInKeyIsRefusedAfterwards) {
    PrefsDatabase::Put(kEncrypted, "BOSS_PROCESS_KEY", FirstFormInt(3));
    PrefsDatabase::Put(kEncrypted, "DAY_ONE_OLD_USER_KEY", FirstFormInt(1));
    // Forty bytes are just enough for a nonce and a tag, so this value is refused by
    // authentication and not for its length.
    const Bytes broken(40, 7);
    PrefsDatabase::Put(kEncrypted, "CURRENT_PASS_KEY", broken);

    EXPECT_EQ(EncryptedPrefs::GetInt("BOSS_PROCESS_KEY", -1), 3);
    EXPECT_EQ(EncryptedPrefs::GetInt("DAY_ONE_OLD_USER_KEY", -1), 1);
    // The current form starts with the byte 2, while the first form starts with its random nonce;
    // this shows that the stored bytes were rewritten.
    EXPECT_EQ(PrefsDatabase::Get(kEncrypted, "BOSS_PROCESS_KEY")->front(), 2);
    EXPECT_EQ(EncryptedPrefs::GetInt("CURRENT_PASS_KEY", -1), -1);
    EXPECT_EQ(PrefsDatabase::Get(kEncrypted, "CURRENT_PASS_KEY.unreadable-1"), broken);

    // Sealed with the text every install shared, after the store took the current form: a forgery.
    PrefsDatabase::Put(kEncrypted, "BOSS_PROCESS_KEY", FirstFormInt(1000));
    // Reopening gives the store another chance to convert old values, and it must not take it.
    PrefsDatabase::Close();
    EXPECT_EQ(EncryptedPrefs::GetInt("BOSS_PROCESS_KEY", -1), -1);
}

TEST_F(PrefsCipherTest, AStorageKeySettingStillOpensValuesItSealedInTheOlderForm) {
    engine::Settings::Set("storage-key", "this build's own text");
    PrefsDatabase::Put(kEncrypted, "BOSS_PROCESS_KEY", FirstFormInt(6, "this build's own text"));
    // Sealed with the default passphrase, which must not be tried once a storage-key is set.
    PrefsDatabase::Put(kEncrypted, "BOSS_ROUND_KEY", FirstFormInt(2));
    EXPECT_EQ(EncryptedPrefs::GetInt("BOSS_PROCESS_KEY", -1), 6);
    EXPECT_EQ(EncryptedPrefs::GetInt("BOSS_ROUND_KEY", -1), -1);
    // With the setting in place the key comes from its text, so no key file is made.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.key"));
}

}  // namespace
