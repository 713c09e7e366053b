/*
 * Registers handlers with EventCenter under event codes, raises those events and compares what the
 * handlers recorded. A handler pairs a target object with a method or callable, and that pair is
 * what removal matches on. The sender travels as std::any and the payload as KTEventArgs,
 * converted on sending to the type the event declares and read back by type in the handler. Calls
 * run inside SendEvent, so results can be checked as soon as it returns.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/core/Runtime.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"

namespace {

// Appends its name to a log shared with the other listeners, so one vector shows both who ran and
// in what order. A handler is tied to the object's address, so a listener has to stay in place
// while it is registered, and a copy counts as a different target.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnEvent(const std::any&, const KTEventArgs&) { log->push_back(name); }
    // Builds a new handler at each call. Removing with a fresh one works because handlers compare
    // by target and method, not by identity.
    EventHandler Handler() { return EventHandler(this, &Listener::OnEvent); }
};

class EventCenterTest : public FrameTest {
protected:
    // Held by the fixture, so it outlives the listeners that the test bodies create and that point
    // to it.
    std::vector<std::string> log;
};

TEST_F(EventCenterTest, HandlersRunInOrderAddedAndReceiveSenderAndPayload) {
    Listener a{&log, "a"}, b{&log, "b"};
    EventCenter::AddListener(EventCode::Item_GoldChange, a.Handler());
    EventCenter::AddListener(EventCode::Item_GoldChange, b.Handler());
    int seenGold = 0;
    const void* seenSender = nullptr;
    EventCenter::AddListener(EventCode::Item_GoldChange,
                             EventHandler(this, [&](const std::any& sender, const KTEventArgs& args) {
                                 // any_cast needs the exact type that was sent. The raise passes
                                 // &a, a Listener*, and asking for another pointer type would
                                 // throw.
                                 seenSender = std::any_cast<Listener*>(sender);
                                 seenGold = args.Get<int>();
                             }));

    // The handlers run before this returns, so the locals they write to can be read on the next
    // line.
    EventCenter::SendEvent(&a, EventCode::Item_GoldChange, -25);

    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(seenGold, -25);
    EXPECT_EQ(seenSender, &a);
}

TEST_F(EventCenterTest, PayloadIsStoredAsTheDeclaredType) {
    float meters = 0;
    // Get<float>() works only because SendEvent converts the int 1200 to the event's declared type
    // first; stored as an int, it would not match.
    EventCenter::AddListener(EventCode::Task_DriveMeters, EventHandler(this, [&](const std::any&, const KTEventArgs& args) {
                                 meters = args.Get<float>();
                             }));
    std::string product;
    EventCenter::AddListener(EventCode::Pay_Success, EventHandler(this, [&](const std::any&, const KTEventArgs& args) {
                                 product = args.Get<std::string>();
                             }));

    EventCenter::SendEvent(nullptr, EventCode::Task_DriveMeters, 1200);  // an int literal still arrives as float
    // The literal is stored as std::string, not as a character pointer, so the handler can ask for
    // a string.
    EventCenter::SendEvent(nullptr, EventCode::Pay_Success, "com.game.gold1");

    EXPECT_FLOAT_EQ(meters, 1200.0f);
    EXPECT_EQ(product, "com.game.gold1");
}

TEST_F(EventCenterTest, OneHandlerTakesEitherFormOfAMultiFormPayload) {
    std::vector<std::string> seen;
    EventCenter::AddListener(EventCode::Sound_PlayEffect, EventHandler(this, [&](const std::any&, const KTEventArgs& args) {
                                 // TryGet returns a pointer to the stored value, or null when the
                                 // payload has another type or there is none. It tests the type
                                 // held and not the value: a stored null AudioClip* still counts
                                 // as "clip", while a raise without payload falls through to
                                 // "none".
                                 if (const auto* name = args.TryGet<std::string>()) seen.push_back(*name);
                                 else if (args.TryGet<engine::AudioClip*>()) seen.push_back("clip");
                                 else seen.push_back("none");
                             }));

    EventCenter::SendEvent(nullptr, EventCode::Sound_PlayEffect, "button_click");
    EventCenter::SendEvent(nullptr, EventCode::Sound_PlayEffect, static_cast<engine::AudioClip*>(nullptr));
    EventCenter::SendEvent(nullptr, EventCode::Sound_PlayEffect);

    EXPECT_EQ(seen, (std::vector<std::string>{"button_click", "clip", "none"}));
}

TEST_F(EventCenterTest, RaisesWithoutPayloadShareOneEmptyArgs) {
    std::vector<const KTEventArgs*> received;
    // Keeps addresses, not copies, since the test is about which object arrives.
    auto record = [&](const std::any&, const KTEventArgs& args) { received.push_back(&args); };
    EventCenter::AddListener(EventCode::Game_LevelBegin, EventHandler(this, record));
    EventCenter::AddListener(EventCode::Ads_NoAD, EventHandler(this, record));

    EventCenter::SendEvent(nullptr, EventCode::Game_LevelBegin);
    // A bare nullptr and a null KTEventArgs pointer both mean no payload. Neither may reach the
    // handler as a null reference or as a payload holding null.
    EventCenter::SendEvent(nullptr, EventCode::Ads_NoAD, nullptr);
    EventCenter::SendEvent(nullptr, EventCode::Ads_NoAD, static_cast<const KTEventArgs*>(nullptr));

    // Asserted because the three entries are indexed below.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0], &EventCenter::EmptyArgs());
    EXPECT_EQ(received[1], received[0]);
    EXPECT_EQ(received[2], received[0]);
    EXPECT_FALSE(received[0]->HasData());
}

TEST_F(EventCenterTest, ReadyMadeArgumentsAreHandedOnAsTheyAre) {
    const KTEventArgs args(std::any(std::string("ViewMain_New")));
    const KTEventArgs* received = nullptr;
    EventCenter::AddListener(EventCode::HideAnim_Before,
                             EventHandler(this, [&](const std::any&, const KTEventArgs& a) { received = &a; }));

    // Passing a pointer to existing arguments hands over that very object. Wrapping or copying it
    // would give the handler a different address.
    EventCenter::SendEvent(nullptr, EventCode::HideAnim_Before, &args);

    EXPECT_EQ(received, &args);
}

TEST_F(EventCenterTest, ARaiseRunsTheListAsItStoodWhenItBegan) {
    Listener late{&log, "late"};
    // Changes the listener list from inside a raise: it takes itself out and adds another
    // listener. The handler it removes is rebuilt from this and equals the one registered from
    // outside with &remover.
    struct SelfRemover {
        std::vector<std::string>* log;
        Listener* toAdd;
        void OnEvent(const std::any&, const KTEventArgs&) {
            log->push_back("remover");
            EventCenter::RemoveListener(EventCode::Game_PlayerHit, EventHandler(this, &SelfRemover::OnEvent));
            EventCenter::AddListener(EventCode::Game_PlayerHit, toAdd->Handler());
        }
    } remover{&log, &late};
    Listener after{&log, "after"};
    EventCenter::AddListener(EventCode::Game_PlayerHit, EventHandler(&remover, &SelfRemover::OnEvent));
    EventCenter::AddListener(EventCode::Game_PlayerHit, after.Handler());

    EventCenter::SendEvent(nullptr, EventCode::Game_PlayerHit);
    // The first raise still works on remover and after. The removal does not make it skip after,
    // and the late listener is not called yet.
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "after"}));

    log.clear();
    EventCenter::SendEvent(nullptr, EventCode::Game_PlayerHit);
    // The changes show in the second raise: remover is gone, and late runs last because it was
    // added last.
    EXPECT_EQ(log, (std::vector<std::string>{"after", "late"}));
}

TEST_F(EventCenterTest, HandlersCompareByTargetAndMethod) {
    Listener a{&log, "a"}, b{&log, "b"};
    auto lambda = [](const std::any&, const KTEventArgs&) {};
    EXPECT_EQ(a.Handler(), a.Handler());
    EXPECT_FALSE(a.Handler() == b.Handler());
    // Two handlers made from the same lambda are equal only when their targets match too, so a
    // lambda can be removed later if both are at hand.
    EXPECT_EQ(EventHandler(&a, lambda), EventHandler(&a, lambda));
    EXPECT_FALSE(EventHandler(&a, lambda) == EventHandler(&b, lambda));
    // The target is the same but the callable differs, so these are separate registrations.
    EXPECT_FALSE(EventHandler(&a, lambda) == a.Handler());
}

TEST_F(EventCenterTest, DoubleAddRunsTwiceAndRemoveTakesTheLastEqualRegistration) {
    Listener a{&log, "a"}, b{&log, "b"};
    EventCenter::AddListener(EventCode::Task_Change, a.Handler());
    EventCenter::AddListener(EventCode::Task_Change, b.Handler());
    // Registering an equal handler again is not merged with the first, so a runs twice per raise.
    EventCenter::AddListener(EventCode::Task_Change, a.Handler());
    EventCenter::SendEvent(nullptr, EventCode::Task_Change);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

    log.clear();
    // Takes out one registration, the last equal one, turning a, b, a into a, b. Removing the
    // first would leave b, a, and removing all equal ones would leave only b.
    EventCenter::RemoveListener(EventCode::Task_Change, a.Handler());
    // This handler's target was never registered, so nothing matches and the call changes nothing.
    EventCenter::RemoveListener(EventCode::Task_Change, Listener{&log, "never added"}.Handler());
    EventCenter::SendEvent(nullptr, EventCode::Task_Change);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventCenterTest, AThrowingHandlerEndsTheRaiseAndReachesTheSender) {
    Listener after{&log, "after"};
    // Registered first, so its exception comes before the other listener's turn.
    EventCenter::AddListener(EventCode::Task_Finish, EventHandler(this, [](const std::any&, const KTEventArgs&) {
                                 throw std::runtime_error("handler failed");
                             }));
    EventCenter::AddListener(EventCode::Task_Finish, after.Handler());

    // SendEvent does not swallow the exception. It leaves through the sender, and the empty log
    // shows that the remaining handler was skipped.
    EXPECT_THROW(EventCenter::SendEvent(nullptr, EventCode::Task_Finish, 3), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventCenterTest, AWrongPayloadTypeIsReportedByTheReader) {
    std::string error;
    // The payload is the number 2 but the handler asks for text. Get throws a std::logic_error
    // where it is called, and catching it there lets the raise finish normally. Without a throw,
    // error would stay empty and the search below would fail.
    EventCenter::AddListener(EventCode::Item_NosChange, EventHandler(this, [&](const std::any&, const KTEventArgs& args) {
                                 try {
                                     (void)args.Get<std::string>();
                                 } catch (const std::logic_error& e) {
                                     error = e.what();
                                 }
                             }));
    EventCenter::SendEvent(nullptr, EventCode::Item_NosChange, 2);
    EXPECT_NE(error.find("event payload is"), std::string::npos);
}

TEST_F(EventCenterTest, ARuntimeResetDropsEveryListener) {
    Listener a{&log, "a"};
    EventCenter::AddListener(EventCode::Game_LevelBegin, a.Handler());
    EventCenter::AddListener(EventCode::Pay_Success, a.Handler());
    // Listeners are registered on two different events to show that the reset clears them all.
    // Raising an event with no listeners afterwards does nothing.
    engine::Runtime::Reset();

    EventCenter::SendEvent(nullptr, EventCode::Game_LevelBegin);
    EventCenter::SendEvent(nullptr, EventCode::Pay_Success, "id");
    EXPECT_TRUE(log.empty());
}

TEST(EventCodeTest, TableHoldsEveryEventInDeclarationOrder) {
    const auto& all = EventCode::All();
    // Asserted first, since positions 26 and 55 are read next. The names at both ends and at two
    // places between pin the order, so an event inserted in the middle shifts later positions and
    // has to be reflected here along with the count.
    ASSERT_EQ(all.size(), 76u);
    EXPECT_EQ(all.front()->Name(), "Frame_RemoteConfigFinish");
    EXPECT_EQ(all[26]->Name(), "Game_CarRequestRespawn");
    EXPECT_EQ(all[55]->Name(), "Asset_ReleaseCurrentLevel");
    EXPECT_EQ(all.back()->Name(), "WatchAD_Success");
    // Compares each pair once, 76 * 75 / 2 = 2850 comparisons, and stops at the first repeated
    // name.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) ASSERT_NE(all[i]->Name(), all[j]->Name());
}

}  // namespace
