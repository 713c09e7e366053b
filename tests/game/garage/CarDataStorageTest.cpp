/*
 * Pins the saved JSON form of a car record: a garage of three numbered records is written to text,
 * the text is checked key by key, then read back and compared with the garage it came from.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/frame/utilities/TotalExtend.h"
#include "game/garage/CarDataStorage.h"

namespace {

// Gives the 23 int fields consecutive values from `first`, so two swapped fields or a dropped one
// show up as a wrong number. The pointer list must stay in the order of the saved keys, because
// the test counts upward through them: Numbered(1) has CarId 1, StarLv 2 and, at the end,
// changeAccelerateCount 23.
CarDataStorage Numbered(int first) {
    CarDataStorage r;
    int* fields[] = {&r.CarId, &r.StarLv, &r.Wheel, &r.Paint, &r.SkidMark, &r.operationAttribute,
                     &r.maxVelocityAttribute, &r.accelerateAttribute, &r.operationAdd, &r.maxVelocityAdd,
                     &r.accelerateAdd, &r.operationLv, &r.maxVelocityLv, &r.accelerateLv, &r.changeOperation,
                     &r.changeVelocity, &r.changeAccelerate, &r.changeOperationMax, &r.changeVelocityMax,
                     &r.changeAccelerateMax, &r.changeOperationCount, &r.changeVelocityCount,
                     &r.changeAccelerateCount};
    for (int* field : fields) *field = first++;
    return r;
}

TEST(CarDataStorageJson, SavedFormHasTheTwentyThreeKeysInOrder) {
    std::vector<CarDataStorage> garage{Numbered(1), Numbered(100), Numbered(-50)};
    std::string text = TotalExtend::ToQuelsonJson(garage);

    // ordered_json keeps the keys as they stand in the text; plain nlohmann::json would sort them
    // by name and hide a change of order.
    auto json = nlohmann::ordered_json::parse(text);
    ASSERT_EQ(json.size(), 3u);
    std::vector<std::string> keys;
    int expected = 1;
    for (const auto& [key, value] : json[0].items()) {
        keys.push_back(key);
        EXPECT_EQ(value.get<int>(), expected++) << key;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "CarId", "StarLv", "Wheel", "Paint", "SkidMark", "operationAttribute",
                        "maxVelocityAttribute", "accelerateAttribute", "operationAdd", "maxVelocityAdd",
                        "accelerateAdd", "operationLv", "maxVelocityLv", "accelerateLv", "changeOperation",
                        "changeVelocity", "changeAccelerate", "changeOperationMax", "changeVelocityMax",
                        "changeAccelerateMax", "changeOperationCount", "changeVelocityCount",
                        "changeAccelerateCount"}));
    EXPECT_EQ(text.find('\n'), std::string::npos);

    EXPECT_EQ(TotalExtend::FromQuelsonJson<std::vector<CarDataStorage>>(text), garage);
}

}  // namespace
