/*
 * Checks how an item's numeric identifier leads to its icon: which widget class is built, which
 * sprite it gets and how the widget is scaled and placed in its parent. SetUp starts the
 * addressables, then the asset manager, then the item manager, which answers the tests' requests.
 * A widget comes from GetItemIconObject and is fitted by Init, which takes the identifier, the
 * parent and the icon source.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/shop/ItemManager.h"
#include "game/shop/icons/CommonItemIcon.h"
#include "game/shop/icons/PaintItemIcon.h"
#include "game/shop/icons/WheelItemIcon.h"
#include "support/IsolatedTest.h"

namespace {

class ItemIconTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        engine::Addressables::Initialize();
        MyAAManager::Instance()->Init();
        items = ItemManager::Instance();
        items->Init();
    }
    static engine::RectTransform* Parent(engine::Vector2 size) {
        auto* rect = engine::RectTransform::Create("parent");
        rect->SetSizeDelta(size);
        return rect;
    }

    ItemManager* items = nullptr;
};

TEST_F(ItemIconTest, EachIdentifierGetsItsWidgetAndAWheelTemplateLoadsOnce) {
    struct Case {
        int id;
        const char* kind;
    };
    // The rows sit on the edges of the ranges. Paint runs from 2010001 to 2019999, so 2010000 and
    // 2020000 on either side are common. An identifier that belongs to no item, such as -1, still
    // gets a common widget and not null.
    for (const Case& c : std::vector<Case>{{1000001, "common"}, {2000000, "common"}, {2010000, "common"},
                                           {2010001, "paint"}, {2019999, "paint"}, {2020000, "common"},
                                           {2030001, "wheel"}, {2040000, "common"}, {-1, "common"}}) {
        AbsItemIconBase* widget = items->GetItemIconObject(c.id);
        ASSERT_TRUE(widget) << c.id;
        const char* kind = dynamic_cast<PaintItemIcon*>(widget)   ? "paint"
                           : dynamic_cast<WheelItemIcon*>(widget) ? "wheel"
                           : dynamic_cast<CommonItemIcon*>(widget) ? "common"
                                                                   : "?";
        EXPECT_STREQ(kind, c.kind) << c.id;
    }
    // The loop has already asked for 2030001, so its template is in the dictionary. The same
    // address after another request shows that the stored one was used again.
    const engine::Ref<AbsItemIconBase> first = items->wheelTemplateDic.at(2030001);
    items->GetItemIconObject(2030001);
    EXPECT_EQ(items->wheelTemplateDic.at(2030001).get(), first.get()) << "kept, not loaded again";
}

TEST_F(ItemIconTest, ThePassShowsTheShopsCurrencySpritesAndTheRestComeFromTheTable) {
    // The same identifier is asked for from both sources, so a difference can come only from the
    // source.
    engine::Sprite* gold = items->TryGetItemIcon(1000001, 1, nullptr, RequestIconSource::Default);
    engine::Sprite* passGold = items->TryGetItemIcon(1000001, 1, nullptr, RequestIconSource::Pass);
    ASSERT_TRUE(gold && passGold);
    EXPECT_NE(gold, passGold);
    EXPECT_FALSE(items->TryGetItemIcon(999, 1, nullptr, RequestIconSource::Pass)) << "below the currencies";
    EXPECT_TRUE(items->TryGetItemIcon(2000003, 1, nullptr, RequestIconSource::Default)) << "vehicle atlas";
    EXPECT_TRUE(items->TryGetItemIcon(2010005, 1, nullptr, RequestIconSource::Default)) << "paint atlas";
    EXPECT_TRUE(items->TryGetItemIcon(2020004, 1, nullptr, RequestIconSource::Default)) << "tyre-mark atlas";
    EXPECT_TRUE(items->TryGetItemIcon(2040012, 1, nullptr, RequestIconSource::Default)) << "addressable sprite";
    EXPECT_FALSE(items->TryGetItemIcon(4242424, 1, nullptr, RequestIconSource::Default)) << "no row";

    Item outside;
    // An atlas row whose identifier lies outside the vehicle, paint and tyre-mark groups. This
    // lookup throws, whereas an identifier without a row merely returns null.
    outside.ID = 3000001;
    outside.IconType = ItemIconType::SpriteAtlasPath;
    outside.Icon = "anything";
    items->itemDic[outside.ID] = &outside;
    EXPECT_THROW(items->TryGetItemIcon(outside.ID, 1, nullptr, RequestIconSource::Default), std::runtime_error);
    // The dictionary holds the address of a local variable, so the entry has to go before the test
    // returns.
    items->itemDic.erase(outside.ID);
}

TEST_F(ItemIconTest, AWidgetFitsItsParentAlongTheTighterSideAndVehiclesSitLower) {
    struct Case {
        engine::Vector2 parent;
        float scale;
    };
    // The widget measures 100 x 100 and takes the smaller ratio of the two sides: 200 x 100 gives
    // min(2, 1) = 1, 50 x 50 gives 0.5 and 400 x 100 gives min(4, 1) = 1.
    for (const Case& c : std::vector<Case>{{{200, 100}, 1.0f}, {{50, 50}, 0.5f}, {{400, 100}, 1.0f}}) {
        AbsItemIconBase* widget = items->GetItemIconObject(1000002);
        // The size is fixed before Init, which works out the scale from it.
        widget->rectTransform->SetSizeDelta({100, 100});
        widget->Init(1000002, 1, Parent(c.parent), RequestIconSource::Default);
        EXPECT_NEAR(widget->rectTransform->localScale().x, c.scale, 1e-5f) << c.parent.x << "x" << c.parent.y;
    }
    auto* vehicle = dynamic_cast<CommonItemIcon*>(items->GetItemIconObject(2000000));
    vehicle->Init(2000000, 1, Parent({200, 200}), RequestIconSource::Default);
    // A vehicle gets its own pivot height and sits 12 units lower; the shield below is instead
    // shifted sideways through the x of its pivot.
    EXPECT_NEAR(vehicle->rectTransform->pivot().y, 0.3f, 1e-5f);
    EXPECT_NEAR(vehicle->rectTransform->anchoredPosition().y, -12, 1e-5f);
    auto* shield = dynamic_cast<CommonItemIcon*>(items->GetItemIconObject(1000003));
    shield->Init(1000003, 1, Parent({200, 200}), RequestIconSource::Default);
    EXPECT_NEAR(shield->rectTransform->pivot().x, 0.44f, 1e-5f);
    EXPECT_TRUE(shield->image_icon->sprite);
}

}  // namespace
