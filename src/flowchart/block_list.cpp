/*
 * Converts a flowchart's blocks between JSON and live Block objects. ReadField replaces the whole
 * list: for each array element it checks the keys and the name, reads the trigger and the
 * commands, checks the nesting and then stores the block. Mistakes found in a block, trigger or
 * command are reported to the load context and reading goes on, while a value that is not an array
 * throws. The nested Scope objects keep the context's place in step with the element being read,
 * so they must live as long as errors about it can be raised. WriteField goes the other way, using
 * the commands' type info.
 */
#include "flowchart/block_list.h"

#include <set>

#include "flowchart/block.h"
#include "flowchart/branching.h"
#include "flowchart/flowchart.h"

namespace flowchart {
namespace {

using engine::LoadContext;

// Reports one error per unknown key, placed at that key, and lets the caller carry on reading the
// known ones.
void RejectUnknownKeys(const nlohmann::json& j, std::initializer_list<const char*> known, const std::string& what,
                       LoadContext& ctx) {
    for (auto& [key, value] : j.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (ok) continue;
        LoadContext::Scope at(ctx, key);
        ctx.Error(what + " has no \"" + key + "\"");
    }
}

// Returns an empty string after reporting an error, so callers can test for empty. A value that is
// empty or not a string is reported at its key; a missing key has no place of its own, so the
// error goes to the enclosing object.
std::string RequiredString(const nlohmann::json& j, const char* key, const std::string& what, LoadContext& ctx) {
    if (j.contains(key) && j[key].is_string() && !j[key].get<std::string>().empty()) return j[key].get<std::string>();
    if (j.contains(key)) {
        LoadContext::Scope at(ctx, key);
        ctx.Error(what + " needs a non-empty string \"" + key + "\"");
    } else {
        ctx.Error(what + " needs \"" + key + "\"");
    }
    return {};
}

// The kind is set before the other fields are checked, so a trigger with a bad target or variable
// keeps its kind with that field empty. An unknown type leaves the kind as it was, which is None
// for a new block.
void ReadTrigger(BlockTrigger& t, const nlohmann::json& j, LoadContext& ctx) {
    static const char* kForm = "a trigger is {\"type\": \"GameStarted\" | \"Clicked\" | \"VariableTrue\" | \"Message\", ...}";
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.Error(kForm);
        return;
    }
    std::string type = j["type"].get<std::string>();
    if (type == "GameStarted") {
        t.kind = TriggerKind::GameStarted;
        RejectUnknownKeys(j, {"type"}, "a GameStarted trigger", ctx);
    } else if (type == "Clicked") {
        t.kind = TriggerKind::Clicked;
        RejectUnknownKeys(j, {"type", "target"}, "a Clicked trigger", ctx);
        if (!j.contains("target")) {
            ctx.Error("a Clicked trigger needs a \"target\" object");
            return;
        }
        LoadContext::Scope at(ctx, "target");
        // A FieldError from resolving the target is reported here, so it does not cut short the
        // reading of the block's commands and of the blocks after it.
        try {
            // An object, or one of its components (its button).
            engine::Object* o = ctx.ResolveRef(j["target"]);
            if (auto* c = dynamic_cast<engine::Component*>(o)) t.target = c->gameObject();
            else t.target = engine::AsGameObject(o);
            if (!t.target) ctx.Error("a Clicked trigger needs a target object");
        } catch (const engine::FieldError& e) {
            ctx.Error(e.what());
        }
    } else if (type == "VariableTrue") {
        t.kind = TriggerKind::VariableTrue;
        RejectUnknownKeys(j, {"type", "variable"}, "a VariableTrue trigger", ctx);
        t.variable = RequiredString(j, "variable", "a VariableTrue trigger", ctx);
    } else if (type == "Message") {
        t.kind = TriggerKind::Message;
        RejectUnknownKeys(j, {"type", "message"}, "a Message trigger", ctx);
        t.message = RequiredString(j, "message", "a Message trigger", ctx);
    } else {
        LoadContext::Scope at(ctx, "type");
        ctx.Error("unknown trigger \"" + type + "\"; " + kForm);
    }
}

// Gives JSON null for None, which ReadField treats like an absent trigger.
nlohmann::json WriteTrigger(const BlockTrigger& t) {
    switch (t.kind) {
        case TriggerKind::None: return nullptr;
        case TriggerKind::GameStarted: return {{"type", "GameStarted"}};
        case TriggerKind::Clicked: return {{"type", "Clicked"}, {"target", engine::RefToJson(t.target.Get())}};
        case TriggerKind::VariableTrue: return {{"type", "VariableTrue"}, {"variable", t.variable}};
        case TriggerKind::Message: return {{"type", "Message"}, {"message", t.message}};
    }
    return nullptr;
}

}  // namespace

