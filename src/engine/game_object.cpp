/*
 * Builds, activates, searches and tears down the tree of scene objects. Creation links a new
 * object to its scene or parent first; RefreshActivity then sets the flags of its subtree and,
 * unless the lifecycle is suspended, wakes the components. The constructor and AddComponent both
 * go through Attach. Teardown runs the other way: behaviours go inactive, EndComponent gives them
 * OnDestroy and invalidates them, and ownership then passes to Engine::Bury. Loops around
 * callbacks go by index and read the size again at each step, because a callback may add
 * components or children.
 */
#include "engine/game_object.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/type_registry.h"

namespace engine {

GameObject::GameObject(std::string name, bool ui) : name_(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (ui) t = std::make_unique<RectTransform>();
    else t = std::make_unique<Transform>();
    transform_ = t.get();
    // The transform goes in first, so it is components_[0]. The object is not yet active in the
    // hierarchy, so Attach enables nothing here.
    Attach(std::move(t), nullptr);
}

GameObject::~GameObject() {
    // Children and components go with their owner; by now the tree was destroyed and buried,
    // or the whole engine is shutting down.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, bool ui) {
    Engine& engine = Engine::Current();
    auto go = std::unique_ptr<GameObject>(new GameObject(name, ui));
    GameObject* raw = go.get();
    // A root counts as active only when scene() is not null, so the scene adopts it before
    // RefreshActivity asks.
    engine.activeScene()->Adopt(std::move(go));
    raw->RefreshActivity();
    return raw;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent, bool ui) {
    if (!parent) return Create(name, ui);
    auto go = std::unique_ptr<GameObject>(new GameObject(name, ui));
    GameObject* raw = go.get();
    GameObject* p = parent->gameObject();
    raw->parent_ = p;
    p->children_.push_back(std::move(go));
    Transform::MarkMoved();
    if (Engine::HasCurrent()) Engine::Current().MarkDrawOrderChanged();
    // Under an inactive parent the flag stays false and nothing wakes; Awake then waits until the
    // parent comes on.
    raw->RefreshActivity();
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    Engine& engine = Engine::Current();
    for (Scene* scene : {engine.activeScene(), engine.persistentScene()}) {
        if (!scene) continue;
        GameObject* found = nullptr;
        for (size_t i = 0; i < scene->roots_.size() && !found; ++i) {
            GameObject* root = scene->roots_[i].get();
            // Walk checks that children are alive but not the object it starts from, so the root
            // is checked here.
            if (!root->IsAlive()) continue;
            root->Walk(
                [&](GameObject* go) {
                    // Walk cannot be stopped early, so the test of found keeps the first match in
                    // hierarchy order.
                    if (!found && go->name_ == name) found = go;
                },
                false);
        }
        if (found) return found;
    }
    return nullptr;
}

RectTransform* GameObject::rectTransform() const { return transform_ ? transform_->AsRect() : nullptr; }

// Climbs to the root and reads scene_ there; the scene_ of a child is not consulted, so moving a
// root to another scene carries its whole tree along.
Scene* GameObject::scene() const {
    const GameObject* go = this;
    while (go->parent_) go = go->parent_;
    return go->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The object's own flag is kept even when the parent is inactive. Switching a child on under
    // such a parent gives false && true = false in UpdateActiveInHierarchy, so no callback runs
    // until the parent comes on.
    activeSelf_ = active;
    RefreshActivity();
    if (Engine::HasCurrent()) Engine::Current().MarkDrawOrderChanged();
}

namespace {

// Runs one callback and reports whatever it throws against the component instead of letting it
// out, so one failing Awake or OnDestroy does not keep the remaining components from theirs.
template <class F>
void Guarded(Object* c, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Engine::Current().ReportCallbackError(c, callback, e);
    } catch (...) {
        Engine::Current().ReportCallbackError(c, callback);
    }
}

}  // namespace

void GameObject::AwakeAndEnable(Component* c) {
    if (!c->IsAlive()) return;
    auto* mb = dynamic_cast<MonoBehaviour*>(c);
    if (mb && !mb->awoken_) {
        // Set before the call, so an Awake that leads back here (by switching its object off and
        // on, say) is not run a second time.
        mb->awoken_ = true;
        Guarded(mb, "Awake", [&] { mb->Awake(); });
    }
    // Everything is tested again after Awake, which may have destroyed or disabled the component
    // or switched its object off. activeState_ pairs the callbacks: OnBecameActive runs only when
    // it was false, OnBecameInactive only when it was true.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->IsAlive() && b->enabled_ && !b->activeState_ &&
                                                b->gameObject()->activeInHierarchy()) {
        b->activeState_ = true;
        b->OnBecameActive();
    }
}

