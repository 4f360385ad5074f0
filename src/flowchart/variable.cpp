/*
 * Converts variable values between JSON, the typed variant and display text, and reads and writes
 * a flowchart's list of variables. The variant's index is the type, so every conversion must
 * produce exactly the right alternative. A single value that cannot be read throws FieldError,
 * whereas the list reader records errors in the load context and goes on with the next entry.
 * TypeName is the one source of the type names, used for reading, writing and messages.
 */
#include "flowchart/variable.h"

#include <set>
#include <sstream>

namespace flowchart {

const char* TypeName(VariableType type) {
    switch (type) {
        case VariableType::Boolean: return "bool";
        case VariableType::Integer: return "int";
        case VariableType::Float: return "float";
        case VariableType::String: return "string";
    }
    return "?";
}

// The literal's C++ type picks the variant's alternative: 0.0f makes a Float, while a plain 0 here
// would make the variable an Integer.
VariableValue DefaultValue(VariableType type) {
    switch (type) {
        case VariableType::Boolean: return false;
        case VariableType::Integer: return 0;
        case VariableType::Float: return 0.0f;
        case VariableType::String: return std::string();
    }
    return false;
}

std::string ToDisplayString(const VariableValue& v) {
    switch (TypeOf(v)) {
        case VariableType::Boolean: return std::get<bool>(v) ? "true" : "false";
        case VariableType::Integer: return std::to_string(std::get<int>(v));
        case VariableType::Float: {
            // The stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
            std::ostringstream s;
            s << std::get<float>(v);
            return s.str();
        }
        case VariableType::String: return "\"" + std::get<std::string>(v) + "\"";
    }
    return "?";
}

VariableValue ValueFromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return j.get<bool>();
    // Must come before is_number, which is also true for whole numbers. So 1 becomes an int and
    // 1.0 a float.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    throw engine::FieldError(std::string("expected true, false, a number or a string (found ") + j.type_name() + ")");
}

nlohmann::json ValueToJson(const VariableValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

namespace {

bool ParseType(const std::string& name, VariableType& out) {
    // Compares with TypeName, so the names accepted are the names written. A new type must be
    // added to this list too, or it can be saved but not loaded.
    for (auto t : {VariableType::Boolean, VariableType::Integer, VariableType::Float, VariableType::String})
        if (name == TypeName(t)) {
            out = t;
            return true;
        }
    return false;
}

// The value converted to the declared type; a whole number serves for a float.
bool FitValue(VariableType type, const VariableValue& v, VariableValue& out) {
    if (TypeOf(v) == type) {
        out = v;
        return true;
    }
    // Only this direction is converted: 2 becomes 2.0 for a float variable, but 1.5 does not fit
    // an int one.
    if (type == VariableType::Float && TypeOf(v) == VariableType::Integer) {
        out = static_cast<float>(std::get<int>(v));
        return true;
    }
    // The output is left untouched on failure; ReadField relies on this to keep the type's
    // default.
    return false;
}

}  // namespace

void VariableList::ReadField(VariableList& list, const nlohmann::json& j, engine::LoadContext& ctx) {
    if (!j.is_array()) throw engine::FieldError("variables are an array of {\"name\", \"type\", \"value\"}");
    // Reading replaces the list rather than adding to it. Entries that are skipped below leave no
    // gap, so positions in items can differ from those in the JSON array.
    list.items.clear();
    std::set<std::string> seen;
    for (size_t i = 0; i < j.size(); ++i) {
        engine::LoadContext::Scope at(ctx, std::to_string(i));
        const auto& v = j[i];
        if (!v.is_object()) {
            ctx.Error("a variable is {\"name\": ..., \"type\": ..., \"value\": ...}");
            continue;
        }
        // An unknown key is reported, but the variable is still read from the keys that are known.
        for (auto& [key, value] : v.items())
            if (key != "name" && key != "type" && key != "value") {
                engine::LoadContext::Scope k(ctx, key);
                ctx.Error("a variable has no \"" + key + "\"");
            }
        if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty()) {
            ctx.Error("a variable needs a \"name\"");
            continue;
        }
        std::string name = v["name"].get<std::string>();
        VariableType type{};
        {
            // The inner braces end this scope before the value is read, so later errors are not
            // placed under "type".
            engine::LoadContext::Scope t(ctx, "type");
            std::string typeName = v.contains("type") && v["type"].is_string() ? v["type"].get<std::string>() : "";
            if (!ParseType(typeName, type)) {
                ctx.Error("unknown variable type \"" + typeName + "\" (bool, int, float or string)");
                continue;
            }
        }
        // Starts from the default, which stays when "value" is left out or is reported as
        // unsuitable; in both cases the variable is still declared, so commands naming it can find
        // it.
        Variable variable{name, DefaultValue(type)};
        if (v.contains("value")) {
            engine::LoadContext::Scope val(ctx, "value");
            // ValueFromJson throws for null, arrays and objects. Catching it here turns that into
            // one reported error instead of ending the whole list.
            try {
                if (!FitValue(type, ValueFromJson(v["value"]), variable.value))
                    ctx.Error("the value of " + std::string(TypeName(type)) + " variable \"" + name + "\" is " +
                              v["value"].dump());
            } catch (const engine::FieldError& e) {
                ctx.Error(e.what());
            }
        }
        // The first declaration wins. The test comes last, so a second one still has its type and
        // value checked before it is dropped.
        if (!seen.insert(name).second) {
            engine::LoadContext::Scope n(ctx, "name");
            ctx.Error("the variable \"" + name + "\" is declared twice");
            continue;
        }
        list.items.push_back(std::move(variable));
    }
}

nlohmann::json VariableList::WriteField(const VariableList& list) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& v : list.items)
        out.push_back({{"name", v.name}, {"type", TypeName(v.type())}, {"value", ValueToJson(v.value)}});
    return out;
}

void Literal::ReadField(Literal& literal, const nlohmann::json& j, engine::LoadContext&) {
    // Nothing is caught here: an array, object or null passes its FieldError on to the caller and
    // the literal keeps its earlier value.
    literal.value = ValueFromJson(j);
}

}  // namespace flowchart
