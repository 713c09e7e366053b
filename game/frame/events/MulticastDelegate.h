#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "game/frame/events/Delegate.h"

// An ordered list of delegates. Adding and removing build a new list and swap it in with a compare-and-exchange,
// so subscribing from another thread is safe; a raise walks the list as it stood when the raise began, so
// handlers added or removed by a running handler take effect from the next raise on.
template <class... Args>
class MulticastDelegate {
public:
    using Handler = Delegate<Args...>;

    MulticastDelegate() = default;
    // Copies take the current handlers (a cloned component keeps its subscriptions as a value).
    MulticastDelegate(const MulticastDelegate& other) : list_(other.list_.load()) {}
    MulticastDelegate& operator=(const MulticastDelegate& other) {
        list_.store(other.list_.load());
        return *this;
    }

    void Add(Handler handler) {
        Update([&](std::vector<Handler>& handlers) {
            handlers.push_back(handler);
            return true;
        });
    }

    // Removes the last registration equal to `handler`; nothing when there is none.
    void Remove(const Handler& handler) {
        Update([&](std::vector<Handler>& handlers) {
            auto last = std::find(handlers.rbegin(), handlers.rend(), handler);
            if (last == handlers.rend()) return false;
            handlers.erase(std::next(last).base());
            return true;
        });
    }

    MulticastDelegate& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    MulticastDelegate& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Clear() { list_.store(nullptr); }

    // Runs every handler in the order added; a handler that throws ends the raise and the exception propagates.
    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Handler>> snapshot = list_.load();
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const {
        auto snapshot = list_.load();
        return snapshot ? snapshot->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

private:
    template <class Edit>
    void Update(Edit edit) {
        std::shared_ptr<const std::vector<Handler>> current = list_.load();
        for (;;) {
            auto next = current ? std::make_shared<std::vector<Handler>>(*current)
                                : std::make_shared<std::vector<Handler>>();
            if (!edit(*next)) return;
            std::shared_ptr<const std::vector<Handler>> replacement = next->empty() ? nullptr : std::move(next);
            if (list_.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const std::vector<Handler>>> list_;
};
