#pragma once

// A committed level's template with six racers carried along its route at their own speeds, for the tests
// and benchmarks of what the level does around its racers. The racers are bare vehicle roots: only where
// they are counts.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/spline/SplineComputer.h"
#include "game/race/GameManager.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/vehicle/CarForSelect.h"

class LevelRace {
public:
    static constexpr int Racers = 6;

    // The generated template of the level (`tier` "low" or "high"), raced over `laps` laps of its route.
    explicit LevelRace(const std::string& level, int laps = 1, const std::string& tier = "low") : laps_(laps) {
        engine::GameObject* source = engine::TemplateReader::ReadTemplate(
            engine::Resources::ContentFile(std::filesystem::path("Prefabs/Levels") / (level + "_" + tier + ".json")));
        root = engine::Object::Instantiate(*source);
        engine::Object::Destroy(source);
        for (const LevelProgressNode& node : root->GetComponent<MonoLevelStructForCar2>()->LevelProgressNodeList)
            if (node.spline) {
                route.push_back({node.spline.get(), node.length});
                total_ += node.length;
            }
        for (int i = 0; i < Racers; ++i) {
            engine::GameObject* car = engine::GameObject::Create("racer_" + std::to_string(i));
            racers.emplace_back(car->AddComponent<CarForSelect>());
            speeds.push_back(150 + 22 * i);  // km/h
        }
        GameManager::Instance()->CurrentCarList = racers;
        Place(0);
    }

    // The committed level with the longest route.
    static std::string Longest() {
        std::string longest;
        float length = 0;
        for (const auto& recipe : std::filesystem::directory_iterator(std::filesystem::path(SR_CONTENT_DIR) / "Levels")) {
            const std::string name = recipe.path().stem().string();
            engine::GameObject* level = engine::TemplateReader::ReadTemplate(
                engine::Resources::ContentFile(std::filesystem::path("Prefabs/Levels") / (name + "_low.json")));
            const float total = level->GetComponent<MonoLevelStructForCar2>()->totalLength;
            if (total > length) {
                length = total;
                longest = name;
            }
            engine::Object::DestroyImmediate(level);
        }
        return longest;
    }
    // A boss race is two laps.
    static int LapsOf(const std::string& level) { return level.rfind("boss_", 0) == 0 ? 2 : 1; }

    // The racers where they are `seconds` into the race, each lap from the route's start again; false once
    // every racer has finished (those that have wait at the end of the route).
    bool Place(double seconds) {
        bool anyOn = false;
        for (int i = 0; i < Racers; ++i) {
            const double run = seconds * speeds[i] / 3.6 + 30 - 5 * i;
            const bool on = run < total_ * laps_;
            anyOn = anyOn || on;
            double along = on ? std::fmod(run, total_) : total_;
            engine::Vector3 at = route.back().first->EvaluatePosition(1);
            for (const auto& [spline, length] : route) {
                if (along <= length) {
                    at = spline->EvaluatePosition(along / length);
                    break;
                }
                along -= length;
            }
            racers[i]->transform()->SetPosition(at + engine::Vector3(0, 0.6f, 0));
        }
        return anyOn;
    }

    engine::GameObject* root = nullptr;
    std::vector<engine::Ref<CarForSelect>> racers;
    std::vector<double> speeds;
    std::vector<std::pair<engine::SplineComputer*, double>> route;  // the road stretches, jumps left out

private:
    int laps_;
    double total_ = 0;
};
