/*
 * Holds a constant table that pairs each save key with its storage form and owner, and hands it
 * out as a read-only view. It is a description only: nothing here reads or writes a saved value or
 * enforces the form. Keys with a constant in ConstSaveKey use it, the others are spelled out.
 */
#include "game/frame/records/ConstSaveKey.h"

#include <array>

namespace {

using enum SaveKeyForm;

// The array length follows from the entries, so adding a row needs no count. Nothing here checks
// for repeated keys, so compare a new one with the rest by hand; PERFORMANCE_SCORE and
// PerformanceScore are different texts and count as two. Keys with {0} are patterns: pass id 3
// gives SINGLE_PASS_3_SAVE_KEY, which an exact comparison with the table would not find.
constexpr std::array kRegistry{
    SaveKeyEntry{"PERFORMANCE_SCORE", EncryptedFloat, "start-up (written), device tier (read)"},
    SaveKeyEntry{"MusicVolumeKey", EncryptedFloat, "sound"},
    SaveKeyEntry{"SoundEffectVolumeKey", EncryptedFloat, "sound"},
    SaveKeyEntry{"Il8nCountrySaveKey", EncryptedEnum, "localisation"},
    SaveKeyEntry{ConstSaveKey::CURRENT_LEVEL_KEY, EncryptedJson, "level flow"},
    SaveKeyEntry{"DAY_ONE_OLD_USER_KEY", EncryptedInt, "level flow"},
    SaveKeyEntry{"BOSS_ROUND_KEY", EncryptedInt, "boss progression"},
    SaveKeyEntry{"BOSS_PROCESS_KEY", EncryptedInt, "boss progression"},
    SaveKeyEntry{"BOSS_LEVEL_OPEN_KEY", EncryptedBool, "boss progression"},
    SaveKeyEntry{"player_car.downForce", PlainFloat, "speed-belt ring group (read only)"},
    SaveKeyEntry{ConstSaveKey::CURRENCY_SAVE_KEY, EncryptedString, "items"},
    SaveKeyEntry{ConstSaveKey::OWN_ITEM_SAVE_KEY, EncryptedJson, "items"},
    SaveKeyEntry{ConstSaveKey::CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY, EncryptedJson, "items"},
    SaveKeyEntry{ConstSaveKey::BEEN_RATE_KEY, PlainInt, "items"},
    SaveKeyEntry{ConstSaveKey::SHOP_PACKAGE_SAVE_KEY, EncryptedJson, "shop"},
    SaveKeyEntry{"POP_QUEUE_SAVE_KEY", EncryptedJson, "sale pop-ups"},
    SaveKeyEntry{"IS_FIRST_SALE_NOS_AND_SHIELD_KEY", EncryptedInt, "sale pop-ups"},
    SaveKeyEntry{"AdWatch_{0}", PlainInt, "advert-watch counters"},
    SaveKeyEntry{ConstSaveKey::CAR_UPGRADE_CUSTOMIZE_SAVE_KEY, EncryptedJson, "garage"},
    SaveKeyEntry{ConstSaveKey::SELECT_CAR_ID_KEY, EncryptedInt, "garage"},
    SaveKeyEntry{"TASK_SAVE_KEY", EncryptedJson, "daily tasks"},
    SaveKeyEntry{"TASK_FIRST_SEE_KEY", EncryptedBool, "daily tasks"},
    SaveKeyEntry{ConstSaveKey::CURRENT_PASS_KEY, EncryptedInt, "pass"},
    SaveKeyEntry{ConstSaveKey::BEEN_PAY_PASS_LIST_KEY, EncryptedJson, "pass"},
    SaveKeyEntry{"SINGLE_PASS_{0}_SAVE_KEY", EncryptedJson, "pass"},
    SaveKeyEntry{ConstSaveKey::TREASURE_SAVE_KEY, EncryptedJson, "treasure"},
    SaveKeyEntry{"PASS_GUIDE_KEY", EncryptedBool, "guide hints"},
    SaveKeyEntry{"TASK_GUIDE_KEY", EncryptedBool, "guide hints"},
    SaveKeyEntry{"UPGRADE_GUIDE_KEY", EncryptedBool, "guide hints"},
    SaveKeyEntry{"NEXT_LEVEL_GUIDE_KEY", EncryptedBool, "guide hints"},
    SaveKeyEntry{"PERFORMANCE_CURRENT_LEVEL", EncryptedInt, "device tier (written), start-up (read)"},
    SaveKeyEntry{"as_performance", PlainInt, "device tier"},
    SaveKeyEntry{"PerformanceScore", EncryptedFloat, "graphics test (never read)"},
};

}  // namespace

// The view points into static storage and stays valid for the whole run. Entries come in table
// order, not sorted, so a search has to walk them.
std::span<const SaveKeyEntry> ConstSaveKey::Registry() { return kRegistry; }
