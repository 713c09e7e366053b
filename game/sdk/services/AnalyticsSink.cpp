/*
 * Writes analytics twice: the full record as a JSON line in a file, and a short masked summary in
 * the engine log. Both public writers parse their text, build a summary with Pairs and end in
 * Append, which logs, rotates the file if it is full and then adds the line. Text that fails to
 * parse is still recorded, as a JSON string.
 */
#include "game/sdk/services/AnalyticsSink.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Settings.h"
#include "game/sdk/facade/KVItems.h"

namespace {

// Gives "key=value" pairs separated by spaces, in the order they were sent, since ordered_json
// keeps insertion order. Anything but an object gives an empty text.
std::string Pairs(const nlohmann::ordered_json& object) {
    std::string text;
    if (!object.is_object()) return text;
    const nlohmann::ordered_json shown = AnalyticsSink::WithoutIdentifiers(object);
    for (const auto& [key, value] : shown.items()) {
        if (!text.empty()) text += ' ';
        text += key + '=' + TextOf(value);
    }
    return text;
}

// The text as JSON; a text that is no JSON is written as a string, so the line stays readable.
nlohmann::ordered_json Parse(const std::string& json) {
    try {
        return engine::JsonText::Parse<nlohmann::ordered_json>(json);
    } catch (const engine::JsonTextError&) {
        return json;
    }
}

}  // namespace

nlohmann::ordered_json AnalyticsSink::WithoutIdentifiers(const nlohmann::ordered_json& data) {
    static const char* const identifiers[] = {"user_id", "order_id"};
    // Masks a copy, so the record that goes to the file keeps its values.
    nlohmann::ordered_json masked = data;
    if (!masked.is_object()) return masked;
    for (const char* key : identifiers) {
        // Tested first because operator[] on a missing key would add it, and the log would show a
        // field that was not sent.
        if (masked.contains(key)) masked[key] = "***";
    }
    return masked;
}

std::filesystem::path AnalyticsSink::Path() { return engine::DataFolder::Path() / FileName; }

void AnalyticsSink::WriteEvent(const std::string& json) {
    const nlohmann::ordered_json event = Parse(json);
    const std::string name = event.is_object() && event.contains("eventName") ? TextOf(event["eventName"]) : "";
    // A missing "data" becomes a JSON null, for which Pairs returns nothing, so the summary is the
    // name alone.
    Append(event, name + " " + Pairs(event.is_object() && event.contains("data") ? event["data"] : nullptr));
}

void AnalyticsSink::WriteUserProperties(const std::string& json) {
    const nlohmann::ordered_json properties = Parse(json);
    Append({{"userProperties", properties}}, "user property " + Pairs(properties));
}

void AnalyticsSink::StartNewFileWhenFull() {
    // At least 1 KB, so a zero or negative setting cannot turn into a huge unsigned limit. The
    // default gives 1024 * 1024 = 1048576 bytes.
    const int kilobytes = std::max(1, engine::Settings::GetInt("analytics-max-kb", 1024));
    const std::uintmax_t limit = static_cast<std::uintmax_t>(kilobytes) * 1024;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(Path(), error);
    // An error here includes the file not existing yet, when there is nothing to rotate. The check
    // precedes the write, so the last line may carry the file past the limit.
    if (error || size < limit) return;
    std::filesystem::rename(Path(), Path().parent_path() / PreviousFileName, error);
    if (error) engine::Log::WarningF("[Analytics] cannot rotate {0}: {1}", Path().string(), error.message());
}

void AnalyticsSink::Append(const nlohmann::ordered_json& line, const std::string& summary) {
    engine::Log::Info("[Analytics] " + summary);
    StartNewFileWhenFull();
    // Binary mode keeps the line end a single '\n' on every platform.
    std::ofstream out(Path(), std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    if (!out) engine::Log::WarningF("[Analytics] cannot write {0}", Path().string());
}
