#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// Where analytics leave the game on this platform: one JSON line per event or user-property report, appended to
// "analytics.jsonl" in the data folder, each also summarised in the engine log ("[Analytics] level
// level_id=3 ..."). The file grows up to the setting "analytics-max-kb" (1024 by default), then becomes
// "analytics.1.jsonl", replacing the one before, and a new file starts: two files at most stay on the device.
// The file holds what the game sends; the log never shows an identifier (device or order id).
class AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* PreviousFileName = "analytics.1.jsonl";

    static std::filesystem::path Path();
    // An event as the channel sends it: {"eventName": ..., "data": {...}, "level": n}.
    static void WriteEvent(const std::string& json);
    // User properties as the channel sends them: one JSON object of names to values.
    static void WriteUserProperties(const std::string& json);

    // `data` with the values of identifying fields masked, for a log line.
    static nlohmann::ordered_json WithoutIdentifiers(const nlohmann::ordered_json& data);

private:
    static void Append(const nlohmann::ordered_json& line, const std::string& summary);
    static void StartNewFileWhenFull();
};
