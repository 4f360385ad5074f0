/*
 * Builds object trees from scene and prefab JSON in passes. BuildObject creates the objects and
 * components and records their ids; RunPass2 then reads the component fields and applies prefab
 * overrides, and RunValidators runs the checks of the types. Each file, a nested prefab included,
 * gets its own FileContext, which collects problems so that one run can report many; a prefab's
 * context passes its own to the outer one. BuildScene and BuildPrefab tear down what was built and
 * throw if there were problems, while Check returns them. Instantiate adds a prefab to the running
 * game.
 */
#include "engine/scene_loader.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/engine.h"
#include "engine/field_codec.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resource_file.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/type_registry.h"

namespace engine {
namespace {

// Gives the what() text of SceneLoadError: one problem per line, no line break at the end.
std::string JoinProblems(const std::vector<LoadProblem>& problems) {
    std::string s;
    for (size_t i = 0; i < problems.size(); ++i) {
        if (i) s += "\n";
        s += problems[i].ToString();
    }
    return s;
}

// One file being built. Pass 1 creates every object and component and records the ids; pass 2
// reads the fields, so that references can point anywhere in the file.
class FileContext : public LoadContext {
public:
    explicit FileContext(std::string file) : LoadContext(std::move(file)) {}

    // Relies on the ids of the whole file being recorded, which is so once pass 2 runs. The
    // FieldError thrown for a bad reference becomes a problem in ReadField, at the path of the
    // field being read.
    Object* ResolveRef(const nlohmann::json& j) override {
        if (j.is_null()) return nullptr;
        if (!j.is_object() || !j.contains("ref") || j.size() != 1)
            throw FieldError("a reference is {\"ref\": \"id\"} or null");
        const auto& id = j["ref"];
        // A number is turned into its text, as RegisterId does, so an id written as 7 and a
        // reference written as "7" meet.
        std::string key = id.is_string() ? id.get<std::string>() : id.dump();
        auto it = ids_.find(key);
        if (it == ids_.end()) throw FieldError("nothing in this file has the id \"" + key + "\"");
        return it->second;
    }

    // Reads the fields at once and not through Defer, so references inside can only reach ids
    // recorded by the time of the call.
    Component* CreateComponent(GameObject& host, const nlohmann::json& j) override {
        Component* c = NewComponent(host, j);
        if (c) ReadFields(*c, j);
        return c;
    }

    // An id is optional. A bad or repeated one is reported, but the object stays in the tree and
    // building goes on.
    void RegisterId(const nlohmann::json& obj, Object* o, const std::string& prefix = "") {
        if (!obj.contains("id")) return;
        const auto& id = obj["id"];
        if (!id.is_string() && !id.is_number_integer()) {
            LoadContext::Scope s(*this, "id");
            Error("an id is a string");
            return;
        }
        std::string key = prefix + (id.is_string() ? id.get<std::string>() : id.dump());
        // emplace leaves an existing entry alone, so the first object with the id keeps it.
        if (!ids_.emplace(key, o).second) {
            LoadContext::Scope s(*this, "id");
            Error("the id \"" + key + "\" is used twice");
        }
    }

    // Makes the ids of a prefab instance reachable from the file that places it: the id "handle"
    // inside an instance with the id "door" becomes "door/handle". One level further out, in an
    // instance called "room", it becomes "room/door/handle".
    void AdoptIds(const FileContext& inner, const std::string& prefix) {
        for (auto& [k, v] : inner.ids_) ids_.emplace(prefix + "/" + k, v);
    }

    // With the inner problems copied, a fault in a nested prefab makes the outer build fail as
    // well.
    void Absorb(const FileContext& inner) {
        problems_.insert(problems_.end(), inner.problems_.begin(), inner.problems_.end());
        warnings_.insert(warnings_.end(), inner.warnings_.begin(), inner.warnings_.end());
    }

    // Pass 1: the component itself, its fields left for later.
    Component* NewComponent(GameObject& host, const nlohmann::json& j) {
        // Null is returned only after an Error, so a caller can skip the component and go on to
        // find further problems.
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            Error("a component is an object with a \"type\"");
            return nullptr;
        }
        std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = Engine::Current().registry().Find(typeName);
        if (!type) {
            LoadContext::Scope s(*this, "type");
            Error("unknown component type \"" + typeName + "\"");
            return nullptr;
        }
        if (!type->factory) {
            LoadContext::Scope s(*this, "type");
            Error("\"" + typeName + "\" cannot be placed: it is an abstract type or a transform");
            return nullptr;
        }
        Component* c = host.AddComponent(*type);
        RegisterId(j, c);
        return c;
    }

