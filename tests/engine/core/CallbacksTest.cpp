/*
 * Checks how a Callbacks list behaves when it is changed, copied or destroyed, above all while
 * Invoke is running. The listeners write to local variables, which show who was called and in what
 * order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Callbacks.h"

using engine::Callbacks;

TEST(CallbacksTest, ChangesDuringACallTakeEffectFromTheNextCall) {
    Callbacks<int> event;
    std::string heard;
    // Captured by reference, because the id is known only once the second listener has been added,
    // after the first lambda is made.
    int second = 0;
    event.AddListener([&](int v) {
        heard += "a" + std::to_string(v);
        event.RemoveListener(second);
        event.AddListener([&](int w) { heard += "c" + std::to_string(w); });
    });
    second = event.AddListener([&](int v) { heard += "b" + std::to_string(v); });
    event.Invoke(1);
    EXPECT_EQ(heard, "a1b1");
    heard.clear();
    // The first listener adds another "c" during this call as well, but that one would be heard
    // only from a third call, so "c2" appears once.
    event.Invoke(2);
    EXPECT_EQ(heard, "a2c2");
}

TEST(CallbacksTest, ACopyStartsWithoutListeners) {
    Callbacks<> event;
    int calls = 0;
    event.AddListener([&] { ++calls; });
    const Callbacks<> copy(event);
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy.listenerCount(), 0);
}

// A button whose click destroys its own object: the call that is running still reaches every listener.
TEST(CallbacksTest, AListenerMayDestroyTheOwnerDuringTheCall) {
    auto* event = new Callbacks<>;
    int later = 0;
    // Deleting the event also ends its own listener storage, so Invoke must keep what it still has
    // to call alive by itself.
    event->AddListener([&] { delete event; });
    event->AddListener([&] { ++later; });
    event->Invoke();
    EXPECT_EQ(later, 1);
}
