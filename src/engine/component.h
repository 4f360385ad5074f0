// Components: what a scene object is made of. Behaviours can be switched off; MonoBehaviours have
// the lifecycle hooks that the engine calls in its frame order and can run waiting routines.
#pragma once

#include <string>
#include <vector>

#include "engine/coroutine.h"
#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The registered type of this component (null for types that never registered).
    const TypeInfo* GetTypeInfo() const { return typeInfo_; }

protected:
    Component() = default;

    // Called when the component is first added to its object, before any lifecycle hook.
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;  // the owner; the component lives inside it
    const TypeInfo* typeInfo_ = nullptr;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    // A behaviour's own reaction to becoming active and enabled, or not. MonoBehaviour turns
    // these into the user hooks; the UI's components use them to mark themselves for rebuild.
    virtual void OnBecameActive() {}
    virtual void OnBecameInactive() {}

private:
    friend class GameObject;
    friend class Engine;
    bool enabled_ = true;
    bool activeState_ = false;  // whether OnBecameActive was the last of the two called
};

class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    // Runs a routine owned by this behaviour; it ends when the behaviour is destroyed or its
    // object is deactivated, or when stopped.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Calls a registered method of this name (no argument) after `seconds` of game time.
    void Invoke(const std::string& methodName, float seconds);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void OnBecameActive() override;
    void OnBecameInactive() override;

private:
    friend class Engine;
    friend class GameObject;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    int behaviourIndex_ = -1;  // slot in the engine's update list
};

}  // namespace engine
