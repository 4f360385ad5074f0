/*
 * Stores a flowchart's variables and blocks and turns events into block starts. Game start, a
 * message and a boolean turning true go through StartTriggered, which picks the matching blocks; a
 * click goes from its listener straight to ExecuteBlock. Both routes carry a block's name rather
 * than a pointer, since running blocks can change the list. The typed setters share SetValue,
 * which checks the type and fires the true trigger.
 */
#include "flowchart/flowchart.h"

#include "engine/click_source.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace flowchart {

Flowchart::Flowchart() : blocks_(*this) {}

Flowchart::~Flowchart() = default;

// ---- variables ----

const Variable* Flowchart::FindVariable(std::string_view name) const {
    // The pointer returned leads into the vector, so declaring a further variable may invalidate
    // it.
    for (auto& v : variables_.items)
        if (v.name == name) return &v;
    return nullptr;
}

void Flowchart::AddVariable(const std::string& name, VariableValue initial) {
    for (auto& v : variables_.items)
        if (v.name == name) {
            // Overwrites without the type check of SetValue and without starting blocks that wait
            // for the variable to become true.
            v.value = std::move(initial);
            return;
        }
    variables_.items.push_back({name, std::move(initial)});
}

namespace {

// Reading does not convert: an Integer variable read as Float gives the default and a warning,
// although SetValue accepts an integer for a Float variable.
template <class T>
T Read(const Flowchart& fc, std::string_view name, VariableType type) {
    const Variable* v = fc.FindVariable(name);
    if (v && v->type() == type) return std::get<T>(v->value);
    engine::Debug::LogWarning("flowchart", "flowchart \"" + fc.name() + "\" has no " + TypeName(type) +
                                               " variable \"" + std::string(name) + "\"; reading the default");
    return std::get<T>(DefaultValue(type));
}

}  // namespace

bool Flowchart::GetBooleanVariable(std::string_view name) const { return Read<bool>(*this, name, VariableType::Boolean); }
int Flowchart::GetIntegerVariable(std::string_view name) const { return Read<int>(*this, name, VariableType::Integer); }
float Flowchart::GetFloatVariable(std::string_view name) const { return Read<float>(*this, name, VariableType::Float); }
std::string Flowchart::GetStringVariable(std::string_view name) const {
    return Read<std::string>(*this, name, VariableType::String);
}

void Flowchart::SetBooleanVariable(std::string_view name, bool value) { SetValue(name, value); }
void Flowchart::SetIntegerVariable(std::string_view name, int value) { SetValue(name, value); }
void Flowchart::SetFloatVariable(std::string_view name, float value) { SetValue(name, value); }
void Flowchart::SetStringVariable(std::string_view name, const std::string& value) { SetValue(name, value); }

std::optional<VariableValue> Flowchart::GetValue(std::string_view name) const {
    if (const Variable* v = FindVariable(name)) return v->value;
    engine::Debug::LogWarning("flowchart", "flowchart \"" + this->name() + "\" has no variable \"" + std::string(name) + "\"");
    return std::nullopt;
}

Variable* Flowchart::FindVariableToSet(std::string_view name, VariableType type) {
    for (auto& v : variables_.items)
        if (v.name == name) {
            // Conversion goes one way: an Integer may be set on a Float variable, but a Float on
            // an Integer variable is refused.
            if (v.type() == type || (v.type() == VariableType::Float && type == VariableType::Integer)) return &v;
            engine::Debug::LogWarning("flowchart", "flowchart \"" + this->name() + "\": variable \"" + std::string(name) +
                                                       "\" is " + TypeName(v.type()) + ", not " + TypeName(type) +
                                                       "; it is left unchanged");
            return nullptr;
        }
    engine::Debug::LogWarning("flowchart", "flowchart \"" + this->name() + "\" has no " + TypeName(type) +
                                               " variable \"" + std::string(name) + "\"; nothing is set");
    return nullptr;
}

bool Flowchart::SetValue(std::string_view name, const VariableValue& value) {
    Variable* v = FindVariableToSet(name, TypeOf(value));
    if (!v) return false;
    if (v->type() == VariableType::Float && TypeOf(value) == VariableType::Integer) {
        // Converted so the variable keeps holding a float. Large integers round: 16777217 is
        // stored as 16777216.
        v->value = static_cast<float>(std::get<int>(value));
        return true;
    }
    // Must be worked out before the assignment overwrites the old value. Setting true on a
    // variable that is already true starts nothing.
    bool becameTrue = v->type() == VariableType::Boolean && std::get<bool>(value) && !std::get<bool>(v->value);
    v->value = value;
    // Comes after the store so that started blocks read the new value, and last because they may
    // declare variables and leave v dangling.
    if (becameTrue) StartTriggered(TriggerKind::VariableTrue, name);
    return true;
}

