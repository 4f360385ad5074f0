// The base of managers that are components of a scene object: `T::Instance()` is the live
// component, created on a new scene object named after the type when there is none.
//
//     class ZlSdk : public MonoSingleton<ZlSdk> { ... };
//
// The component's creation step (Awake) makes it the instance, so one placed in a scene becomes
// the instance when it is created. Neither keeps the object across scene loads.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "game/framework/type_name.h"

template <class T>
class MonoSingleton : public engine::MonoBehaviour {
public:
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        engine::GameObject* go = engine::GameObject::Create(Zell::ShortTypeName<T>());
        go->AddComponent<T>();  // its Awake sets _instance
        return _instance.Get();
    }

protected:
    // Derived classes that override this run the base step first.
    void Awake() override { _instance = static_cast<T*>(this); }
    // An empty hook for derived classes; the creation step does not call it.
    virtual void OnSingletonInit() {}

private:
    static inline engine::Ref<T> _instance;
};
