#pragma once

#include <string>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/garage/GarageManager.h"
#include "game/progression/PassManager.h"
#include "game/race/GameManager.h"
#include "game/shop/ItemManager.h"
#include "game/shop/SalePopupWindowManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/ui/views/ViewMain.h"

// The managers the home screen reads, started as the game starts them, a screen manager on a phone-shaped
// canvas, and the home screen opened over them.
template <class Base>
class HomeFixture : public Base {
protected:
    // A save at overall level `level` (a fresh one without a level).
    static void SaveLevel(int level) {
        engine::EncryptedPrefs::SetString(
            ConstSaveKey::CURRENT_LEVEL_KEY,
            R"({"beenUsedLevel":null,"lastMaxLevelIndex":0,"levelCount":)" + std::to_string(level) +
                R"(,"LevelIndex":0,"currentMaxLevelCount":8})");
    }

    void StartGame() {
        engine::Addressables::Initialize();
        // The scene's frame, inactive so that its start-up does not run.
        engine::GameObject* frameObject = engine::GameObject::Create("Frame");
        frameObject->SetActive(false);
        frame = frameObject->AddComponent<Frame>();
        ItemManager::Instance()->Init();
        ShopManager::Instance()->Init();
        SalePopupWindowManager::Instance()->Init();
        GarageManager::Instance()->Init();
        PassManager::Instance()->Init();
        GameManager::Instance()->Init();
        ItemManager::Instance()->AfterInitWait();
        GarageManager::Instance()->AfterInitWait();
        auto* root = engine::RectTransform::Create("UIRoot");
        root->gameObject()->AddComponent<engine::Canvas>();
        auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 1;
        ui = root->gameObject()->AddComponent<AbsUIManagerBase>();
        ui->Init();
    }

    // As the level flow opens it once the level waits; stepped until its get-in has played.
    ViewMain* OpenHome() {
        ViewOpenCommand::Create(ViewCode::Main, {}).SetCloseLast(true).Execute();
        Steps(30);
        return Home();
    }

    ViewMain* Home() const {
        for (const auto& view : ui->viewList)
            if (auto* home = dynamic_cast<ViewMain*>(view.get())) return home;
        return nullptr;
    }

    static void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Step(1.0 / 60);
    }

    Frame* frame = nullptr;
    AbsUIManagerBase* ui = nullptr;
};
