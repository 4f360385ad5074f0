#include "game/framework/event_bus.h"

#include <algorithm>

namespace Zell {

void ZLEventEntry::Init(std::string Tag, ZLTarget Target, ZLEventHandler Handler) {
    tag = std::move(Tag);
    target = Target;
    func = Handler;
}

void ZLEventEntry::Destory() {
    func = {};
    isDirty = false;
}

void ZLEventEntry::Execute(const ZLEventArgs& args) const {
    if (func) func(tag, args);
}

namespace {
std::unique_ptr<ZLEventManager>& BusSlot() {
    static std::unique_ptr<ZLEventManager> bus;
    return bus;
}
}  // namespace

ZLEventManager* ZLEventManager::SP() { return BusSlot().get(); }

void ZLEventManager::SetSP(std::unique_ptr<ZLEventManager> bus) { BusSlot() = std::move(bus); }

void ZLEventManager::AddEvent(const std::string& tag, ZLEventHandler handler, ZLTarget target) {
    EntryList& targetList = m_targetMaps[target];
    std::shared_ptr<ZLEventEntry> existing = _findTagToEntry(targetList, tag);
    if (!existing) {
        targetList.push_back(_addListenerMap(tag, handler, target));
        return;
    }
    // A marked registration comes back with the handler passed now: the target may be a new
    // object at a removed one's address, and the old handler would call into the removed one.
    // A live registration is left as it is, so a second registration of the tag is ignored.
    if (existing->isDirty) {
        existing->isDirty = false;
        existing->func = handler;
        TakeOutOfRemoveList(existing.get());
    }
}

void ZLEventManager::RemoveEvent(const std::string& tag, ZLTarget target) {
    auto it = m_targetMaps.find(target);
    if (it == m_targetMaps.end()) return;
    std::shared_ptr<ZLEventEntry> entry = _findTagToEntry(it->second, tag);
    if (!entry || entry->isDirty) return;
    Mark(entry);
    m_isRemoveDirty = true;
}

void ZLEventManager::RemoveAllEvent(ZLTarget target) {
    auto it = m_targetMaps.find(target);
    if (it == m_targetMaps.end() || it->second.empty()) return;
    EntryList& list = it->second;
    for (auto i = list.size(); i-- > 0;)
        if (!list[i]->isDirty) Mark(list[i]);
    m_isRemoveDirty = true;
}

void ZLEventManager::ExecuteEvent(const std::string& tag, const ZLEventArgs& args) {
    auto it = m_tagMaps.find(tag);
    if (it == m_tagMaps.end()) return;
    // Tag lists are never erased, so the reference stays valid while handlers add tags. Walking
    // down from the count taken now leaves registrations added by handlers for the next raise.
    const EntryList& list = it->second;
    for (auto i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;  // a handler swept the bus
        std::shared_ptr<ZLEventEntry> entry = list[i];  // kept alive through its own call
        if (!entry->isDirty) entry->Execute(args);
    }
}

void ZLEventManager::Update() {
    if (!m_isRemoveDirty) return;
    for (auto i = m_removeList.size(); i-- > 0;) {
        _runEntry = m_removeList[i].get();
        auto tagIt = m_tagMaps.find(_runEntry->tag);
        auto targetIt = m_targetMaps.find(_runEntry->target);
        if (tagIt == m_tagMaps.end() || targetIt == m_targetMaps.end()) continue;
        _runTagList = &tagIt->second;
        _runTargetList = &targetIt->second;
        const auto targetCount = _runTargetList->size();
        _arrRemoveItem(*_runTargetList, _runEntry);
        _arrRemoveItem(*_runTagList, _runEntry);
        if (targetCount == 1) m_targetMaps.erase(targetIt);
        _runEntry->Destory();
    }
    m_removeList.clear();
    m_isRemoveDirty = false;
    _runTagList = nullptr;
    _runTargetList = nullptr;
    _runEntry = nullptr;
}

const std::vector<std::shared_ptr<ZLEventEntry>>* ZLEventManager::TagList(const std::string& tag) const {
    auto it = m_tagMaps.find(tag);
    return it == m_tagMaps.end() ? nullptr : &it->second;
}

const std::vector<std::shared_ptr<ZLEventEntry>>* ZLEventManager::TargetList(ZLTarget target) const {
    auto it = m_targetMaps.find(target);
    return it == m_targetMaps.end() ? nullptr : &it->second;
}

std::shared_ptr<ZLEventEntry> ZLEventManager::_addListenerMap(const std::string& tag, ZLEventHandler handler,
                                                             ZLTarget target) {
    auto entry = std::make_shared<ZLEventEntry>();
    entry->Init(tag, target, handler);
    m_tagMaps[tag].push_back(entry);
    return entry;
}

std::shared_ptr<ZLEventEntry> ZLEventManager::_findTagToEntry(const EntryList& arr, const std::string& tag) {
    for (auto i = arr.size(); i-- > 0;)
        if (arr[i]->tag == tag) return arr[i];
    return nullptr;
}

// Swap removal: the last entry moves into the removed one's slot, so nothing shifts and the
// list's order changes. An entry that is not in the list leaves it untouched.
void ZLEventManager::_arrRemoveItem(EntryList& arr, const ZLEventEntry* item) {
    auto it = std::find_if(arr.begin(), arr.end(), [item](const auto& e) { return e.get() == item; });
    if (it == arr.end()) return;
    if (it != arr.end() - 1) *it = std::move(arr.back());
    arr.pop_back();
}

void ZLEventManager::TakeOutOfRemoveList(const ZLEventEntry* entry) {
    auto it = std::find_if(m_removeList.begin(), m_removeList.end(),
                           [entry](const auto& e) { return e.get() == entry; });
    if (it != m_removeList.end()) m_removeList.erase(it);
}

void ZLEventManager::Mark(const std::shared_ptr<ZLEventEntry>& entry) {
    entry->isDirty = true;
    m_removeList.push_back(entry);
}

}  // namespace Zell
