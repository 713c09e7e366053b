#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

// A callable with an identity, so a subscriber can remove what it added by building the same handler again:
// two delegates are equal when they have the same target object and the same method.
//   Delegate<>(this, &Foo::OnUpdate)        member function; identity = (this, &Foo::OnUpdate)
//   Delegate<>(&FreeFunction)               free function; identity = the function
//   Delegate<>(owner, [..] { ... })         any callable; identity = (owner, the callable's type), so the
//                                           same lambda expression bound to the same owner compares equal
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class T>
    Delegate(T* target, void (T::*method)(Args...))
        : call_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }),
          target_(target), kind_(typeid(method)) {
        StoreMethod(method);
    }

    template <class T>
    Delegate(const T* target, void (T::*method)(Args...) const)
        : call_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }),
          target_(target), kind_(typeid(method)) {
        StoreMethod(method);
    }

    Delegate(void (*function)(Args...)) : call_(function), kind_(typeid(function)) { StoreMethod(function); }

    template <class F>
        requires std::is_invocable_v<F&, Args...>
    Delegate(const void* target, F callable)
        : call_(std::move(callable)), target_(target), kind_(typeid(F)) {}

    void operator()(Args... args) const { call_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(call_); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.target_ == b.target_ && a.kind_ == b.kind_ && a.method_ == b.method_;
    }

private:
    // Member function pointers of one type compare by their bytes; the type itself is part of kind_.
    template <class M>
    void StoreMethod(M method) {
        static_assert(sizeof(M) <= sizeof(method_), "method pointer larger than expected");
        std::memcpy(method_.data(), &method, sizeof(M));
    }

    std::function<void(Args...)> call_;
    const void* target_ = nullptr;
    std::type_index kind_ = typeid(void);
    std::array<unsigned char, 16> method_{};
};