    // Fields are read in the type's own order (a slider's range before its value), whatever
    // order the file lists them in.
    void ReadFields(Component& c, const nlohmann::json& j) {
        // Keys that the type does not know are reported first, then the known ones are read all
        // the same. "type" and "id" were dealt with in pass 1.
        const TypeInfo* type = c.GetTypeInfo();
        for (auto& [key, value] : j.items()) {
            if (key == "type" || key == "id" || type->FindField(key)) continue;
            LoadContext::Scope s(*this, key);
            Error(type->name + " has no field \"" + key + "\"");
        }
        for (const FieldInfo* field : type->AllFields()) {
            auto it = j.find(field->name);
            if (it == j.end()) continue;
            LoadContext::Scope s(*this, field->name);
            ReadField(c, *field, *it);
        }
        // Recorded even if some fields failed, with a copy of the current path, for RunValidators
        // to use after the scopes have closed.
        created_.push_back({&c, path_});
    }

    // Turns a reading failure into a problem at the current path, so that the remaining fields are
    // still read.
    void ReadField(Component& c, const FieldInfo& field, const nlohmann::json& value) {
        try {
            field.read(c, value, *this);
        } catch (const FieldError& e) {
            Error(e.what());
        } catch (const nlohmann::json::exception& e) {
            Error(e.what());
        }
    }

    // Work left for pass 2. The json pointer refers into the parsed file, which therefore has to
    // live until RunPass2 is done; the path is a copy because the scopes that formed it are closed
    // by then.
    struct Pending {
        Component* component;
        const nlohmann::json* json;
        std::vector<std::string> path;
    };
    void Defer(Component* c, const nlohmann::json& j) { pending_.push_back({c, &j, path_}); }

    // The same for the "overrides" of a prefab instance; the pointer is under the same rule.
    struct PendingOverride {
        GameObject* root;
        const nlohmann::json* json;
        std::vector<std::string> path;
    };
    void DeferOverrides(GameObject* root, const nlohmann::json& j) { overrides_.push_back({root, &j, path_}); }

    // Overrides come after the fields, and the prefabs they change have already finished their own
    // pass 2, so an override replaces the value from the prefab's file. With nested prefabs the
    // outermost file is applied last and wins. A reference in an override is looked up among the
    // ids of the file that holds the override.
    void RunPass2() {
        for (auto& p : pending_) {
            // Errors are reported at path_, so it is set to the saved place for the time of the
            // read and then put back.
            auto saved = path_;
            path_ = p.path;
            ReadFields(*p.component, *p.json);
            path_ = saved;
        }
        pending_.clear();
        for (auto& o : overrides_) {
            auto saved = path_;
            path_ = o.path;
            ApplyOverrides(o.root, *o.json);
            path_ = saved;
        }
        overrides_.clear();
    }

    // Has to follow RunPass2, which fills created_ and gives the components their values.
    void RunValidators() {
        // Each check reports at its component's place in the file.
        auto saved = path_;
        for (auto& [c, path] : created_) {
            path_ = path;
            const TypeInfo* type = c->GetTypeInfo();
            // Climbs from the component's own type to its bases, so inherited checks run too,
            // after the more specific one.
            for (const TypeInfo* t = type; t; t = t->base)
                if (t->validate) t->validate(*c, *this);
        }
        path_ = saved;
    }

