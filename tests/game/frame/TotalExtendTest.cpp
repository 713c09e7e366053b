/*
 * Exercises the JSON records that TotalExtend keeps in EncryptedPrefs by writing them, inspecting
 * the stored text and reading them back. A missing key or an empty text gives the caller's default
 * silently. An unreadable record gives the default too, but is logged and moved to a numbered
 * backup key, so the owner's next save cannot destroy it. The stored values and the log outlive a
 * single call, so the table-driven test clears both between rows. The last two tests need no
 * storage and cover plain JSON text and the key registry.
 */
#include <set>

#include "engine/storage/StorageFixture.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"

using engine::EncryptedPrefs;
using engine::Log;
using engine::LogLevel;
using engine::PrefsDatabase;
using engine::PrefsStatus;

namespace {

// The numbers are what gets stored, as in "state":1, so changing them would change the meaning of
// records already saved.
enum class PackageState { WaitForShow = 0, Show = 1, CoolDown = 2 };

// Sample record that mixes a number, an enum, a date, a list and a map with int keys, so one round
// trip covers all these forms.
struct OfferSave {
    int id = 0;
    PackageState state = PackageState::WaitForShow;
    engine::DateTime ShowTime;
    std::vector<int> seen;
    std::map<int, int> partCounts;
};
// The names given here become the JSON member names, and the stored text lists them in this order;
// the round trip test compares that text exactly.
SR_JSON_RECORD(OfferSave, id, state, ShowTime, seen, partCounts)

bool operator==(const OfferSave& a, const OfferSave& b) {
    // The kind is compared beside the value, so a date that came back with the right fields but
    // the wrong kind still fails.
    return a.id == b.id && a.state == b.state && a.ShowTime == b.ShowTime && a.ShowTime.Kind() == b.ShowTime.Kind() &&
           a.seen == b.seen && a.partCounts == b.partCounts;
}

// The marker default lets a failed comparison tell an absent key from a stored empty text.
std::string StoredText(std::string_view key) { return EncryptedPrefs::GetString(key, "<absent>"); }

using TotalExtendTest = StorageFixture;

TEST_F(TotalExtendTest, RecordsRoundTripThroughBothArgumentOrders) {
    OfferSave offer{5000013, PackageState::Show,
                    engine::DateTime(2024, 5, 1, 8, 30, 0, 125, engine::DateTimeKind::Utc), {}, {{2040001, 2}}};
    std::vector<OfferSave> list{offer, OfferSave{}};

    // The value comes first here and the key first in the next call; both orders must store the
    // same form. The literal key is read back below through the constant of that name, which ties
    // the two together.
    TotalExtend::SetEncryptedJson(list, ConstSaveKey::SHOP_PACKAGE_SAVE_KEY);
    TotalExtend::SetEncryptedJson("TREASURE_SAVE_KEY", offer);
    // Closing first makes the reads below depend on what reached the database, not on state held
    // since the writes.
    PrefsDatabase::Close();

    EXPECT_EQ(TotalExtend::GetEncryptedJson(ConstSaveKey::SHOP_PACKAGE_SAVE_KEY, std::vector<OfferSave>{}), list);
    EXPECT_EQ(TotalExtend::GetEncryptedJson(ConstSaveKey::TREASURE_SAVE_KEY, OfferSave{}), offer);
    // Pins the stored format: the enum as a number, 125 ms as seven fractional digits, Z for the
    // UTC kind, an empty list as [] and int map keys as JSON strings.
    EXPECT_EQ(StoredText(ConstSaveKey::TREASURE_SAVE_KEY),
              R"({"id":5000013,"state":1,"ShowTime":"2024-05-01T08:30:00.1250000Z","seen":[],)"
              R"("partCounts":{"2040001":2}})");
}

TEST_F(TotalExtendTest, EmptyCollectionsAreStoredAndLoadedAsEmptyNotAsTheDefault) {
    TotalExtend::SetEncryptedJson(ConstSaveKey::OWN_ITEM_SAVE_KEY, std::vector<int>{});
    TotalExtend::SetEncryptedJson(ConstSaveKey::CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY, std::map<int, int>{});
    EXPECT_EQ(StoredText(ConstSaveKey::OWN_ITEM_SAVE_KEY), "[]");
    EXPECT_EQ(StoredText(ConstSaveKey::CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY), "{}");
    // The default is not empty, so getting it back in place of the stored empty list would fail
    // the check.
    EXPECT_TRUE(TotalExtend::GetEncryptedJson(ConstSaveKey::OWN_ITEM_SAVE_KEY, std::vector<int>{2020000}).empty());
    EXPECT_TRUE(
        TotalExtend::GetEncryptedJson(ConstSaveKey::CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY, std::map<int, int>{{1, 1}})
            .empty());
}

// Every member of the default differs from a fresh record except the date, so returning
// OfferSave{} instead would be noticed. Neither situation is an error, hence the empty log at the
// end.
TEST_F(TotalExtendTest, NothingOrAnEmptyTextGivesTheDefaultAsGiven) {
    OfferSave fallback{7, PackageState::CoolDown, engine::DateTime::MinValue(), {1, 2}, {{3, 4}}};
    EXPECT_EQ(TotalExtend::GetEncryptedJson("NEVER_WRITTEN_KEY", fallback), fallback);
    EncryptedPrefs::SetString("EMPTY_KEY", "");
    EXPECT_EQ(TotalExtend::GetEncryptedJson("EMPTY_KEY", fallback), fallback);
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(TotalExtendTest, AnUnreadableRecordGivesTheDefaultAndIsKeptAside) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each one
        // writes its own broken value.
        void (*store)();
        const char* reason;
    };
    const Case cases[] = {
        {"truncated text", [] { EncryptedPrefs::SetString("TASK_SAVE_KEY", R"({"id":3,"seen":[1,)"); }, "parse error"},
        {"wrong member type", [] { EncryptedPrefs::SetString("TASK_SAVE_KEY", R"({"id":"3"})"); }, "id: type must be"},
        {"not an object", [] { EncryptedPrefs::SetString("TASK_SAVE_KEY", "[]"); }, "expected an object"},
        {"not a text", [] { EncryptedPrefs::SetInt("TASK_SAVE_KEY", 3); }, "it is not a text"},
        {"tampered",
         [] {
             TotalExtend::SetEncryptedJson("TASK_SAVE_KEY", OfferSave{});
             auto bytes = *PrefsDatabase::Get(PrefsDatabase::Table::Encrypted, "TASK_SAVE_KEY");
             // Flipping one bit of the sealed bytes keeps the value present but stops it from
             // opening. The other rows are sealed properly and fail later, on their type or their
             // content.
             bytes.back() ^= 0x80;
             PrefsDatabase::Put(PrefsDatabase::Table::Encrypted, "TASK_SAVE_KEY", bytes);
         },
         "damaged or was tampered with"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the store emptied, each row's backup starts again at number 1, and with the log
        // cleared, a message can only come from the current row.
        EncryptedPrefs::DeleteAll();
        Log::Clear();
        c.store();
        // The raw bytes, the status and the text are taken before the failing read, because that
        // read moves the value away from this key.
        auto stored = *PrefsDatabase::Get(PrefsDatabase::Table::Encrypted, "TASK_SAVE_KEY");
        std::string before;
        const PrefsStatus status = EncryptedPrefs::TryGetString("TASK_SAVE_KEY", before);

        OfferSave fallback;
        fallback.id = 42;
        EXPECT_EQ(TotalExtend::GetEncryptedJson("TASK_SAVE_KEY", fallback), fallback);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"TASK_SAVE_KEY\" cannot be read"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.reason));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "kept under \"TASK_SAVE_KEY.unreadable-1\""));
        // A value that still opens is sealed again for its backup key; one that does not is kept byte for byte.
        const auto kept = PrefsDatabase::Get(PrefsDatabase::Table::Encrypted, "TASK_SAVE_KEY.unreadable-1");
        // Sealing the same text again need not give the same bytes, so a value that opens is
        // compared by status and text. Raw bytes are compared only when there is nothing to open.
        if (status == PrefsStatus::Unreadable) {
            EXPECT_EQ(kept, stored);
        } else {
            std::string after;
            EXPECT_EQ(EncryptedPrefs::TryGetString("TASK_SAVE_KEY.unreadable-1", after), status);
            EXPECT_EQ(after, before);
        }

        // The owner's next save leaves the kept value alone.
        TotalExtend::SetEncryptedJson("TASK_SAVE_KEY", fallback);
        // The default passed here has id 0 and the saved record has id 42, so equality proves that
        // the new save was read.
        EXPECT_EQ(TotalExtend::GetEncryptedJson("TASK_SAVE_KEY", OfferSave{}), fallback);
        EXPECT_EQ(PrefsDatabase::Get(PrefsDatabase::Table::Encrypted, "TASK_SAVE_KEY.unreadable-1"), kept);
    }
}

