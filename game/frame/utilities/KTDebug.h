/*
 * Sends text at info, warning or error level to one private writer. String-like arguments bind to
 * the plain overloads, while other values are formatted by the templates and then handed to those
 * overloads.
 */
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
class Object;
}

// Log wrappers; the context object, when given, is named after the text.
class KTDebug {
public:
    static void Log(std::string_view str, const engine::Object* obj = nullptr);
    static void LogWarning(std::string_view str, const engine::Object* obj = nullptr);
    static void LogError(std::string_view str, const engine::Object* obj = nullptr);

    // Any value with a text form.
    template <class T>
        requires(!std::convertible_to<const T&, std::string_view>)
    static void Log(const T& value, const engine::Object* obj = nullptr) {
        // The constraint rules out anything convertible to string_view, so this call lands on the
        // plain overload and can't recurse. The formatted temporary lives until the call returns,
        // which keeps the view valid.
        Log(std::string_view(fmt::format("{}", value)), obj);
    }
    template <class T>
        requires(!std::convertible_to<const T&, std::string_view>)
    static void LogWarning(const T& value, const engine::Object* obj = nullptr) {
        LogWarning(std::string_view(fmt::format("{}", value)), obj);
    }
    template <class T>
        requires(!std::convertible_to<const T&, std::string_view>)
    static void LogError(const T& value, const engine::Object* obj = nullptr) {
        LogError(std::string_view(fmt::format("{}", value)), obj);
    }

private:
    static void Write(engine::LogLevel level, std::string_view str, const engine::Object* obj);
};