    // Each bad key is reported and skipped, and the others still apply. The field is looked up in
    // the actual type of the component found.
    void ApplyOverrides(GameObject* root, const nlohmann::json& j) {
        if (!j.is_object()) {
            Error("overrides are an object of \"child/path:Type.field\": value");
            return;
        }
        for (auto& [key, value] : j.items()) {
            LoadContext::Scope s(*this, key);
            // The first colon and the last dot split the key. In "Panel/Title:Text.color" they are
            // at 11 and 16, which gives the child "Panel/Title", the type "Text" (4 characters
            // from 12) and the field "color". A dot in a child's name does no harm, since it
            // stands before the colon.
            auto colon = key.find(':');
            auto dot = key.rfind('.');
            if (colon == std::string::npos || dot == std::string::npos || dot < colon) {
                Error("an override key is \"child/path:Type.field\"");
                continue;
            }
            std::string path = key.substr(0, colon), typeName = key.substr(colon + 1, dot - colon - 1),
                        fieldName = key.substr(dot + 1);
            // An empty path, as in ":Text.color", means the root of the instance.
            Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
            if (!t) {
                Error("the prefab has no child \"" + path + "\"");
                continue;
            }
            Component* c = t->gameObject()->GetComponent(typeName);
            if (!c) {
                Error("\"" + t->gameObject()->name() + "\" has no component " + typeName);
                continue;
            }
            const FieldInfo* field = c->GetTypeInfo()->FindField(fieldName);
            if (!field) {
                Error(typeName + " has no field \"" + fieldName + "\"");
                continue;
            }
            ReadField(*c, *field, value);
        }
    }

private:
    // Plain pointers: the objects belong to their parent or to the scene, not to this map.
    std::map<std::string, Object*> ids_;
    std::vector<Pending> pending_;
    std::vector<PendingOverride> overrides_;
    std::vector<std::pair<Component*, std::vector<std::string>>> created_;
};

// Reads a "transform" or a "rect", depending on what the object really has. Keys arrive sorted by
// name, as nlohmann::json stores objects by default, and not in the order of the file. A bad value
// is reported for its key and the rest are still read.
void ReadTransform(Transform& t, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("a transform is an object");
        return;
    }
    // Null for a plain transform. "rotation" and "scale" work for both kinds, "position" only for
    // a plain one, the anchors, pivot, size and "z" only for a rectangle.
    auto* rt = dynamic_cast<RectTransform*>(&t);
    for (auto& [key, value] : j.items()) {
        LoadContext::Scope s(ctx, key);
        try {
            if (key == "rotation") {
                float z = 0;
                ReadValue(z, value);
                t.SetLocalRotationZ(z);
            } else if (key == "scale") {
                Vector3 sc{1, 1, 1};
                ReadValue(sc, value);
                // A scale of two numbers, such as [2, 3], leaves the depth at 1.
                if (value.size() == 2) sc.z = 1;
                t.set_localScale(sc);
            } else if (!rt && key == "position") {
                Vector3 p;
                ReadValue(p, value);
                t.set_localPosition(p);
            } else if (rt) {
                Vector2 v;
                // The comma runs the read before the setter; if the read throws, the setter is
                // skipped and the rectangle keeps its former value.
                if (key == "anchorMin") ReadValue(v, value), rt->set_anchorMin(v);
                else if (key == "anchorMax") ReadValue(v, value), rt->set_anchorMax(v);
                else if (key == "pivot") ReadValue(v, value), rt->set_pivot(v);
                else if (key == "anchoredPosition") ReadValue(v, value), rt->set_anchoredPosition(v);
                else if (key == "sizeDelta") ReadValue(v, value), rt->set_sizeDelta(v);
                else if (key == "z") {
                    float z = 0;
                    ReadValue(z, value);
                    // Only the depth is replaced; x and y are taken over from the current
                    // position.
                    Vector3 p = rt->localPosition();
                    p.z = z;
                    rt->set_localPosition(p);
                } else ctx.Error("a layout rectangle has no \"" + key + "\"");
            } else {
                ctx.Error("a transform has no \"" + key + "\"");
            }
        } catch (const FieldError& e) {
            ctx.Error(e.what());
        }
    }
}

}  // namespace

// The loader's access to the object model's insides.
// `depth` is the object's level in the tree being built (a root is 1), prefab instances included.
struct SceneBuilder {
    // Called when the fields have been read and checked, so that activity is worked out on
    // finished objects.
    static void ActivateRoots(Scene& scene) {
        for (auto& root : scene.roots_) root->UpdateActiveInHierarchy(true);
    }

    static GameObject* BuildObject(const nlohmann::json& j, Transform* parent, Scene* scene, FileContext& ctx,
                                   int depth);
    static GameObject* BuildPrefabTree(const Prefab& prefab, Transform* parent, Scene* scene, FileContext& outer,
                                       const std::string& idPrefix, int depth);
};

