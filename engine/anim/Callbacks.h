#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers for one notification (a director stopping, a trail's points updated, a track entry
// completing). Handlers added or removed while it is raised take effect from the next raise.
template <class... Args>
class Callbacks {
public:
    using Handler = std::function<void(Args...)>;

    // The id to remove the handler with.
    int Add(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    void Invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace engine
