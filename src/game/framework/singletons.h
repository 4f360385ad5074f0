// Bases that give a plain manager its one process-wide instance.
//
//     class ChannelManager : public Zell::ZLSingleton<ChannelManager> { ... };
//     ChannelManager::SP().DoSomething();
//
// The instance is created on first use and lives until the process ends; it cannot be
// replaced or released. Scene components use MonoSingleton (mono_singleton.h) instead.
#pragma once

namespace Zell {

template <class T>
class ZLSingleton {
public:
    ZLSingleton(const ZLSingleton&) = delete;
    ZLSingleton& operator=(const ZLSingleton&) = delete;

    // Created once even when several threads make the first access together: the language
    // guarantees one initialisation of a function-local static.
    static T& SP() {
        static T instance;
        return instance;
    }

protected:
    ZLSingleton() = default;
    ~ZLSingleton() = default;
};

// The simpler base: `Instance()` creates T on first access. Its creation is as thread-safe as
// ZLSingleton's, since the same language rule serves both.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        static T instance;
        return instance;
    }

    // Holds nothing to release; present so that owners can dispose every manager alike.
    void Dispose() {}

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace Zell