// Builds one object and everything below it, either from its own keys or as an instance of a
// prefab. A new object is handed to its owner at once, the parent or else the scene, so a build
// that fails later can be cleaned up from there. Null means the object was refused and the reason
// is in ctx.
GameObject* SceneBuilder::BuildObject(const nlohmann::json& j, Transform* parent, Scene* scene, FileContext& ctx,
                                      int depth) {
    // The tree is built, activated, laid out and destroyed by recursion: a file nested deeper than
    // any real scene would overflow the stack.
    if (depth > SceneLoader::kMaxObjectDepth) {
        // The depth carries on into prefab instances, so a prefab that lists itself among its
        // children ends with this problem.
        ctx.Error("objects nest deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
        return nullptr;
    }
    if (!j.is_object()) {
        ctx.Error("an object is a JSON object");
        return nullptr;
    }
    if (j.contains("prefab")) {
        const auto& path = j["prefab"];
        if (!path.is_string()) {
            LoadContext::Scope s(ctx, "prefab");
            ctx.Error("a prefab is named by its resource path");
            return nullptr;
        }
        std::shared_ptr<Prefab> prefab;
        try {
            prefab = Engine::Current().resources().LoadPrefab(path.get<std::string>());
        } catch (const SceneLoadError& e) {
            // A prefab file that cannot be parsed becomes a problem at the key that names it, and
            // the rest of the scene is still examined.
            LoadContext::Scope s(ctx, "prefab");
            ctx.Error(e.what());
            return nullptr;
        }
        if (!prefab) {
            LoadContext::Scope s(ctx, "prefab");
            ctx.Error("no prefab \"" + path.get<std::string>() + "\"");
            return nullptr;
        }
        std::string prefix;
        // Only a string id opens the prefab's inner ids to this file; with an empty prefix
        // BuildPrefabTree does not pass them on.
        if (j.contains("id") && j["id"].is_string()) prefix = j["id"].get<std::string>();
        GameObject* root = BuildPrefabTree(*prefab, parent, scene, ctx, prefix, depth);
        if (!root) return nullptr;
        ctx.RegisterId(j, root);
        // The prefab is complete here, its fields included, so these keys change a finished tree.
        // Name, activity and placement are set at once, while overrides wait for pass 2, because
        // their values may refer to ids further down in this file.
        for (auto& [key, value] : j.items()) {
            LoadContext::Scope s(ctx, key);
            if (key == "prefab" || key == "id") continue;
            if (key == "name") {
                if (value.is_string()) root->set_name(value.get<std::string>());
                else ctx.Error("a name is a string");
            } else if (key == "active") {
                if (value.is_boolean()) root->activeSelf_ = value.get<bool>();
                else ctx.Error("expected true or false");
            } else if (key == "rect" || key == "transform") {
                ReadTransform(*root->transform(), value, ctx);
            } else if (key == "overrides") {
                ctx.DeferOverrides(root, value);
            } else {
                ctx.Error("a prefab instance has no \"" + key + "\"");
            }
        }
        return root;
    }

    std::string name = "GameObject";
    if (j.contains("name")) {
        if (j["name"].is_string()) name = j["name"].get<std::string>();
        else {
            LoadContext::Scope s(ctx, "name");
            ctx.Error("a name is a string");
        }
    }
    // Decided before the object is made, because the kind is a constructor argument.
    bool ui = j.contains("rect");
    if (ui && j.contains("transform")) ctx.Error("an object has a \"rect\" or a \"transform\", not both");
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, ui));
    GameObject* go = owned.get();
    // The scene is used only for a root, so it may be null when there is a parent, as when
    // Instantiate is given one.
    if (parent) {
        go->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(std::move(owned));
    } else {
        scene->Adopt(std::move(owned));
    }
    ctx.RegisterId(j, go);

    // Components before children, whatever order the file lists them in.
    static const std::vector<std::string> kKeyOrder = {"active", "rect", "transform", "components", "children"};
    for (auto& [key, value] : j.items())
        if (key != "name" && key != "id" && std::find(kKeyOrder.begin(), kKeyOrder.end(), key) == kKeyOrder.end()) {
            LoadContext::Scope s(ctx, key);
            ctx.Error("an object has no \"" + key + "\"");
        }
    for (const std::string& key : kKeyOrder) {
        auto found = j.find(key);
        if (found == j.end()) continue;
        const nlohmann::json& value = *found;
        LoadContext::Scope s(ctx, key);
        if (key == "active") {
            // Sets just the object's own flag; what it means in the hierarchy is worked out after
            // the build, by ActivateRoots or at the end of Instantiate.
            if (value.is_boolean()) go->activeSelf_ = value.get<bool>();
            else ctx.Error("expected true or false");
        } else if (key == "rect" || key == "transform") {
            ReadTransform(*go->transform(), value, ctx);
        } else if (key == "components") {
            if (!value.is_array()) {
                ctx.Error("components are an array");
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                LoadContext::Scope si(ctx, std::to_string(i));
                // The fields wait until all ids of the file are known, so a component can refer to
                // an object that comes later.
                if (Component* c = ctx.NewComponent(*go, value[i])) ctx.Defer(c, value[i]);
            }
        } else if (key == "children") {
            if (!value.is_array()) {
                ctx.Error("children are an array");
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                LoadContext::Scope si(ctx, std::to_string(i));
                // The result is not needed: a refused child has left its problem in ctx, and its
                // siblings are still built.
                BuildObject(value[i], go->transform(), scene, ctx, depth + 1);
            }
        }
    }
    return go;
}

