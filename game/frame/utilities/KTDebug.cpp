/*
 * Three severity entry points feed one private writer, which appends the context object's name
 * when there is one before passing the line to the engine log.
 */
#include "game/frame/utilities/KTDebug.h"

#include "engine/core/Object.h"

void KTDebug::Log(std::string_view str, const engine::Object* obj) { Write(engine::LogLevel::Info, str, obj); }

void KTDebug::LogWarning(std::string_view str, const engine::Object* obj) {
    Write(engine::LogLevel::Warning, str, obj);
}

void KTDebug::LogError(std::string_view str, const engine::Object* obj) { Write(engine::LogLevel::Error, str, obj); }

void KTDebug::Write(engine::LogLevel level, std::string_view str, const engine::Object* obj) {
    if (obj == nullptr) {
        engine::Log::Write(level, str);
        return;
    }
    // Text "boom" with an object named Door is written as "boom (Door)".
    engine::Log::Write(level, fmt::format("{} ({})", str, obj->name));
}
