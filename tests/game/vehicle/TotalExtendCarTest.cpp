/*
 * Looks cars up by name and checks which alternative of the GameCar variant comes back: the
 * player's BikeControl, an opponent's MyAICar, or monostate when no car has the name. The lookup
 * reads two managers, which the fixture fills before each test with one player and one opponent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "engine/core/GameObject.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/world/ai/MyCarAIManager.h"
#include "support/IsolatedTest.h"

namespace {

class CarByName : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        player = engine::GameObject::Create("Player")->AddComponent<BikeControl>();
        BikeControlManager::Instance()->bikeControl = player;
        MyCarAIManager::Instance()->aiCarDic.insert_or_assign("3_AI", opponent);
    }

    TotalExtend::GameCar Find(const char* name, bool expectPlayer) {
        // Starts as the opposite of the expected answer, so a lookup that never writes its flag
        // fails.
        bool isPlayer = !expectPlayer;
        TotalExtend::GameCar car = TotalExtend::GetCarByNameForGame(name, isPlayer);
        EXPECT_EQ(isPlayer, expectPlayer) << name;
        return car;
    }

    BikeControl* player = nullptr;
    std::shared_ptr<MyAICar> opponent = std::make_shared<MyAICar>();
};

TEST_F(CarByName, PlayerThenOpponentsThenNothing) {
    // std::get throws when the variant holds another alternative, so a wrong kind of car also
    // fails the test.
    EXPECT_EQ(std::get<BikeControl*>(Find("Player", true)), player);
    EXPECT_EQ(std::get<MyAICar*>(Find("3_AI", false)), opponent.get());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Find("4_AI", false)));
}

TEST_F(CarByName, PlayerWinsANameClashAndIsGoneWithItsObject) {
    auto namesake = std::make_shared<MyAICar>();
    MyCarAIManager::Instance()->aiCarDic.insert_or_assign("Player", namesake);
    EXPECT_EQ(std::get<BikeControl*>(Find("Player", true)), player);

    engine::GameObject::Destroy(player->gameObject());
    // The frame lets the destruction take effect; the manager's bikeControl is not reset by hand.
    Frames(1);
    EXPECT_EQ(std::get<MyAICar*>(Find("Player", false)), namesake.get());
    MyCarAIManager::Instance()->aiCarDic.clear();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Find("Player", false)));
}

}  // namespace
