/*
 * Exercises the plain and the encrypted preference layers over one SQLite store. The typed suite
 * runs the same tests on both layers, to hold them to one contract for kinds, defaults, deletes
 * and moves. The remaining tests cover what differs or lies below: separate key spaces, sealed
 * bytes, damaged values, a killed process, a broken file and a change of data folder. Many of them
 * close the database between write and read, so that the answer comes from disk.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <limits>

#include "StorageFixture.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"

using engine::EncryptedPrefs;
using engine::Log;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PrefsDatabase;
using engine::PrefsStatus;

namespace {

// Includes a negative value, so that a conversion which drops the sign would show.
enum class Country : int { China = 0, England = 7, Hidden = -3 };

template <class Store>
class PrefsLayerTest : public StorageFixture {};

using Layers = ::testing::Types<PlayerPrefs, EncryptedPrefs>;
// Each TYPED_TEST below runs once per listed type, with TypeParam as the layer under test.
TYPED_TEST_SUITE(PrefsLayerTest, Layers);

TYPED_TEST(PrefsLayerTest, EveryKindReadsBackWhatWasWrittenAfterReopening) {
    using Store = TypeParam;
    // The length is given because a plain C string would end at the NUL and leave just "a".
    const std::string withNul("a\0b", 3);
    ASSERT_TRUE(Store::SetString("empty", ""));
    Store::SetString("chinese", "结束记录，崩溃测试");
    Store::SetString("nul", withNul);
    Store::SetInt("min", std::numeric_limits<int>::min());
    Store::SetInt("max", std::numeric_limits<int>::max());
    Store::SetFloat("float", -0.1f);
    Store::SetBool("bool", true);
    Store::SetEnum("enum", Country::Hidden);

    // Drops the open connection, so the reads below must find the values in a reopened store.
    PrefsDatabase::Close();

    // A stored empty string counts as a value and must not be taken for a missing key.
    EXPECT_EQ(Store::GetString("empty", "default"), "");
    EXPECT_EQ(Store::GetString("chinese"), "结束记录，崩溃测试");
    EXPECT_EQ(Store::GetString("nul"), withNul);
    EXPECT_EQ(Store::GetInt("min", 5), std::numeric_limits<int>::min());
    EXPECT_EQ(Store::GetInt("max", 5), std::numeric_limits<int>::max());
    EXPECT_EQ(Store::GetFloat("float", 5), -0.1f);
    EXPECT_TRUE(Store::GetBool("bool", false));
    EXPECT_EQ(Store::GetEnum("enum", Country::China), Country::Hidden);
    // Log entries would betray a value that was read by way of a warning or an error.
    EXPECT_TRUE(Log::Entries().empty());
}

TYPED_TEST(PrefsLayerTest, BooleansAndEnumerationsAreStoredAsIntegers) {
    using Store = TypeParam;
    // Written as one kind and read as another in both directions: the three kinds share one stored
    // form, so this is no type mismatch.
    Store::SetInt("BEEN_RATE_KEY", 1);
    EXPECT_TRUE(Store::GetBool("BEEN_RATE_KEY", false));
    Store::SetBool("BOSS_LEVEL_OPEN_KEY", false);
    EXPECT_EQ(Store::GetInt("BOSS_LEVEL_OPEN_KEY", -1), 0);
    Store::SetEnum("Il8nCountrySaveKey", Country::England);
    EXPECT_EQ(Store::GetInt("Il8nCountrySaveKey", -1), 7);
}

TYPED_TEST(PrefsLayerTest, MissingKeysGiveTheDefaultAndDeletesRemove) {
    using Store = TypeParam;
    EXPECT_EQ(Store::GetInt("absent", -1), -1);
    EXPECT_EQ(Store::GetString("absent", "x"), "x");
    EXPECT_EQ(Store::GetEnum("absent", Country::England), Country::England);
    EXPECT_FALSE(Store::HasKey("absent"));

    Store::SetInt("a", 1);
    Store::SetInt("b", 2);
    // The second write to "a" replaces the first and leaves "b" alone.
    Store::SetInt("a", 3);
    EXPECT_EQ(Store::GetInt("a", 0), 3);
    Store::DeleteKey("a");
    EXPECT_FALSE(Store::HasKey("a"));
    EXPECT_TRUE(Store::HasKey("b"));
    Store::DeleteAll();
    EXPECT_FALSE(Store::HasKey("b"));
    EXPECT_TRUE(Log::Entries().empty());
}

TYPED_TEST(PrefsLayerTest, AnotherKindUnderTheKeyGivesTheDefaultAndIsKeptAside) {
    using Store = TypeParam;
    Store::SetString("key", "12");
    // The text "12" is not parsed as a number; the stored kind decides, so the default comes back.
    EXPECT_EQ(Store::GetInt("key", -1), -1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"key\" holds another kind of value"));
    Store::SetInt("key", 3);
    // The mismatched value was moved to a numbered key when the new kind was written, so the old
    // text can still be recovered.
    EXPECT_EQ(Store::GetString("key.unreadable-1"), "12");
    EXPECT_EQ(Store::GetInt("key", -1), 3);
    std::string text;
    Store::SetInt("number", 4);
    // TryGet reports why a read failed, where Get would hide it behind the default.
    EXPECT_EQ(Store::TryGetString("number", text), PrefsStatus::WrongType);
}

TYPED_TEST(PrefsLayerTest, MoveKeyCarriesTheValueAndReplacesTheTarget) {
    using Store = TypeParam;
    Store::SetString("from", "record");
    Store::SetString("to", "old");
    EXPECT_TRUE(Store::MoveKey("from", "to"));
    EXPECT_FALSE(Store::HasKey("from"));
    EXPECT_EQ(Store::GetString("to"), "record");
    // The source is gone after the first move, so a second one has nothing to carry and returns
    // false.
    EXPECT_FALSE(Store::MoveKey("from", "elsewhere"));
}

using PrefsTest = StorageFixture;

TEST_F(PrefsTest, LayersKeepSeparateKeys) {
    PlayerPrefs::SetInt("shared", 1);
    EXPECT_FALSE(EncryptedPrefs::HasKey("shared"));
    // The same name in both layers: a write to one must neither show up in the other nor overwrite
    // it.
    EncryptedPrefs::SetInt("shared", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("shared", 0), 1);
    EXPECT_EQ(EncryptedPrefs::GetInt("shared", 0), 2);
}

TEST_F(PrefsTest, EncryptedValuesAreNotStoredInTheClear) {
    EncryptedPrefs::SetString("CURRENCY_SAVE_KEY", "12345,6,7");
    auto stored = PrefsDatabase::Get(PrefsDatabase::Table::Encrypted, "CURRENCY_SAVE_KEY");
    ASSERT_TRUE(stored);
    std::string raw(stored->begin(), stored->end());
    EXPECT_EQ(raw.find("12345"), std::string::npos);
    // A fresh nonce per write: the same value never gives the same bytes twice.
    EncryptedPrefs::SetString("CURRENCY_SAVE_KEY", "12345,6,7");
    EXPECT_NE(*PrefsDatabase::Get(PrefsDatabase::Table::Encrypted, "CURRENCY_SAVE_KEY"), *stored);
}

TEST_F(PrefsTest, DamagedEncryptedValuesReadAsUnreadableNotAsGarbage) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*damage)(engine::Bytes&);
    };
    // The first two cases fail authentication; the last two are too short to hold a nonce, so the
    // length has to be checked before any bytes are used.
    const Case cases[] = {
        {"one bit flipped", [](engine::Bytes& b) { b[b.size() / 2] ^= 0x01; }},
        {"tag cut off", [](engine::Bytes& b) { b.resize(b.size() - 1); }},
        {"shorter than a nonce", [](engine::Bytes& b) { b.resize(10); }},
        {"empty", [](engine::Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        EncryptedPrefs::SetInt("SELECT_CAR_ID_KEY", 2000001);
        auto stored = *PrefsDatabase::Get(PrefsDatabase::Table::Encrypted, "SELECT_CAR_ID_KEY");
        c.damage(stored);
        // Puts the damaged bytes back beneath the encrypted layer, which would otherwise seal them
        // as a new value.
        PrefsDatabase::Put(PrefsDatabase::Table::Encrypted, "SELECT_CAR_ID_KEY", stored);

        std::string text = "untouched";
        EXPECT_EQ(EncryptedPrefs::TryGetString("SELECT_CAR_ID_KEY", text), PrefsStatus::Unreadable);
        // A failed read must leave the output argument as it was.
        EXPECT_EQ(text, "untouched");
        EXPECT_EQ(EncryptedPrefs::GetInt("SELECT_CAR_ID_KEY", -1), -1);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"SELECT_CAR_ID_KEY\" is damaged or was tampered with"));
        // Kept as it was found before the game's next write of the key.
        EncryptedPrefs::SetInt("SELECT_CAR_ID_KEY", 5);
        EXPECT_EQ(PrefsDatabase::Get(PrefsDatabase::Table::Encrypted, "SELECT_CAR_ID_KEY.unreadable-1"), stored);
        // Also clears the copy that was set aside, so that the next case gets the suffix 1 again.
        EncryptedPrefs::DeleteAll();
    }
}

TEST_F(PrefsTest, ValuesSealedUnderAnotherStorageKeyAreUnreadable) {
    EncryptedPrefs::SetFloat("MusicVolumeKey", 0.5f);
    // Takes effect without reopening the store: the old value stops opening at once, and a new
    // write under the changed key reads back.
    engine::Settings::Set("storage-key", "another text");
    EXPECT_EQ(EncryptedPrefs::GetFloat("MusicVolumeKey", -1), -1);
    EncryptedPrefs::SetFloat("MusicVolumeKey", 0.25f);
    EXPECT_EQ(EncryptedPrefs::GetFloat("MusicVolumeKey", -1), 0.25f);
}

TEST_F(PrefsTest, AWriteSurvivesTheProcessBeingKilledRightAfterItReturned) {
    EncryptedPrefs::SetInt("BOSS_ROUND_KEY", 1);
    PrefsDatabase::Close();  // a connection must not cross fork()

    pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child writes to both layers and is killed without closing the store, so nothing but the
    // writes themselves can have made the data durable.
    if (child == 0) {
        EncryptedPrefs::SetInt("BOSS_ROUND_KEY", 2);
        PlayerPrefs::SetString("AdWatch_pack", "seen");
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);  // not reached
    }
    int status = 0;
    // Waits for the child to end before the parent opens the store, and then makes sure that the
    // signal and not an ordinary exit ended it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(EncryptedPrefs::GetInt("BOSS_ROUND_KEY", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetString("AdWatch_pack"), "seen");
}

TEST_F(PrefsTest, AFileThatIsNotADatabaseIsMovedAsideAndANewStoreStarted) {
    std::filesystem::create_directories(dir_);
    {
        // The inner block closes the stream, so the whole file is on disk before the store tries
        // to open it.
        std::ofstream broken(dir_ / "prefs.sqlite3", std::ios::binary);
        broken << std::string(4096, 'x');
    }
    // The first access finds the bad file, moves it aside and answers with the default; the write
    // after it goes to the new store.
    EXPECT_EQ(PlayerPrefs::GetInt("any", 7), 7);
    EXPECT_TRUE(PlayerPrefs::SetInt("any", 8));
    EXPECT_EQ(PlayerPrefs::GetInt("any", 7), 8);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite3.broken-1"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "was not a readable database"));
}

TEST_F(PrefsTest, SaveKeepsEverythingReadable) {
    PlayerPrefs::SetInt("AdWatch_x", 3);
    PlayerPrefs::Save();
    // Without this the read could be answered by the connection that made the write.
    PrefsDatabase::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("AdWatch_x", 0), 3);
}

// What one test stored stays out of the next: the reset between them closes the store, and the next use opens
// the one in the data folder set then.
TEST_F(PrefsTest, AResetClosesTheStoreSoTheNextDataFolderStartsEmpty) {
    ASSERT_TRUE(PlayerPrefs::SetString("volume", "0.3"));
    engine::Runtime::Reset();
    const auto next = dir_ / "next";
    // The cached data folder has to be dropped after the setting changes, or the old path would
    // stay in use.
    engine::Settings::Set("data-dir", next.string());
    engine::DataFolder::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    // Proves that the store was opened in the new folder, and not just that the key is missing.
    EXPECT_EQ(PrefsDatabase::FilePath().parent_path(), next);
}

}  // namespace