// ---- blocks ----

Block* Flowchart::FindBlock(std::string_view name) const {
    // When names repeat, the first block in list order wins.
    for (auto& b : blocks_.items)
        if (b->name() == name) return b.get();
    return nullptr;
}

Block& Flowchart::AddBlock(const std::string& name) {
    // Each block sits behind its own unique_ptr, so the reference returned here and the commands'
    // raw block_ pointers survive growth of the vector.
    blocks_.items.push_back(std::make_unique<Block>(*this, name));
    return *blocks_.items.back();
}

bool Flowchart::ExecuteBlock(std::string_view name) {
    Block* block = FindBlock(name);
    if (!block) {
        engine::Debug::LogWarning("flowchart", "flowchart \"" + this->name() + "\" has no block \"" + std::string(name) + "\"");
        return false;
    }
    return block->StartExecution();
}

bool Flowchart::HasExecutingBlocks() const {
    for (auto& b : blocks_.items)
        if (b->IsExecuting()) return true;
    return false;
}

void Flowchart::StopAllBlocks() {
    for (auto& b : blocks_.items) b->Stop();
}

void Flowchart::ReceiveMessage(std::string_view message) { StartTriggered(TriggerKind::Message, message); }

void Flowchart::StartTriggered(TriggerKind kind, std::string_view key) {
    // A started block may add or stop others; take the names first.
    std::vector<std::string> names;
    for (auto& b : blocks_.items) {
        const BlockTrigger& t = b->trigger;
        if (t.kind != kind) continue;
        if ((kind == TriggerKind::VariableTrue && t.variable != key) || (kind == TriggerKind::Message && t.message != key))
            continue;
        names.push_back(b->name());
    }
    // A started block may also destroy this flowchart, so the reference is checked before each
    // further start; names is local and stays valid.
    engine::Ref<Flowchart> self(this);
    for (auto& n : names)
        if (self) ExecuteBlock(n);
}

void Flowchart::ListenToClicks(const Block& block) {
    engine::GameObject* target = block.trigger.target.Get();
    if (!target) {
        engine::Debug::LogWarning("flowchart", "block \"" + block.name() + "\" of flowchart \"" + name() +
                                                   "\" waits for a click on an object that is gone");
        return;
    }
    // The first live click source gets the listener and the search ends, so an object with two
    // sources does not start the block twice per click.
    for (auto& c : target->Components()) {
        auto* source = dynamic_cast<engine::IClickSource*>(c.get());
        if (!source || !c->IsAlive()) continue;
        // Holds no pointer to the block: a click after the flowchart is gone does nothing, and one
        // after the block is gone ends in a warning from ExecuteBlock.
        source->ClickEvent().AddListener([self = engine::Ref<Flowchart>(this), blockName = block.name()] {
            if (self) self->ExecuteBlock(blockName);
        });
        return;
    }
    engine::Debug::LogWarning("flowchart", "block \"" + block.name() + "\" of flowchart \"" + name() + "\": \"" +
                                               target->name() + "\" has nothing that can be clicked");
}

void Flowchart::Start() {
    // Clicks are connected before the game-started blocks run, because this loop walks the live
    // list, which a started block could change.
    for (auto& b : blocks_.items)
        if (b->trigger.kind == TriggerKind::Clicked) ListenToClicks(*b);
    StartTriggered(TriggerKind::GameStarted, {});
}

void Flowchart::OnDisable() { StopAllBlocks(); }

void SendFlowchartMessage(std::string_view message) {
    engine::Engine& engine = engine::Engine::Current();
    // Receivers are gathered first, because delivering may run blocks that destroy objects or
    // change the scenes being walked.
    std::vector<engine::Ref<Flowchart>> receivers;
    for (engine::Scene* scene : {engine.activeScene(), engine.persistentScene()}) {
        if (!scene) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (root->IsAlive())
                for (Flowchart* fc : root->GetComponentsInChildren<Flowchart>()) receivers.emplace_back(fc);
    }
    // Each receiver is checked at its turn, so one that an earlier receiver destroyed or
    // deactivated is passed over.
    for (auto& fc : receivers)
        if (fc && fc->isActiveAndEnabled()) fc->ReceiveMessage(message);
}

}  // namespace flowchart
