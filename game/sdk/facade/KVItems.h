#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// One value of an analytics payload or a loose key/value list: a text, a number, a boolean, or null for a
// value that is missing.
using SdkValue = nlohmann::ordered_json;

// The text form of a value: a text as it is, "true"/"false", a number in decimal, an empty text for null,
// anything else as JSON.
std::string TextOf(const SdkValue& value);

// The analytics dictionary: text keys to values, in the order they were added.
class KVItems {
public:
    // Throws std::invalid_argument when `key` is there already.
    void Add(std::string key, SdkValue value);

    const std::vector<std::pair<std::string, SdkValue>>& Items() const { return items_; }
    std::size_t Count() const { return items_.size(); }
    // The value under `key`, or null when there is none.
    const SdkValue* Find(std::string_view key) const;

    // One compact JSON object with the keys in order.
    std::string ToJson() const;

    bool operator==(const KVItems&) const = default;

private:
    std::vector<std::pair<std::string, SdkValue>> items_;
};

// The form in which a channel hands a payload to its platform's tracking call: numbers stay numbers, a
// boolean becomes "true" or "false", a missing value the number 1, anything else its text.
nlohmann::ordered_json ToTrackDictionaryData(const KVItems& items);
