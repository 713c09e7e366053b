/*
 * Keeps one heap object per T behind an atomic pointer; once it exists, callers return after a
 * single load and never touch the mutex. A runtime reset deletes it, so a pointer must not be kept
 * across a reset.
 */
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "game/frame/singletons/SingletonReset.h"

// A plain object created with its parameterless constructor on first use (double-checked under a lock).
template <class T>
class Singleton {
public:
    static T* Instance() {
        T* current = _instance.load(std::memory_order_acquire);
        if (current) return current;
        std::lock_guard lock(objlock);
        // Another thread may have created the object while this one waited for the lock.
        current = _instance.load(std::memory_order_relaxed);
        if (!current) {
            SingletonReset::RegisterOnce<Singleton>([] {
                std::lock_guard resetLock(objlock);
                delete _instance.exchange(nullptr);
            });
            current = new T();
            _instance.store(current, std::memory_order_release);
        }
        return current;
    }

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex objlock;
};
