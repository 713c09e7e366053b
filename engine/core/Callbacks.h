#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The listeners of one notification (a click, a new value, a director stopping, a track entry completing),
// run in the order added. Listeners added or removed while it runs take effect from the next call. A copy
// (a component instantiated from a template) starts without listeners: they belong to the code that added
// them, which may hold the original.
template <class... Args>
class Callbacks {
public:
    using Listener = std::function<void(Args...)>;

    Callbacks() = default;
    Callbacks(const Callbacks&) {}
    Callbacks& operator=(const Callbacks&) = delete;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (e.listener) e.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
