// The process-wide bus of named events.
//
// A subscriber registers a handler under a tag on behalf of a target; raising the tag calls
// every live handler of that tag. Removal only marks a registration, so a handler may remove
// itself or others while an event is being raised; marked registrations are skipped, revived
// (with the handler given then) by a later AddEvent of the same tag and target, and leave the
// lists at the next sweep (Update), which the SDK host runs late in each frame. Main thread only.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/framework/delegate.h"

namespace Zell {

using ZLEventArgs = std::vector<std::any>;
using ZLEventHandler = ZLDelegate<void(const std::string& tag, const ZLEventArgs& args)>;

class ZLEventEntry {
public:
    std::string tag;
    ZLTarget target = nullptr;
    ZLEventHandler func;
    bool isDirty = false;

    void Init(std::string Tag, ZLTarget Target, ZLEventHandler Handler);
    void Destory();
    void Execute(const ZLEventArgs& args) const;
};

class ZLEventManager {
public:
    ZLEventManager() = default;
    ZLEventManager(const ZLEventManager&) = delete;
    ZLEventManager& operator=(const ZLEventManager&) = delete;

    // The one bus of the process: null until the SDK host creates one and stores it.
    static ZLEventManager* SP();
    static void SetSP(std::unique_ptr<ZLEventManager> bus);

    void AddEvent(const std::string& tag, ZLEventHandler handler, ZLTarget target);
    void RemoveEvent(const std::string& tag, ZLTarget target);
    void RemoveAllEvent(ZLTarget target);
    void ExecuteEvent(const std::string& tag, const ZLEventArgs& args);
    // Sweeps the marked registrations out of both maps.
    void Update();

    // Read access for inspection and tests.
    const std::vector<std::shared_ptr<ZLEventEntry>>* TagList(const std::string& tag) const;
    const std::vector<std::shared_ptr<ZLEventEntry>>* TargetList(ZLTarget target) const;
    std::size_t PendingRemovals() const { return m_removeList.size(); }

private:
    // Each entry stands in one target list and one tag list, which share its ownership.
    using EntryList = std::vector<std::shared_ptr<ZLEventEntry>>;

    std::shared_ptr<ZLEventEntry> _addListenerMap(const std::string& tag, ZLEventHandler handler, ZLTarget target);
    static std::shared_ptr<ZLEventEntry> _findTagToEntry(const EntryList& arr, const std::string& tag);
    static void _arrRemoveItem(EntryList& arr, const ZLEventEntry* item);
    void TakeOutOfRemoveList(const ZLEventEntry* entry);
    void Mark(const std::shared_ptr<ZLEventEntry>& entry);

    std::unordered_map<ZLTarget, EntryList> m_targetMaps;
    std::unordered_map<std::string, EntryList> m_tagMaps;
    EntryList m_removeList;
    bool m_isRemoveDirty = false;
    // Working slots of the sweep; null outside it.
    EntryList* _runTagList = nullptr;
    EntryList* _runTargetList = nullptr;
    ZLEventEntry* _runEntry = nullptr;
};

}  // namespace Zell
