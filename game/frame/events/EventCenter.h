#pragma once

#include <any>
#include <cstddef>
#include <type_traits>

#include "game/frame/events/Event.h"

// The game's one event hub: synchronous, multicast, on the caller's stack. Handlers run in the order they
// were added; a handler that throws ends the raise and the exception reaches the sender.
class EventCenter {
public:
    static void AddListener(Event& _event, EventHandler handler) { _event.AddListener(std::move(handler)); }
    static void RemoveListener(Event& _event, const EventHandler& handler) { _event.RemoveListener(handler); }
    // Adds or removes, so that one list of a subscriber's handlers serves its subscribing and unsubscribing.
    static void ChangeListener(bool add, Event& _event, const EventHandler& handler) {
        if (add) {
            AddListener(_event, handler);
        } else {
            RemoveListener(_event, handler);
        }
    }

    // Raises without payload: every handler receives the one shared emptyArgs.
    static void SendEvent(const std::any& sender, const Event& _event) { _event.SendEvent(sender, EmptyArgs()); }

    // Raises with ready-made arguments; none sends emptyArgs.
    static void SendEvent(const std::any& sender, const Event& _event, const KTEventArgs* eventArgs) {
        _event.SendEvent(sender, eventArgs ? *eventArgs : EmptyArgs());
    }

    // Raises with a payload of one of the event's declared types, wrapped in new arguments.
    template <class... Payload, class T>
    static void SendEvent(const std::any& sender, const EventOf<Payload...>& _event, T&& data) {
        using Value = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<Value, std::nullptr_t>) {
            SendEvent(sender, _event);
        } else if constexpr (std::is_convertible_v<T, const KTEventArgs*>) {
            SendEvent(sender, static_cast<const Event&>(_event), static_cast<const KTEventArgs*>(data));
        } else {
            static_assert(EventOf<Payload...>::template Accepts<T>, "payload type not declared for this event");
            const KTEventArgs args(EventOf<Payload...>::Wrap(std::forward<T>(data)));
            _event.SendEvent(sender, args);
        }
    }

    static const KTEventArgs& EmptyArgs();
};