// Neither text is valid JSON, so each read moves its value aside. The second must take the next
// free number, and the original key is left absent until its owner saves again.
TEST_F(TotalExtendTest, ASecondUnreadableRecordDoesNotReplaceTheFirstBackup) {
    EncryptedPrefs::SetString("TASK_SAVE_KEY", "first");
    TotalExtend::GetEncryptedJson("TASK_SAVE_KEY", OfferSave{});
    EncryptedPrefs::SetString("TASK_SAVE_KEY", "second");
    TotalExtend::GetEncryptedJson("TASK_SAVE_KEY", OfferSave{});
    EXPECT_EQ(StoredText("TASK_SAVE_KEY.unreadable-1"), "first");
    EXPECT_EQ(StoredText("TASK_SAVE_KEY.unreadable-2"), "second");
    EXPECT_FALSE(EncryptedPrefs::HasKey("TASK_SAVE_KEY"));
}

// Enums are written as numbers inside lists too. Malformed text throws here, unlike in
// GetEncryptedJson, which turns the same problem into the default.
TEST(TotalExtendJsonTest, PlainValuesAndListsUseTheLibraryForms) {
    EXPECT_EQ(TotalExtend::ToQuelsonJson(std::vector<PackageState>{PackageState::Show, PackageState::CoolDown}), "[1,2]");
    EXPECT_EQ(TotalExtend::FromQuelsonJson<std::vector<int>>("[2000001, 2020000]"), (std::vector<int>{2000001, 2020000}));
    EXPECT_THROW(TotalExtend::FromQuelsonJson<std::vector<int>>("[1,"), std::exception);
}