// Runs all passes for the prefab in a context of its own before returning. References inside the
// prefab therefore see only its own ids, and two instances of one prefab do not clash. Null when
// the file has the wrong shape or its object was refused.
GameObject* SceneBuilder::BuildPrefabTree(const Prefab& prefab, Transform* parent, Scene* scene, FileContext& outer,
                                          const std::string& idPrefix, int depth) {
    FileContext inner(prefab.file);
    const nlohmann::json& data = *prefab.data;
    GameObject* root = nullptr;
    if (!data.is_object() || !data.contains("object")) {
        inner.Error("a prefab file is {\"object\": {...}}");
    } else {
        LoadContext::Scope s(inner, "object");
        root = BuildObject(data["object"], parent, scene, inner, depth);
    }
    inner.RunPass2();
    inner.RunValidators();
    outer.Absorb(inner);
    if (!idPrefix.empty()) outer.AdoptIds(inner, idPrefix);
    return root;
}

// The base class is initialized before the member, so the message is joined from p before p is
// moved from.
SceneLoadError::SceneLoadError(std::vector<LoadProblem> p) : std::runtime_error(JoinProblems(p)), problems(std::move(p)) {}

// Every failure shown here leaves as a SceneLoadError with a single problem, so callers handle an
// unreadable file and bad JSON alike.
nlohmann::json SceneLoader::ReadJsonFile(const std::string& file) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadResourceFile(file);
    } catch (const ResourceFileError&) {
        throw SceneLoadError({{file, "", "cannot open the file"}});
    }
    try {
        // parse_error derives from the general json exception, so its handler has to come first to
        // keep the byte position.
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte offset is the place; the message says what it expected.
        throw SceneLoadError({{file, "byte " + std::to_string(e.byte), e.what()}});
    } catch (const nlohmann::json::exception& e) {
        // The reader's other failure: a number too large for a double ("1e999"), without a place.
        throw SceneLoadError({{file, "", e.what()}});
    }
}

namespace {

// Builds the scene's objects into `scene`, collecting every problem in `ctx`.
void BuildSceneInto(const nlohmann::json& data, FileContext& ctx, Scene& scene) {
    // With the wrong shape the passes below still run, on nothing. Otherwise unknown keys are
    // reported and the objects are built anyway, becoming roots in file order.
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        ctx.Error("a scene file is {\"objects\": [...]}");
    } else {
        for (auto& [key, value] : data.items())
            if (key != "objects") {
                LoadContext::Scope s(ctx, key);
                ctx.Error("a scene file has no \"" + key + "\"");
            }
        LoadContext::Scope s(ctx, "objects");
        const auto& objects = data["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            LoadContext::Scope si(ctx, std::to_string(i));
            SceneBuilder::BuildObject(objects[i], nullptr, &scene, ctx, 1);
        }
    }
    ctx.RunPass2();
    ctx.RunValidators();
    SceneBuilder::ActivateRoots(scene);
}

// Warnings do not stop a build; they are logged once it has succeeded.
void LogWarnings(const LoadContext& ctx) {
    for (const LoadProblem& w : ctx.Warnings()) Debug::LogWarning("scene", w.ToString());
}

}  // namespace

