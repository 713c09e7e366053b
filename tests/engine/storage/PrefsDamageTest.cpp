#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "StorageFixture.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"

using engine::EncryptedPrefs;
using engine::Log;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PrefsDatabase;

namespace {

// Damage to the store on disk, the way a crash, a full disk or a stray write leaves it.
class PrefsDamageTest : public StorageFixture {
public:
    std::filesystem::path File() const { return dir_ / "prefs.sqlite3"; }
    std::filesystem::path Wal() const { return dir_ / "prefs.sqlite3-wal"; }

    // Runs `work` in a child process that then dies as asked: killed (nothing folded into the file) or by
    // a normal exit.
    static void InChild(const std::function<void()>& work, bool killed) {
        PrefsDatabase::Close();  // a connection must not cross fork()
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            work();
            if (killed) ::kill(::getpid(), SIGKILL);
            std::exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(WIFSIGNALED(status), killed);
    }

    static void Overwrite(const std::filesystem::path& file, std::uintmax_t at, std::size_t count) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(at));
        f << std::string(count, '\x55');
    }

    static int Errors() {
        int n = 0;
        for (const auto& entry : Log::Entries()) n += entry.level == LogLevel::Error;
        return n;
    }
};

TEST_F(PrefsDamageTest, DamageFoundAfterOpenSetsTheStoreAsideOnceAndStartsANewOne) {
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("AdWatch_" + std::to_string(i), std::string(200, 'v'));
    PrefsDatabase::Close();
    const auto size = std::filesystem::file_size(File());
    Overwrite(File(), 4096, static_cast<std::size_t>(size - 4096));  // the first page, the schema, stays

    EXPECT_EQ(PlayerPrefs::GetString("AdWatch_7", "none"), "none");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "is damaged"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite3.broken-1"));
    EXPECT_EQ(std::filesystem::file_size(dir_ / "prefs.sqlite3.broken-1"), size);

    EXPECT_TRUE(PlayerPrefs::SetString("AdWatch_7", "again"));
    EXPECT_EQ(PlayerPrefs::GetString("AdWatch_200", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetString("AdWatch_7"), "again");
    EXPECT_EQ(Errors(), 1);
}

TEST_F(PrefsDamageTest, TheLogIsFoldedIntoTheFileAtExitAndAtTheEndOfAFrameThatWrote) {
    InChild([] { EncryptedPrefs::SetInt("BOSS_ROUND_KEY", 4); }, false);
    EXPECT_TRUE(!std::filesystem::exists(Wal()) || std::filesystem::file_size(Wal()) == 0);

    engine::Runtime::Reset();
    EncryptedPrefs::SetInt("BOSS_ROUND_KEY", 5);
    engine::Runtime::Step();
    // The file alone, without its log, already holds the frame's write.
    const auto copy = dir_ / "copy";
    std::filesystem::create_directories(copy);
    std::filesystem::copy_file(File(), copy / "prefs.sqlite3");
    std::filesystem::copy_file(dir_ / "prefs.key", copy / "prefs.key");
    PrefsDatabase::Close();
    engine::Settings::Set("data-dir", copy.string());
    engine::DataFolder::Reset();
    EXPECT_EQ(EncryptedPrefs::GetInt("BOSS_ROUND_KEY", -1), 5);
    engine::Runtime::Reset();
}

TEST_F(PrefsDamageTest, ALogThatCannotBeReplayedIsKeptWithTheFile) {
    struct Case {
        const char* name;
        std::function<void(PrefsDamageTest&)> damage;
        int expected;  // BOSS_ROUND_KEY after the damage
        bool keptAside;
    };
    const Case cases[] = {
        // The first frame after the header is broken: SQLite would drop every later commit with it.
        {"damaged frame", [](PrefsDamageTest& t) { Overwrite(t.Wal(), 32 + 24 + 100, 8); }, 1, true},
        {"damaged header", [](PrefsDamageTest& t) { Overwrite(t.Wal(), 4, 4); }, 1, true},
        // SQLite deletes the log of a file of no pages.
        {"file cut to nothing", [](PrefsDamageTest& t) { std::filesystem::resize_file(t.File(), 0); }, -1, true},
        // A kill in the middle of the last write is no damage: the earlier commits replay.
        {"last frame torn",
         [](PrefsDamageTest& t) { std::filesystem::resize_file(t.Wal(), std::filesystem::file_size(t.Wal()) - 100); },
         3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EncryptedPrefs::SetInt("BOSS_ROUND_KEY", 1);
        InChild(
            [] {
                for (int round = 2; round <= 4; ++round) EncryptedPrefs::SetInt("BOSS_ROUND_KEY", round);
            },
            true);
        ASSERT_GT(std::filesystem::file_size(Wal()), 0u);
        c.damage(*this);

        EXPECT_EQ(EncryptedPrefs::GetInt("BOSS_ROUND_KEY", -1), c.expected);
        EXPECT_EQ(Log::Contains(LogLevel::Error, "cannot be replayed"), c.keptAside);
        EXPECT_EQ(std::filesystem::exists(dir_ / "prefs.sqlite3.broken-1-wal"), c.keptAside);
        EXPECT_TRUE(EncryptedPrefs::SetInt("BOSS_ROUND_KEY", 9));
        EXPECT_EQ(EncryptedPrefs::GetInt("BOSS_ROUND_KEY", -1), 9);
    }
}

}  // namespace
