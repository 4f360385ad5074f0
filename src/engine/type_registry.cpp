/*
 * Stores the records of component types and enumerations and answers lookups by name, by C++ type
 * and along the chain of bases. Add hands a record to types_ and puts pointers to it into both
 * maps and the ordered list; growth of types_ moves the unique_ptrs, not the records, so those
 * pointers hold for the registry's lifetime. Member lookups walk from a type towards its bases,
 * while AllFields lists from the bases down. A failed type, enumeration or member lookup gives
 * null.
 */
#include "engine/type_registry.h"

#include "engine/engine.h"

namespace engine {

const char* FieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Enum: return "enum";
        case FieldKind::Vector2: return "Vector2";
        case FieldKind::Vector3: return "Vector3";
        case FieldKind::Color: return "Color";
        case FieldKind::Sprite: return "Sprite";
        case FieldKind::AudioClip: return "AudioClip";
        case FieldKind::ObjectRef: return "object";
        case FieldKind::ComponentRef: return "component";
        case FieldKind::Array: return "array";
        case FieldKind::Event: return "event";
        case FieldKind::Custom: return "custom";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new kind has no name here.
    return "?";
}

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::String: return "a string";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Bool: return "a bool";
    }
    return "?";
}

// The derived type is searched first, so its field hides a base field of the same name. The result
// points into the fields vector, and adding a field to that type later can invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// A name declared both in a base and in a derived type appears twice here, though FindField
// returns the derived one.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->AllFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

// Compares record addresses, so a type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// A missing key and a key set to an empty string look the same to the caller.
std::string TypeInfo::Attribute(const std::string& key) const {
    auto it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
}

// When names share a value, the first declared wins: with {"A", 1} and {"B", 1}, NameOf(1) gives
// "A", while ValueOf("B") still gives 1.
const std::string* EnumInfo::NameOf(int value) const {
    for (auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

const int* EnumInfo::ValueOf(std::string_view n) const {
    for (auto& [valueName, v] : values)
        if (valueName == n) return &v;
    return nullptr;
}

TypeRegistry::TypeRegistry() = default;

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // Taken before the move below leaves info null.
    TypeInfo& ref = *info;
    // Registering a name or type again redirects the map to the newer record, but the older one
    // stays in types_ and order_.
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    order_.push_back(&ref);
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

// Goes from name to type to record, so two names registered for one enumeration both give its
// latest values.
const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
    auto it = enumNames_.find(name);
    return it == enumNames_.end() ? nullptr : FindEnum(it->second);
}

TypeRegistry& TypeRegistry::Current() { return Engine::Current().registry(); }

}  // namespace engine
