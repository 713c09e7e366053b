#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <typeinfo>

// The arguments of one raise: the payload as a typed value. Handlers read it, never write it.
class KTEventArgs {
public:
    KTEventArgs() = default;
    explicit KTEventArgs(std::any payload) : data(std::move(payload)) {}

    bool HasData() const { return data.has_value(); }

    // The payload as T; a payload of another type (or none) is a programming error and throws.
    template <class T>
    const T& Get() const {
        if (const T* value = std::any_cast<T>(&data)) return *value;
        throw std::logic_error(std::string("event payload is ") + (data.has_value() ? data.type().name() : "none") +
                               ", not " + typeid(T).name());
    }

    // The payload when it is a T, else none: for events whose payload has more than one form.
    template <class T>
    const T* TryGet() const {
        return std::any_cast<T>(&data);
    }

    std::any data;
};