// Wakes an object's own components before its children's. Running it again over a tree that is
// partly awake does no harm, since AwakeAndEnable passes over what is already awake and active.
void GameObject::ActivateTree() {
    if (!IsAlive() || !activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i) AwakeAndEnable(components_[i].get());
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ActivateTree();
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type) {
    Component* raw = c.get();
    // The owner and the type are set before OnAttached and Awake, which may use them. Without a
    // given type, the registry is asked by the component's dynamic type.
    raw->gameObject_ = this;
    if (Engine::HasCurrent()) {
        Engine& engine = Engine::Current();
        raw->typeInfo_ = type ? type : engine.registry().Find(std::type_index(typeid(*raw)));
        if (auto* mb = dynamic_cast<MonoBehaviour*>(raw)) engine.RegisterBehaviour(mb);
    }
    components_.push_back(std::move(c));
    raw->OnAttached();
    // On an active object Awake runs before AddComponent returns, so values the caller sets
    // afterwards come too late for it. While the lifecycle is suspended awoken_ stays false, and a
    // later ActivateTree can still wake the component.
    if (activeInHierarchy_ && Engine::HasCurrent() && !Engine::Current().LifecycleSuspended()) AwakeAndEnable(raw);
    return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) {
        Debug::LogError("cannot add " + type.name + ": it is an abstract type");
        return nullptr;
    }
    return Attach(type.factory(), &type);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Current().Find(typeName);
    if (!type) return nullptr;
    for (auto& c : components_)
        if (c->IsAlive() && type->isInstance(*c)) return c.get();
    return nullptr;
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend on their parent only through this flag, so when it does not change the
    // subtree below needs no visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Only switching off runs callbacks here, and by then this object's flag already reads
    // inactive. Switching on just sets flags and leaves the waking to ActivateTree.
    if (!now) {
        for (size_t i = 0; i < components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(components_[i].get());
            if (b && b->activeState_) {
                b->activeState_ = false;
                b->OnBecameInactive();
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void GameObject::RefreshActivity() {
    // A child follows its parent's flag; a root is active when it belongs to a scene.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : (scene() != nullptr));
    // Activation callbacks run for the whole subtree once every flag is right.
    if (activeInHierarchy_ && Engine::HasCurrent() && !Engine::Current().LifecycleSuspended()) ActivateTree();
}

// The last of a component: OnDestroy (for behaviours that woke), its routines stopped, every
// Ref to it cleared.
void GameObject::EndComponent(Component* c) {
    Engine& engine = Engine::Current();
    if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) {
        mb->destroyed_ = true;
        if (mb->awoken_) Guarded(mb, "OnDestroy", [&] { mb->OnDestroy(); });
        // Comes after OnDestroy, so that a routine started there is stopped too.
        engine.StopCoroutines(mb);
        engine.UnregisterBehaviour(mb);
    }
    // Comes last, so that a Ref to the component still works while its OnDestroy runs.
    c->Invalidate();
}

void GameObject::DestroyTree() {
    // A callback below may destroy this same object again; the flag makes that second call return
    // at once.
    if (destroying_) return;
    destroying_ = true;
    if (activeInHierarchy_) {
        for (size_t i = 0; i < components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(components_[i].get());
            if (b && b->activeState_) {
                b->activeState_ = false;
                b->OnBecameInactive();
            }
        }
    }
    // Children are ended before this object's own components, so a child's OnDestroy can still
    // reach the components of its parent.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyTree();
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->IsAlive()) EndComponent(components_[i].get());
    activeInHierarchy_ = false;
    Invalidate();
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    bool any = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive() || !c->GetTypeInfo()) continue;
        const MethodInfo* m = c->GetTypeInfo()->FindMethod(method);
        if (!m) continue;
        // Set before the argument is checked: a receiver with the wrong argument kind logs an
        // error, yet the answer is true and no warning about a missing receiver follows.
        any = true;
        // A method without a parameter is called even when an argument was sent; the argument is
        // dropped.
        if (m->arg == ArgKind::None) {
            Guarded(c, "SendMessage", [&] { m->invoke(*c, {}); });
        } else if (KindOf(arg) == m->arg) {
            Guarded(c, "SendMessage", [&] { m->invoke(*c, arg); });
        } else {
            Debug::LogError("SendMessage: " + c->GetTypeInfo()->name + "." + std::string(method) + " on \"" + name_ +
                            "\" takes " + ArgKindName(m->arg) + ", not " + ArgKindName(KindOf(arg)));
        }
    }
    if (!any) Debug::LogWarning("SendMessage " + std::string(method) + " has no receiver on \"" + name_ + "\"");
    return any;
}

void Destroy(Object* object) {
    if (object && object->IsAlive()) Engine::Current().ScheduleDestroy(object);
}

void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    Engine& engine = Engine::Current();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The callbacks run while the object is still linked to its parent or scene; it is
        // unlinked only afterwards.
        go->DestroyTree();
        std::unique_ptr<GameObject> owned;
        if (GameObject* parent = go->Parent()) {
            auto& siblings = parent->children_;
            for (auto it = siblings.begin(); it != siblings.end(); ++it)
                if (it->get() == go) {
                    // Moved out before the erase, which would otherwise delete the object on the
                    // spot.
                    owned = std::move(*it);
                    siblings.erase(it);
                    break;
                }
        } else if (Scene* scene = go->scene()) {
            owned = scene->Detach(go);
        }
        Transform::MarkMoved();
        engine.MarkDrawOrderChanged();
        if (owned) engine.Bury(std::move(owned));
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) GameObject::DestroyComponentNow(c);
}

void GameObject::DestroyComponentNow(Component* c) {
    Engine& engine = Engine::Current();
    GameObject* go = c->gameObject();
    // transform_ is a raw pointer to components_[0], so removing that component alone would leave
    // it dangling.
    if (c == go->transform()) {
        Debug::LogError("a transform cannot be destroyed on its own; destroy its object \"" + go->name() + "\"");
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->activeState_) {
        b->activeState_ = false;
        b->OnBecameInactive();
    }
    // OnDestroy may change the component list, so the search for the entry starts only after it
    // has run.
    EndComponent(c);
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            std::unique_ptr<Component> owned = std::move(*it);
            comps.erase(it);
            engine.MarkDrawOrderChanged();
            engine.Bury(std::move(owned));
            break;
        }
}

void DontDestroyOnLoad(GameObject* root) {
    if (!root || !root->IsAlive()) return;
    if (root->Parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: \"" + root->name() + "\"");
        return;
    }
    Engine& engine = Engine::Current();
    Scene* from = root->scene();
    if (!from || from == engine.persistentScene()) return;
    engine.persistentScene()->Adopt(from->Detach(root));
}

}  // namespace engine
