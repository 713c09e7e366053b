/*
 * Follows a payment result from the publisher to a granted purchase and checks the small handler
 * classes that carry such results. A success with an order id is granted through Pay_Success once
 * frame->isInitFinish is set; before that it is queued until HandOnQueuedPurchases runs.
 * PurchaseLedger keeps granted and waiting orders in the encrypted preferences, so an order is
 * granted once even across restarts. Restart simulates a new run over the same saves.
 */
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/GameObject.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/Frame.h"
#include "game/sdk/results/ADResultHandler.h"
#include "game/sdk/results/ActionHandler.h"
#include "game/sdk/results/PayResultListener.h"
#include "game/sdk/services/PurchaseLedger.h"
#include "game/sdk/results/VeltoSdkPayResult.h"
#include "engine/storage/Prefs.h"

namespace {

class ResultHandlersTest : public SdkTest {
protected:
    // Each run stops before its home screen exists.
    void StartRun() override {
        // The scene's frame, inactive so that its start-up does not run.
        engine::GameObject* object = engine::GameObject::Create("Frame");
        object->SetActive(false);
        frame = object->AddComponent<Frame>();
        // Emptied in each run, so after a Restart the list holds only what the new run granted.
        paid.clear();
        EventCenter::AddListener(EventCode::Pay_Success, EventHandler(this, [this](const std::any&, const KTEventArgs& args) {
                                     paid.push_back(args.Get<std::string>());
                                 }));
    }

    // Belongs to the current run: StartRun replaces it, so isInitFinish has to be set again after
    // each Restart.
    Frame* frame = nullptr;
    std::vector<std::string> paid;
};

// The last two fields are the failure code and message, left empty for a success.
PayResult Paid(const char* product, const char* order) { return {true, product, order, "token", "", ""}; }

TEST_F(ResultHandlersTest, AnOrderIsGrantedOnceAcrossRestartsAndRepeatsAreLogged) {
    frame->isInitFinish = true;
    VeltoSdkPayResult::OnPayResult(Paid("gold_1", "order-1"));
    VeltoSdkPayResult::OnPayResult(Paid("gold_1", "order-1"));
    EXPECT_EQ(paid, (std::vector<std::string>{"gold_1"}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "refusing productId=gold_1 orderId=order-1"));

    Restart();
    VeltoSdkPayResult::OnPayResult(Paid("gold_1", "order-1"));  // during the next start-up: not queued
    EXPECT_TRUE(frame->additionalPaySuccessList.empty());
    frame->isInitFinish = true;
    VeltoSdkPayResult::OnPayResult(Paid("gold_1", "order-1"));
    VeltoSdkPayResult::OnPayResult(Paid("gold_1", "order-2"));
    // This one entry comes from order-2: the list was emptied by the restart and order-1 was
    // refused again. The order id decides, so the same product can be bought twice.
    EXPECT_EQ(paid, (std::vector<std::string>{"gold_1"}));
}

TEST_F(ResultHandlersTest, PurchasesQueuedBeforeTheHomeScreenAreGrantedOnceWhenHandedOn) {
    VeltoSdkPayResult::OnPayResult(Paid("gold_1", "order-1"));
    VeltoSdkPayResult::OnPayResult(Paid("gold_1", "order-1"));
    Restart();  // the game ended before its home screen: the queue is kept
    VeltoSdkPayResult::OnPayResult(Paid("gold_2", "order-2"));
    // The frame's list holds only order-2 of this run. The earlier order-1, delivered twice but
    // queued once, waits in the ledger and is still granted first below.
    EXPECT_EQ(frame->additionalPaySuccessList.size(), 1u);
    EXPECT_TRUE(paid.empty());

    frame->isInitFinish = true;
    VeltoSdkPayResult::HandOnQueuedPurchases();
    EXPECT_EQ(paid, (std::vector<std::string>{"gold_1", "gold_2"}));
    EXPECT_TRUE(frame->additionalPaySuccessList.empty());
    EXPECT_TRUE(PurchaseLedger::Waiting().empty());
    // One analytics event for each order granted, none for the repeated delivery.
    EXPECT_EQ(Events("iap").size(), 2u);

    // Handing on again grants nothing, because the first call emptied the queue in the frame and
    // in the ledger.
    VeltoSdkPayResult::HandOnQueuedPurchases();
    EXPECT_EQ(paid.size(), 2u);
}

TEST_F(ResultHandlersTest, ADamagedLedgerKeepsTheOrdersItCanStillRead) {
    // Whole JSON with a broken entry of each list.
    engine::EncryptedPrefs::SetString(PurchaseLedger::SaveKey, R"({"grantedOrderIds":["order-1",5],)"
                                                               R"("waitingOrders":[{"productId":"gold_3","orderId":"order-3","token":5},7]})");
    frame->isInitFinish = true;
    // The readable entries survive: order-1 stays granted and order-3 stays waiting, although its
    // token is a number. So gold_3 is granted here, order-1 is refused next and order-2 goes
    // through as new.
    VeltoSdkPayResult::HandOnQueuedPurchases();
    VeltoSdkPayResult::OnPayResult(Paid("gold_1", "order-1"));
    VeltoSdkPayResult::OnPayResult(Paid("gold_2", "order-2"));
    EXPECT_EQ(paid, (std::vector<std::string>{"gold_3", "gold_2"}));
    // Reading a damaged ledger also leaves a second key, named like the ledger's with
    // ".unreadable-1" added.
    EXPECT_TRUE(engine::EncryptedPrefs::HasKey(std::string(PurchaseLedger::SaveKey) + ".unreadable-1"));

    Restart();
    frame->isInitFinish = true;
    // All three orders are now on record, including the one granted from the waiting list, so none
    // is paid again. The same product is sent with each, as only the order id counts.
    for (const char* order : {"order-1", "order-2", "order-3"}) VeltoSdkPayResult::OnPayResult(Paid("gold_1", order));
    EXPECT_EQ(paid.size(), 0u);
}

TEST_F(ResultHandlersTest, FailuresAndOrdersWithoutIdGoToTheFailurePath) {
    // A failure is handled at once even during start-up; only successes are queued.
    VeltoSdkPayResult::OnPayResult({false, "gold_1", "order-1", "", "1", "cancelled"});  // during start-up
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "支付失败，productId=gold_1，orderId=order-1,failedCode=1，failedMsg=cancelled"));
    EXPECT_TRUE(frame->additionalPaySuccessList.empty());

    frame->isInitFinish = true;
    // Reported as a success, but without an id the ledger could not recognise a repeat, so it is
    // treated as a failure and nothing is granted.
    VeltoSdkPayResult::OnPayResult(Paid("gold_2", ""));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "支付失败，productId=gold_2，orderId=,failedCode="));
    EXPECT_TRUE(paid.empty());
}

