#pragma once

#include <any>
#include <string_view>
#include <type_traits>

#include "game/frame/events/KTEventArgs.h"
#include "game/frame/events/MulticastDelegate.h"

// A handler of a hub event: (sender, arguments). The sender is whatever object raised it, as a typed value.
using EventHandler = Delegate<const std::any&, const KTEventArgs&>;

// One named event with its multicast handler list.
class Event {
public:
    explicit Event(std::string_view name) : name_(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The first listener of any event makes a runtime reset drop every listener of every event.
    void AddListener(EventHandler handler);
    void RemoveListener(const EventHandler& handler) { Handler.Remove(handler); }
    void SendEvent(const std::any& sender, const KTEventArgs& eventData) const { Handler.Invoke(sender, eventData); }

    std::string_view Name() const { return name_; }

    MulticastDelegate<const std::any&, const KTEventArgs&> Handler;

private:
    std::string_view name_;
};

// An event whose payload is one of `Payload...` (or none). The hub converts a sent value to the first
// payload type it names exactly, else to the first it converts to, so a handler always finds the declared type.
template <class... Payload>
class EventOf : public Event {
public:
    using Event::Event;

    template <class T>
    static constexpr bool Accepts = (std::is_same_v<std::decay_t<T>, Payload> || ...) ||
                                    (std::is_convertible_v<T, Payload> || ...);

    template <class T>
    static std::any Wrap(T&& value) {
        return WrapAs<T, Payload...>(std::forward<T>(value));
    }

private:
    template <class T, class First, class... Rest>
    static std::any WrapAs(T&& value) {
        if constexpr ((std::is_same_v<std::decay_t<T>, First> || ... || std::is_same_v<std::decay_t<T>, Rest>)) {
            if constexpr (std::is_same_v<std::decay_t<T>, First>) {
                return std::any(std::forward<T>(value));
            } else {
                return WrapAs<T, Rest...>(std::forward<T>(value));
            }
        } else if constexpr (std::is_convertible_v<T, First>) {
            return std::any(static_cast<First>(std::forward<T>(value)));
        } else {
            return WrapAs<T, Rest...>(std::forward<T>(value));
        }
    }
};
