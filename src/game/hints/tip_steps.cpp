/*
 * Turns the JSON text of the step conditions into TipStep lists keyed by hint Id, and compares
 * such lists with a hint list or with a room's scene JSON. Reading is strict: the first bad key or
 * condition throws TipStepsError and no partial result comes back. The two checks take a TipSteps
 * that has already been read and collect mismatches as TipStepProblem entries, so one run can
 * report several.
 */
#include "game/hints/tip_steps.h"

#include <charconv>

#include "game/common/json_text.h"
#include "game/save/tip.h"

namespace {

using nlohmann::json;

std::string Where(const std::string& file, const std::string& place) { return file + ": " + place + ": "; }

// The whole key must be the number: from_chars stops at the first other character, so the end test
// rejects "12a", and the last test rejects "0" and "-3". A number too large for int shows up in
// ec.
bool ParseId(const std::string& key, int& id) {
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    return ec == std::errc() && end == key.data() + key.size() && id > 0;
}

TipStep ReadCondition(const json& value, const std::string& place, const std::string& file) {
    auto fail = [&](const std::string& what) { return TipStepsError(Where(file, place) + what); };
    if (!value.is_object()) throw fail("a condition is an object");
    static const std::pair<const char*, TipStep::Kind> kinds[] = {
        {"Var", TipStep::Kind::Var},       {"Taken", TipStep::Kind::Taken},   {"Used", TipStep::Kind::Used},
        {"Shown", TipStep::Kind::Shown},   {"Hidden", TipStep::Kind::Hidden}, {"Picture", TipStep::Kind::Picture}};
    TipStep step;
    step.place = place;
    int found = 0;
    // Goes through all the kinds instead of stopping at the first match, so {"Taken": 2, "Used":
    // 2} leaves found at 2 and is refused below, as is an object that leaves it at 0.
    for (auto& [key, kind] : kinds) {
        if (!value.contains(key)) continue;
        ++found;
        step.kind = kind;
        const json& v = value[key];
        if (kind == TipStep::Kind::Taken || kind == TipStep::Kind::Used) {
            // Compared as long long, so that a value beyond the int range is refused before
            // get<int> could narrow it.
            if (!v.is_number_integer() || v.get<long long>() <= 0 || v.get<long long>() > INT32_MAX)
                throw fail(std::string("\"") + key + "\" takes an item Id (a positive whole number)");
            step.item = v.get<int>();
        } else {
            if (!v.is_string() || v.get<std::string>().empty())
                throw fail(std::string("\"") + key + "\" takes a name (a text)");
            step.name = v.get<std::string>();
        }
    }
    if (found != 1) throw fail("a condition has exactly one of Var, Taken, Used, Shown, Hidden, Picture");
    // A second pass, over the object's own keys, catches misspelt and stray ones. "Sprite" passes
    // only beside "Picture": {"Var": "x", "Sprite": "a:b"} fails here.
    for (auto& [key, v] : value.items()) {
        bool known = key == "Sprite" && step.kind == TipStep::Kind::Picture;
        for (auto& k : kinds) known = known || key == k.first;
        if (!known) throw fail("unknown key \"" + key + "\"");
    }
    if (step.kind == TipStep::Kind::Picture) {
        const json* sprite = value.contains("Sprite") ? &value["Sprite"] : nullptr;
        if (!sprite || !sprite->is_string() || sprite->get<std::string>().find(':') == std::string::npos)
            throw fail("\"Picture\" needs \"Sprite\": \"SHEET:NAME\"");
        step.sprite = sprite->get<std::string>();
    }
    return step;
}

// Every value of the room file, depth first.
template <class F>
void EachValue(const json& j, F&& f) {
    // A parent is visited before its children, and the same f goes down the recursion, so what it
    // captures fills up over the whole tree.
    f(j);
    if (j.is_object() || j.is_array())
        for (auto& child : j) EachValue(child, f);
}

// Follows the path one name at a time. For "Canvas/Painting" the first round cuts out "Canvas" and
// moves start to 7; the second finds no further slash and returns what it found for "Painting".
// The first sibling with a matching name is taken, and a later one of the same name is not tried.
// The result is null when a part is missing or a level is not an array.
const json* FindObject(const json& room, const std::string& path) {
    const json* level = room.contains("objects") ? &room["objects"] : nullptr;
    const json* found = nullptr;
    std::size_t start = 0;
    while (level && level->is_array()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        for (auto& o : *level)
            if (o.is_object() && o.value("name", "") == part) {
                found = &o;
                break;
            }
        if (!found || slash == std::string::npos) return found;
        start = slash + 1;
        level = found->contains("children") ? &(*found)["children"] : nullptr;
    }
    return nullptr;
}

}  // namespace

