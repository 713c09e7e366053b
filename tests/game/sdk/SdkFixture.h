#pragma once

#include <fstream>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/frame/FrameFixture.h"
#include "game/sdk/services/AnalyticsSink.h"
#include "game/sdk/binding/AppConfigAsset.h"
#include "game/sdk/channels/KelSdk.h"
#include "game/sdk/facade/VeltoSdk.h"

// gtest shows a payload as its JSON.
inline void PrintTo(const KVItems& items, std::ostream* os) { *os << items.ToJson(); }

// A fresh runtime and data folder (FrameTest), the build configuration read anew, and a simulated publisher
// that answers at the next task phase.
class SdkTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::Resources::UnloadAll();
        engine::Settings::Set("sdk-answer-delay", "0");
        StartRun();
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        FrameTest::TearDown();
    }

    // What each run of a test needs (managers, listeners); SetUp and Restart run it.
    virtual void StartRun() {}
    // A new run over the same saves.
    void Restart() {
        engine::Runtime::Reset();
        engine::Resources::UnloadAll();
        StartRun();
    }

    // Before the facade exists: the channel the build configuration names.
    static void UseChannel(AppChannel channel) { AppConfigAsset::Instance()->CHANNEL = channel; }
    static VeltoSdk& Sdk() { return *VeltoSdk::Instance(); }
    static KelSdk& Kel() { return dynamic_cast<KelSdk&>(*Sdk().sdk()); }

    // The analytics sink's lines, parsed.
    static std::vector<nlohmann::ordered_json> SinkLines() {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(AnalyticsSink::Path());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    // The sink's events named `eventName`, as their data objects.
    static std::vector<nlohmann::ordered_json> Events(const std::string& eventName) {
        std::vector<nlohmann::ordered_json> events;
        for (const auto& line : SinkLines()) {
            if (line.value("eventName", "") == eventName) events.push_back(line["data"]);
        }
        return events;
    }
    // Every user-property report, in order.
    static std::vector<nlohmann::ordered_json> UserProperties() {
        std::vector<nlohmann::ordered_json> reports;
        for (const auto& line : SinkLines()) {
            if (line.contains("userProperties")) reports.push_back(line["userProperties"]);
        }
        return reports;
    }

    void WriteDataFile(const std::string& name, const std::string& text) const {
        std::ofstream(engine::DataFolder::Path() / name, std::ios::binary) << text;
    }
};