TEST(ConstSaveKeyTest, SharedKeysEqualTheirNamesAndTheRegistryHasNoDuplicates) {
// The # operator turns the constant's name into text, so a key whose value drifts from its name
// fails. The semicolon is part of the macro, which is why the uses below have none.
#define SR_EXPECT_NAMED(name) EXPECT_EQ(ConstSaveKey::name, #name);
    SR_EXPECT_NAMED(BEEN_RATE_KEY)
    SR_EXPECT_NAMED(OWN_ITEM_SAVE_KEY)
    SR_EXPECT_NAMED(TREASURE_SAVE_KEY)
    SR_EXPECT_NAMED(CURRENT_LEVEL_KEY)
    SR_EXPECT_NAMED(CURRENCY_SAVE_KEY)
    SR_EXPECT_NAMED(CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY)
    SR_EXPECT_NAMED(CURRENT_PASS_KEY)
    SR_EXPECT_NAMED(BEEN_PAY_PASS_LIST_KEY)
    SR_EXPECT_NAMED(CAR_UPGRADE_CUSTOMIZE_SAVE_KEY)
    SR_EXPECT_NAMED(SELECT_CAR_ID_KEY)
    SR_EXPECT_NAMED(SHOP_PACKAGE_SAVE_KEY)
    SR_EXPECT_NAMED(ALREADY_OPEN_TREASURE_REWARD)
#undef SR_EXPECT_NAMED
    std::set<std::string_view> keys;
    // insert reports false for a key already in the set, so a duplicate is named in the failure
    // message.
    for (const SaveKeyEntry& entry : ConstSaveKey::Registry()) EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
    // The count is fixed, so adding or removing a registry entry requires changing this number as
    // well.
    EXPECT_EQ(keys.size(), 33u);
}

}  // namespace
