// Scene objects: a name, an active flag, one transform (a layout rectangle for UI objects), an
// ordered list of components and ordered children. Roots are owned by their scene, children by
// their parent, components by their object.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/method_arg.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Scene;
class Prefab;
struct TypeInfo;

class GameObject : public Object {
public:
    // A new root object of the active scene. `ui` gives it a layout rectangle.
    static GameObject* Create(const std::string& name, bool ui = false);
    // A new child of `parent` (its world placement starts at the parent's).
    static GameObject* Create(const std::string& name, Transform* parent, bool ui = false);
    ~GameObject() override;

    // The first active object with exactly this name, searching every loaded scene in hierarchy
    // order (persistent objects last); null if none.
    static GameObject* Find(std::string_view name);

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const;
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Components of this object and its descendants in hierarchy order: this object first,
    // children in sibling order, each subtree before the next sibling. Without includeInactive,
    // objects that are inactive in the hierarchy are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // By registered type name (short name); includes derived types.
    Component* GetComponent(std::string_view typeName) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    GameObject* Parent() const { return parent_; }

    // Calls the registered method of this name on every component that has it, with or
    // without its one argument. Answers whether any component had it; logs a warning when none.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});

    // Visits this object and its descendants in hierarchy order.
    template <class F>
    void Walk(F&& f, bool includeInactive = true);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class SceneLoader;
    friend struct SceneBuilder;
    friend GameObject* Instantiate(const Prefab&, Transform*, bool);
    GameObject(std::string name, bool ui);

    template <class T>
    static void Collect(const GameObject* go, std::vector<T*>& out, bool includeInactive, bool firstOnly);
    friend void DestroyImmediate(Object*);
    Component* Attach(std::unique_ptr<Component> c, const TypeInfo* type);
    // Sets the active-in-hierarchy flags of the subtree (running OnDisable where it goes off).
    void UpdateActiveInHierarchy(bool parentActive);
    // Recomputes the subtree's activity after a change and runs Awake/OnEnable where it came on.
    void RefreshActivity();
    // Awake (once) and enabling of every behaviour of an active subtree, in hierarchy order.
    void ActivateTree();
    static void AwakeAndEnable(Component* c);
    static void DestroyComponentNow(Component* c);
    static void EndComponent(Component* c);
    void DestroyTree();

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Transform* transform_ = nullptr;  // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;  // the owner of this object, when it is not a root
    Scene* scene_ = nullptr;
};

// Destroy at the end of the frame; the object stays in the hierarchy until then.
void Destroy(Object* object);
// Destroy at once: gone from every query, every Ref to it reads null.
void DestroyImmediate(Object* object);
// A new object built from an object template, as a root of the active scene or under `parent`,
// keeping the template's local placement or, with worldPositionStays, placing it in the world
// where the template's placement puts it without a parent. Its Awake and OnEnable run before
// this returns. Throws SceneLoadError when the template is bad.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
// Keeps a root object (and everything under it) across scene loads.
void DontDestroyOnLoad(GameObject* root);

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    return static_cast<T*>(Attach(std::make_unique<T>(), nullptr));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::Collect(const GameObject* go, std::vector<T*>& out, bool includeInactive, bool firstOnly) {
    if (!includeInactive && !go->activeInHierarchy_) return;
    for (auto& c : go->components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (auto& child : go->children_) {
        if (!child->IsAlive()) continue;
        Collect(child.get(), out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(this, out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(this, out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class F>
void GameObject::Walk(F&& f, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    f(this);
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->IsAlive()) children_[i]->Walk(f, includeInactive);
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