const std::vector<TipStep>& TipSteps::Of(int tipId) const {
    // Static, so the returned reference stays valid after the call and callers can loop over it
    // without a test.
    static const std::vector<TipStep> none;
    auto it = byTip.find(tipId);
    return it == byTip.end() ? none : it->second;
}

TipSteps ReadTipSteps(const std::string& text, const std::string& fileName) {
    // With exceptions turned off, parse hands back a discarded value for bad text, which is then
    // reported as a TipStepsError like the other faults.
    json doc = json::parse(game::StripBom(text), nullptr, false);
    if (doc.is_discarded()) throw TipStepsError(fileName + ": not JSON");
    if (!doc.is_object()) throw TipStepsError(Where(fileName, "/") + "the steps are an object keyed by hint Id");
    TipSteps steps;
    steps.file = fileName;
    for (auto& [key, value] : doc.items()) {
        const std::string place = "/" + key;
        int id = 0;
        if (!ParseId(key, id)) throw TipStepsError(Where(fileName, place) + "a key is a hint Id (a positive whole number)");
        // Keys such as "7" and "07" give the same Id, and their conditions then join one list.
        std::vector<TipStep>& list = steps.byTip[id];
        if (value.is_array()) {
            // Through Of, an empty list would look the same as a hint without an entry.
            if (value.empty()) throw TipStepsError(Where(fileName, place) + "an empty list of conditions");
            for (std::size_t i = 0; i < value.size(); ++i)
                list.push_back(ReadCondition(value[i], place + "/" + std::to_string(i), fileName));
        } else {
            list.push_back(ReadCondition(value, place, fileName));
        }
    }
    return steps;
}

std::vector<TipStepProblem> CheckStepsNameHints(const TipSteps& steps, const std::vector<Tip>& tips) {
    std::vector<TipStepProblem> problems;
    for (auto& [id, list] : steps.byTip) {
        bool known = false;
        for (const Tip& tip : tips) known = known || tip.Id == id;
        if (!known) problems.push_back({steps.file, "/" + std::to_string(id), "no hint has the Id " + std::to_string(id)});
    }
    return problems;
}

std::vector<TipStepProblem> CheckRoomSteps(const TipSteps& steps, const std::vector<int>& tipIds, const json& room,
                                           const std::string& roomFile) {
    // Filled in one walk over the room, so that variables, items and sprites need only a set
    // lookup for each condition.
    std::set<std::string> boolVars, storedItems, sprites;
    EachValue(room, [&](const json& j) {
        if (!j.is_object()) return;
        if (j.value("type", "") == "Flowchart" && j.contains("variables") && j["variables"].is_array())
            for (auto& v : j["variables"])
                if (v.is_object() && v.value("type", "") == "bool") boolVars.insert(v.value("name", ""));
        if (j.value("type", "") == "CallMethodByName" && j.value("methodName", "") == "StoreItem" &&
            j.contains("value") && j["value"].is_string())
            storedItems.insert(j["value"].get<std::string>());
        if (j.contains("sprite") && j["sprite"].is_string()) sprites.insert(j["sprite"].get<std::string>());
    });
    std::vector<TipStepProblem> problems;
    for (int id : tipIds)
        for (const TipStep& step : steps.Of(id)) {
            auto lacks = [&](const std::string& what) {
                problems.push_back({steps.file, step.place, "the room " + roomFile + " has no " + what});
            };
            switch (step.kind) {
                case TipStep::Kind::Var:
                    if (!boolVars.count(step.name)) lacks("boolean story variable \"" + step.name + "\"");
                    break;
                case TipStep::Kind::Taken:
                case TipStep::Kind::Used:
                    // The scene file holds the StoreItem value as text, so item 2 is looked up as
                    // "2".
                    if (!storedItems.count(std::to_string(step.item)))
                        lacks("story step that gives the item " + std::to_string(step.item));
                    break;
                case TipStep::Kind::Picture:
                    // The sprite may occur anywhere in the room, not just on the named object. The
                    // path is then checked as well, so one Picture condition can add two problems.
                    if (!sprites.count(step.sprite)) lacks("picture \"" + step.sprite + "\"");
                    [[fallthrough]];
                case TipStep::Kind::Shown:
                case TipStep::Kind::Hidden:
                    if (!FindObject(room, step.name)) lacks("object \"" + step.name + "\"");
                    break;
            }
        }
    return problems;
}
