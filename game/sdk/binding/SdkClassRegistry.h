#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/sdk/binding/SdkObject.h"

// The classes the SDK layer can create by full name ("Velto.KelSdk"). Each class registers itself from a
// static initialiser in its own .cpp; programs link the whole library, so those registrations are kept.
class SdkClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<SdkObject>()>;

    template <class T>
    static bool Register(std::string fullName) {
        return Add(std::move(fullName), [] { return std::unique_ptr<SdkObject>(new T()); });
    }

    // The factory registered under `fullName`, or null.
    static const Factory* Find(std::string_view fullName);

private:
    static bool Add(std::string fullName, Factory factory);
};
