#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// A fluent switch over one value: cases are tried in the order added. Without fall-through the first
// matching case wins and the default runs only when none matched; with fall-through every matching
// case runs, then the default.
template <class T>
class LinqSwitchCase {
public:
    using Predicate = std::function<bool(const T&)>;
    using Action = std::function<void(const T&)>;

    T t;
    std::vector<Predicate> switchList;
    std::vector<Action> caseList;

    explicit LinqSwitchCase(T value) : t(std::move(value)) {}

    LinqSwitchCase& Case(Predicate tSwitch, Action tCase) {
        switchList.push_back(std::move(tSwitch));
        caseList.push_back(std::move(tCase));
        return *this;
    }

    LinqSwitchCase& Case(const T& tEquals, Action tCase) {
        return Case([tEquals](const T& value) { return value == tEquals; }, std::move(tCase));
    }

    void Execute(const Action& defaultTCase, bool isGoThrough) const {
        for (std::size_t i = 0; i < switchList.size(); ++i) {
            if (!switchList[i](t)) continue;
            if (caseList[i]) caseList[i](t);
            if (!isGoThrough) return;
        }
        if (defaultTCase) defaultTCase(t);
    }

    void Execute(bool isGoThrough, const Action& tCase) const { Execute(tCase, isGoThrough); }
};