BlockList::BlockList(Flowchart& chart) : owner(chart) {}

// Defined here because destroying the unique_ptr items needs the full Block type, which the header
// only declares.
BlockList::~BlockList() = default;

// Entries that cannot become commands are skipped, so a command's index can be lower than its
// array position: if entry 1 of 3 fails, entry 2 becomes command 1.
void BlockList::ReadCommands(Block& block, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("commands are an array of {\"type\": ..., fields...}");
        return;
    }
    engine::GameObject& host = *block.GetFlowchart().gameObject();
    for (size_t k = 0; k < j.size(); ++k) {
        LoadContext::Scope at(ctx, std::to_string(k));
        engine::Component* c = ctx.CreateComponent(host, j[k]);
        if (!c) continue;
        auto* command = dynamic_cast<Command*>(c);
        if (!command) {
            ctx.Error((c->GetTypeInfo() ? c->GetTypeInfo()->name : std::string("this component")) +
                      " is not a story command");
            continue;
        }
        block.AddCommand(*command);
        // Read while the scope for entry k is open, so it names this command; nesting errors are
        // later reported at this place.
        command->filePlace_ = ctx.Pointer();
    }
}

void BlockList::ReadField(BlockList& list, const nlohmann::json& j, LoadContext& ctx) {
    // Thrown before anything is destroyed, so a value of the wrong form leaves the earlier blocks
    // in place.
    if (!j.is_array()) throw engine::FieldError("blocks are an array of {\"name\", \"trigger\", \"commands\"}");
    // Read again (an override of a prefab's flowchart): the blocks read before go, with their commands.
    for (auto& b : list.items)
        for (auto& c : b->Commands()) engine::DestroyImmediate(c.Get());
    // Cleared only after the commands are destroyed, since the blocks hold the references used to
    // find them.
    list.items.clear();
    std::set<std::string> names;
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope at(ctx, std::to_string(i));
        const auto& bj = j[i];
        if (!bj.is_object()) {
            ctx.Error("a block is {\"name\": ..., \"trigger\": ..., \"commands\": [...]}");
            continue;
        }
        RejectUnknownKeys(bj, {"name", "trigger", "commands"}, "a block", ctx);
        std::string name = RequiredString(bj, "name", "a block", ctx);
        if (name.empty()) continue;
        // insert answers false for a name already taken, so the first block keeps the name and a
        // later one is dropped before its commands are created.
        if (!names.insert(name).second) {
            LoadContext::Scope n(ctx, "name");
            ctx.Error("the block name \"" + name + "\" is used twice");
            continue;
        }
        auto block = std::make_unique<Block>(list.owner, name);
        block->filePlace_ = ctx.Pointer();
        if (bj.contains("trigger") && !bj["trigger"].is_null()) {
            LoadContext::Scope t(ctx, "trigger");
            ReadTrigger(block->trigger, bj["trigger"], ctx);
        }
        if (bj.contains("commands")) {
            LoadContext::Scope c(ctx, "commands");
            ReadCommands(*block, bj["commands"], ctx);
        }
        // Possible only once all the commands are in. CheckNesting reports only indices of
        // commands it found alive, so CommandAt is not null here. A block with nesting problems is
        // still added to the list.
        for (auto& problem : CheckNesting(*block))
            ctx.ErrorAt(block->CommandAt(problem.commandIndex)->FilePlace(), problem.message);
        list.items.push_back(std::move(block));
    }
}

nlohmann::json BlockList::WriteField(const BlockList& list) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& b : list.items) {
        nlohmann::json block = {{"name", b->name()}};
        // A block without a trigger gets no key at all, which reads back as None.
        if (b->trigger.kind != TriggerKind::None) block["trigger"] = WriteTrigger(b->trigger);
        nlohmann::json commands = nlohmann::json::array();
        for (auto& ref : b->Commands()) {
            const Command* c = ref.Get();
            // Destroyed commands leave empty references in the list; they are left out, so later
            // commands move up when the result is read again.
            if (!c || !c->GetTypeInfo()) continue;
            nlohmann::json cj = {{"type", c->GetTypeInfo()->name}};
            // Field values sit beside "type" in one flat object, the form that ReadCommands hands
            // to CreateComponent.
            for (const engine::FieldInfo* f : c->GetTypeInfo()->AllFields()) cj[f->name] = f->write(*c);
            commands.push_back(std::move(cj));
        }
        block["commands"] = std::move(commands);
        out.push_back(std::move(block));
    }
    return out;
}

}  // namespace flowchart
