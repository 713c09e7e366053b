/*
 * Builds, searches and serialises the ordered payload of analytics events. Add keeps the keys
 * unique through Find, and both JSON forms rely on that, since assigning the same key twice would
 * overwrite the earlier value.
 */
#include "game/sdk/facade/KVItems.h"

#include <algorithm>
#include <stdexcept>

std::string TextOf(const SdkValue& value) {
    // Returned before dump(), which would wrap a text in quotes.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

void KVItems::Add(std::string key, SdkValue value) {
    if (Find(key)) throw std::invalid_argument("KVItems: duplicate key \"" + key + "\"");
    items_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector, so a later Add may invalidate it.
const SdkValue* KVItems::Find(std::string_view key) const {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.first == key; });
    return it == items_.end() ? nullptr : &it->second;
}

std::string KVItems::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : items_) object[key] = value;
    return object.dump();
}

nlohmann::ordered_json ToTrackDictionaryData(const KVItems& items) {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto& [key, value] : items.Items()) {
        // Tested first because TextOf would make null an empty text: null gives 1, 2.5 stays 2.5,
        // true gives "true".
        if (value.is_null()) data[key] = 1;
        else if (value.is_number()) data[key] = value;
        else data[key] = TextOf(value);
    }
    return data;
}
