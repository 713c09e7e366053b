#pragma once

#include <vector>

#include "engine/platform/DateTime.h"
#include "game/frame/events/Event.h"
#include "game/frame/managers/AbsManager.h"

// The entries of the sale queue; a package type stands for offer 5000016 - type.
enum class PopUpTypeEnum {
    ShieldFirstSale = -2,
    NosFirstSale = -1,
    None = 0,
    NosSale = 1,
    ShieldSale = 2,
    NosShieldPack = 3,
    PaintPack = 4,
    MotorSkinPack = 5,
};

// The sale pop-ups the home screen shows one at a time: first-time NOS and shield sales at once, the others
// spaced by a minimum time on the device's local clock and one per level, taken round-robin.
class SalePopupWindowManager : public AbsManagerSingleton<SalePopupWindowManager> {
public:
    static constexpr const char* POP_QUEUE_SAVE_KEY = "POP_QUEUE_SAVE_KEY";
    static constexpr const char* IS_FIRST_SALE_NOS_AND_SHIELD_KEY = "IS_FIRST_SALE_NOS_AND_SHIELD_KEY";
    static constexpr int FirstNosBit = 4;
    static constexpr int FirstShieldBit = 8;

    ~SalePopupWindowManager() override;

    // A damaged queue is set aside and starts empty.
    void Init() override;
    void OnLevelBegin(const std::any& sender, const KTEventArgs& args);

    // 0 none; -1 / -2 the first NOS / shield sale; 1 / 2 a later one. At most one pick per level start.
    int CheckSaleNosOrShield();
    void SetIsFirstShowNos();
    void SetIsFirstShowShield();
    void SaveFirsShow();
    void AddToTop(PopUpTypeEnum type);
    void RemovePopWin(PopUpTypeEnum type);
    void RequestPop(bool& isPop);
    void InvokePop(PopUpTypeEnum type);
    void SavePopQueue() const;

    engine::DateTime lastPopupTime;
    int lastPopLevel = -10;
    std::vector<PopUpTypeEnum> popList;
    int isFirstSaleAndShieldBeenShow = 0;
    bool isCurrentMainBeenPop = false;

private:
    static bool IsPayClosed();
    // Whether a package entry's offer is waiting or showing.
    static bool IsOfferUp(PopUpTypeEnum type);
};