// Expects a scene without other objects: on failure all of its roots are removed, including any
// that were there before the call.
void SceneLoader::BuildScene(const nlohmann::json& data, const std::string& file, Scene& scene) {
    FileContext ctx(file);
    BuildSceneInto(data, ctx, scene);
    if (!ctx.Problems().empty()) {
        // All trees are destroyed before the first root is handed to the engine, so no root is
        // given away while another is still being taken down. The moved pointers left in the list
        // are null, hence the clear.
        for (auto& root : scene.roots_) root->DestroyTree();
        for (auto& root : scene.roots_) Engine::Current().Bury(std::move(root));
        scene.roots_.clear();
        throw SceneLoadError(ctx.Problems());
    }
    LogWarnings(ctx);
}

// The outer context serves only to collect what BuildPrefabTree passes on; the empty prefix means
// that no ids are kept.
GameObject* SceneLoader::BuildPrefab(const Prefab& prefab, Transform* parent, Scene* scene) {
    FileContext ctx(prefab.file);
    GameObject* root = SceneBuilder::BuildPrefabTree(prefab, parent, scene, ctx, "", 1);
    if (!ctx.Problems().empty()) {
        // The root is null if the prefab's object was refused, and then there is nothing to
        // destroy.
        if (root) DestroyImmediate(root);
        throw SceneLoadError(ctx.Problems());
    }
    LogWarnings(ctx);
    return root;
}

// Builds the file into a scratch scene to find its problems, then removes the objects again.
// Warnings are appended after the problems, so an empty answer means neither was found.
std::vector<LoadProblem> SceneLoader::Check(const std::string& file) {
    Engine& engine = Engine::Current();
    nlohmann::json data;
    try {
        data = ReadJsonFile(file);
    } catch (const SceneLoadError& e) {
        return e.problems;
    }
    Scene scratch("validation");
    std::vector<LoadProblem> problems;
    engine.SuspendLifecycle();
    try {
        // A top-level "object" marks a prefab. Anything else is checked as a scene, so a file of
        // neither shape gets the message about scenes.
        if (data.is_object() && data.contains("object")) {
            Prefab p;
            p.file = file;
            // The data is moved into the template, so it must not be read from the local variable
            // after this.
            p.data = std::make_shared<const nlohmann::json>(std::move(data));
            FileContext ctx(file);
            SceneBuilder::BuildPrefabTree(p, nullptr, &scratch, ctx, "", 1);
            problems = ctx.Problems();
            problems.insert(problems.end(), ctx.Warnings().begin(), ctx.Warnings().end());
        } else {
            FileContext ctx(file);
            BuildSceneInto(data, ctx, scratch);
            problems = ctx.Problems();
            problems.insert(problems.end(), ctx.Warnings().begin(), ctx.Warnings().end());
        }
    } catch (const SceneLoadError& e) {
        problems = e.problems;
    }
    engine.ResumeLifecycle();
    // A root that is no longer alive is not destroyed a second time, but it is still handed over
    // below with the others.
    for (auto& root : scratch.roots_)
        if (root->IsAlive()) root->DestroyTree();
    for (auto& root : scratch.roots_) engine.Bury(std::move(root));
    scratch.roots_.clear();
    return problems;
}

// A failed build throws SceneLoadError, after the partly built tree has been destroyed.
// worldPositionStays matters only with a parent.
GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    Engine& engine = Engine::Current();
    engine.SuspendLifecycle();
    GameObject* go = nullptr;
    try {
        // With a parent the new object belongs to that parent and needs no scene; without one it
        // becomes a root of the active scene. A normal return is never null, since each refusal
        // records a problem and BuildPrefab throws on those.
        go = SceneLoader::BuildPrefab(prefab, parent, parent ? nullptr : engine.activeScene());
    } catch (...) {
        // Each suspend needs its resume, on the failing way out too, before the exception goes on.
        engine.ResumeLifecycle();
        throw;
    }
    engine.ResumeLifecycle();
    if (parent && worldPositionStays) {
        // The template's placement read as a world placement.
        Vector3 local = go->transform()->localPosition();
        // With an unrotated, unscaled parent at x = 10 and a template at x = 2, the object ends up
        // at 2 in the world, which is -8 relative to the parent. Without the flag it would stand
        // at 12.
        go->transform()->set_position(local);
    }
    Transform::MarkMoved();
    engine.MarkDrawOrderChanged();
    // Comes last, when the lifecycle has been resumed and the object has its final placement.
    go->RefreshActivity();
    return go;
}

}  // namespace engine
