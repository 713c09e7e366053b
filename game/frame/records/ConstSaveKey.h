#pragma once

#include <span>
#include <string_view>

// How a saved value is kept in the key-value store.
enum class SaveKeyForm {
    EncryptedString,
    EncryptedInt,
    EncryptedFloat,
    EncryptedBool,
    EncryptedEnum,
    EncryptedJson,  // TotalExtend::SetEncryptedJson / GetEncryptedJson
    PlainInt,
    PlainFloat,
};

struct SaveKeyEntry {
    std::string_view key;  // "{0}" stands for the part that varies (an offer name, a pass id)
    SaveKeyForm form;
    std::string_view owner;
};

// The shared save-key texts; each value equals its name.
struct ConstSaveKey {
    static constexpr std::string_view BEEN_RATE_KEY = "BEEN_RATE_KEY";
    static constexpr std::string_view OWN_ITEM_SAVE_KEY = "OWN_ITEM_SAVE_KEY";
    static constexpr std::string_view TREASURE_SAVE_KEY = "TREASURE_SAVE_KEY";
    static constexpr std::string_view CURRENT_LEVEL_KEY = "CURRENT_LEVEL_KEY";
    static constexpr std::string_view CURRENCY_SAVE_KEY = "CURRENCY_SAVE_KEY";
    static constexpr std::string_view CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY = "CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY";
    static constexpr std::string_view CURRENT_PASS_KEY = "CURRENT_PASS_KEY";
    static constexpr std::string_view BEEN_PAY_PASS_LIST_KEY = "BEEN_PAY_PASS_LIST_KEY";
    static constexpr std::string_view CAR_UPGRADE_CUSTOMIZE_SAVE_KEY = "CAR_UPGRADE_CUSTOMIZE_SAVE_KEY";
    static constexpr std::string_view SELECT_CAR_ID_KEY = "SELECT_CAR_ID_KEY";
    static constexpr std::string_view SHOP_PACKAGE_SAVE_KEY = "SHOP_PACKAGE_SAVE_KEY";
    static constexpr std::string_view ALREADY_OPEN_TREASURE_REWARD = "ALREADY_OPEN_TREASURE_REWARD";  // unused

    // Every key the game saves under, with its form and owner; no two entries share a key.
    static std::span<const SaveKeyEntry> Registry();
};