// Records what a purchase-result handler receives.
class FiveValueHandler : public IOnPayResult {
public:
    void OnPayResult(bool success, const std::string& productId, const std::string& orderId, const std::string&,
                     const std::string&) override {
        received = (success ? "ok " : "fail ") + productId + " " + orderId;
    }
    std::string received;
};

// Overriding one OnPayResult would hide the base's other overloads of that name; the using
// declaration keeps them callable.
class RecordHandler : public PayResultListener {
public:
    using PayResultListener::OnPayResult;
    void OnPayResult(const PayResult* payResult) override { received = payResult->token; }
    std::string received;
};

TEST_F(ResultHandlersTest, OnlyARecordHandlerReceivesTheToken) {
    auto record = std::make_unique<RecordHandler>();
    auto five = std::make_unique<FiveValueHandler>();
    // The references are taken before the pointers are moved into the listeners. They stay valid
    // because the objects do not move and the listeners outlive the checks.
    RecordHandler& recordRef = *record;
    FiveValueHandler& fiveRef = *five;
    BaskSdkListener withRecord(std::move(record), nullptr);
    BaskSdkListener withFive(std::move(five), nullptr);
    withRecord.InvokeOnPayResult(true, "gold_1", "order-1", "token-1", "", "");
    withFive.InvokeOnPayResult(true, "gold_1", "order-1", "token-1", "", "");
    withFive.InvokeOnGiftResult(true, 1, "金币");  // no gift handler: nothing
    EXPECT_EQ(recordRef.received, "token-1");
    EXPECT_EQ(fiveRef.received, "ok gold_1 order-1");
}

TEST_F(ResultHandlersTest, AOneShotHandlerRunsOnce) {
    int runs = 0;
    ActionHandler<> handler([&] { ++runs; });
    handler.Invoke(true);
    handler.Invoke(true);
    EXPECT_EQ(runs, 1);

    std::vector<std::string> texts;
    ActionHandler<std::string> kept([&](const std::string& text) { texts.push_back(text); });
    // The last argument says whether to drop the action after this run: "a" keeps it, "b" runs and
    // drops it, and "c" finds nothing left to run.
    kept.Invoke("a", false);
    kept.Invoke("b", true);
    kept.Invoke("c", true);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ResultHandlersTest, AnAdvertHandlerLogsItsNameAndRunsItsListeners) {
    VeltoSdk::LOG_MODE = true;
    ADResultHandler handler("VideoHandler");
    int closes = 0;
    const auto onClose = [&] { ++closes; };
    handler.AddOnAdClosed(Delegate<>(this, onClose));
    handler.InvokeOnAdClosed();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "[VELTO_ONDRA] VideoHandler OnAdClosed"));
    // Removal gets a newly built Delegate and not the one that was added, so it must be matched by
    // its owner and the lambda. The lambda has a name so that both can refer to it.
    handler.RemoveOnAdClosed(Delegate<>(this, onClose));
    handler.InvokeOnAdClosed();
    EXPECT_EQ(closes, 1);
}

}  // namespace
