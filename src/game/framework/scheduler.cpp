/*
 * Keeps every registered schedule in two lists at once, one per target for lookup and one run list
 * for calling, with shared ownership between them. Adding, pausing and removing go through the
 * target's list, where a schedule is found by comparing handlers. Update sorts the run list when
 * something changed its order, walks it from the back, then sweeps out what was marked for
 * removal. Until that sweep a marked schedule stays in both lists, so registering the same handler
 * and target again revives it instead of creating a second one.
 */
#include "game/framework/scheduler.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/log.h"

namespace Zell {

// Ids come from one counter shared by the schedule kinds, so the first schedule created gets 1.
ZLBasicSchedule::ZLBasicSchedule(ZLScheduleType type, ZLLoopHandler handler, ZLTarget target, int32_t priority,
                                 bool pasued)
    : m_scheduleType(type),
      m_target(target),
      m_loopHandler(handler),
      m_priority(priority),
      m_pasued(pasued),
      m_id(++Schedule_ID) {}

// The sweep calls this after taking the schedule out of both lists, since the target is the key
// needed to find its list.
void ZLBasicSchedule::Destroy() {
    m_target = nullptr;
    m_loopHandler = {};
}

void ZLBasicSchedule::Update(float dlt) { CallHandler(dlt); }

void ZLBasicSchedule::CallHandler(float value) const {
    if (m_loopHandler) {
        m_loopHandler(value);
        return;
    }
    // Targets are compared by address only, so the address is what names one.
    char target[32];
    std::snprintf(target, sizeof target, "%p", m_target);
    engine::Debug::LogError("ZLSchedule: schedule " + std::to_string(m_id) + " of target " + target +
                            " has no handler; the call is dropped");
}

ZLScheduleEntry::ZLScheduleEntry(ZLLoopHandler handler, ZLTarget target, int32_t priority, bool pasued)
    : ZLBasicSchedule(ZLScheduleType::SCHEDULE, handler, target, priority, pasued) {}

// The priority is fixed, so by default render schedules run after entries (500) and timers (1000).
ZLScheduleRender::ZLScheduleRender(ZLLoopHandler handler, ZLTarget target, bool pasued)
    : ZLBasicSchedule(ZLScheduleType::RENDER, handler, target, RENDER_PRIORITY, pasued) {}

ZLScheduleTimer::ZLScheduleTimer(ZLSchedule& owner, ZLLoopHandler handler, ZLTarget target, bool pasued,
                                 float interval, float delay, int32_t repeat, int32_t priority)
    : ZLBasicSchedule(ZLScheduleType::TIMER, handler, target, priority, pasued), m_owner(owner) {
    ResetTimer(pasued, interval, delay, repeat, priority);
}

// Serves both construction and re-registration. Clock and call count go back to zero, so
// registering a running timer again restarts it, including its delay. A delay of zero or less
// means none.
void ZLScheduleTimer::ResetTimer(bool pasued, float interval, float delay, int32_t repeat, int32_t priority) {
    m_pasued = pasued;
    m_interval = interval;
    m_delay = delay;
    m_repeat = repeat;
    m_priority = priority;
    m_useDelay = m_delay > 0;
    m_forever = m_repeat <= 0;
    m_elapsed = 0;
    m_timerExecuted = 0;
}

void ZLScheduleTimer::Update(float dlt) {
    // Kept so that the delay branch can undo exactly this step.
    const float before = m_elapsed;
    m_elapsed += dlt;
    // An endless timer past its delay needs no call count. With interval 1 and steps of 0.75 it
    // fires at 1.5 and restarts from 0, so it fires on every second update.
    if (m_forever && !m_useDelay) {
        if (m_elapsed >= m_interval) {
            m_elapsed = 0;
            CallHandler(0);
        }
        return;
    }
    if (m_useDelay) {
        if (m_elapsed >= m_delay) {
            // The clock goes back by this step only, not by the delay.
            m_elapsed = before;
            // The delayed call counts towards the repeat limit. With delay 0.5, interval 1 and
            // steps of 0.25, the first call comes at 0.5 and the clock returns to 0.25, so the
            // next comes three steps later. State is changed before the call because the handler
            // may reset this very timer.
            ++m_timerExecuted;
            m_useDelay = false;
            CallHandler(0);
        }
    } else if (m_elapsed >= m_interval) {
        ++m_timerExecuted;
        m_elapsed = 0;
        CallHandler(0);
    }
    // Checked after the handler has run. If the handler registered the timer again, the count is
    // back at 0 and the timer stays; if it removed the timer, RemoveSchedule finds nothing live
    // and does nothing.
    if (!m_forever && m_timerExecuted >= m_repeat) m_owner.RemoveSchedule(m_loopHandler, m_target);
}

namespace {
std::unique_ptr<ZLSchedule>& ScheduleSlot() {
    static std::unique_ptr<ZLSchedule> schedule;
    return schedule;
}
}  // namespace

ZLSchedule* ZLSchedule::SP() { return ScheduleSlot().get(); }

// Storing a new scheduler destroys the previous one, so pointers obtained earlier from SP() must
// not be kept across this call.
void ZLSchedule::SetSP(std::unique_ptr<ZLSchedule> schedule) { ScheduleSlot() = std::move(schedule); }

void ZLSchedule::AddScheduleTimer(ZLLoopHandler handler, ZLTarget target, float interval, float delay, int32_t repeat,
                                  int32_t priority, bool pasued) {
    addSchedule(handler, target, interval, delay, repeat, priority, pasued, ZLScheduleType::TIMER);
}

void ZLSchedule::AddScheduleTimer(ZLLoopHandler handler, ZLTarget target, float interval, int32_t priority,
                                  bool pasued) {
    // No delay, and the repeat of -1 makes the timer endless.
    addSchedule(handler, target, interval, 0, -1, priority, pasued, ZLScheduleType::TIMER);
}

void ZLSchedule::AddScheduleTimer(ZLLoopHandler handler, ZLTarget target, float interval, bool pasued) {
    addSchedule(handler, target, interval, 0, -1, DEFAULT_TIMER_PRIORITY, pasued, ZLScheduleType::TIMER);
}

void ZLSchedule::AddScheduleEntry(ZLLoopHandler handler, ZLTarget target, int32_t priority, bool pasued) {
    addSchedule(handler, target, 0, 0, 0, priority, pasued, ZLScheduleType::SCHEDULE);
}

void ZLSchedule::AddScheduleEntry(ZLLoopHandler handler, ZLTarget target, bool pasued) {
    addSchedule(handler, target, 0, 0, 0, DEFAULT_ENTRY_PRIORITY, pasued, ZLScheduleType::SCHEDULE);
}

void ZLSchedule::AddScheduleRender(ZLLoopHandler handler, ZLTarget target, bool pasued) {
    addSchedule(handler, target, 0, 0, 0, ZLScheduleRender::RENDER_PRIORITY, pasued, ZLScheduleType::RENDER);
}

void ZLSchedule::addSchedule(const ZLLoopHandler& handler, ZLTarget target, float interval, float delay,
                             int32_t repeat, int32_t priority, bool pasued, ZLScheduleType type) {
    // Creates the list for a new target. It never stays empty, because an empty list holds no
    // match and the code below then adds to it.
    ScheduleList& targetList = m_Alls[target];
    const int index = findSchedule(targetList, handler);
    if (index >= 0) {
        const std::shared_ptr<ZLBasicSchedule>& existing = targetList[static_cast<std::size_t>(index)];
        if (existing->isDirty) {
            existing->isDirty = false;
            // Without this the sweep would still drop the revived schedule. The counter goes down
            // with the list so that the two agree.
            auto it = std::find(m_removeLists.begin(), m_removeLists.end(), existing);
            if (it != m_removeLists.end()) m_removeLists.erase(it);
            --m_isRemoveDirty;
        }
        auto* timer = dynamic_cast<ZLScheduleTimer*>(existing.get());
        if (type == ZLScheduleType::TIMER && timer) {
            // Compared before ResetTimer overwrites the old priority; an unchanged one needs no
            // new sort.
            if (priority != timer->priority()) m_isSort = true;
            timer->ResetTimer(pasued, interval, delay, repeat, priority);
        } else {
            // A per-frame entry or render schedule only takes the paused flag; so does a
            // schedule that is not a timer when a timer is asked for, as it cannot be reset.
            existing->pasued(pasued);
        }
        return;
    }

    std::shared_ptr<ZLBasicSchedule> schedule;
    switch (type) {
        case ZLScheduleType::SCHEDULE:
            schedule = std::make_shared<ZLScheduleEntry>(handler, target, priority, pasued);
            break;
        case ZLScheduleType::TIMER:
            schedule = std::make_shared<ZLScheduleTimer>(*this, handler, target, pasued, interval, delay, repeat,
                                                         priority);
            break;
        case ZLScheduleType::RENDER:
            schedule = std::make_shared<ZLScheduleRender>(handler, target, pasued);
            break;
    }
    // Copied here first, then moved into the run list; the other order would store a null pointer.
    targetList.push_back(schedule);
    m_lists.push_back(std::move(schedule));
    m_isSort = true;
}

void ZLSchedule::PauseShcedule(const ZLLoopHandler& handler, ZLTarget target) {
    if (auto schedule = findLive(handler, target)) schedule->pasued(true);
}

void ZLSchedule::ResumeShcedule(const ZLLoopHandler& handler, ZLTarget target) {
    if (auto schedule = findLive(handler, target)) schedule->pasued(false);
}

void ZLSchedule::RemoveSchedule(const ZLLoopHandler& handler, ZLTarget target) {
    if (auto schedule = findLive(handler, target)) mark(schedule);
}

void ZLSchedule::RemoveAllSchedule(ZLTarget target) {
    auto it = m_Alls.find(target);
    if (it == m_Alls.end()) return;
    const ScheduleList& list = it->second;
    // Skipping marked schedules keeps each one in the removal list once. Marking leaves this list
    // unchanged, so the walk is not disturbed.
    for (auto i = list.size(); i-- > 0;)
        if (!list[i]->isDirty) mark(list[i]);
}

void ZLSchedule::Update(float dlt) {
    if (m_isSort) {
        // Cleared before the callbacks run, so that a schedule they add sets it again for the next
        // update.
        m_isSort = false;
        // Sorts the highest priority to the front, and the walk from the back then runs the lowest
        // first: 5000, 1000, 500 in the list runs as 500, 1000, 5000. Among equal priorities the
        // one added later runs first.
        std::stable_sort(m_lists.begin(), m_lists.end(),
                         [](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
    }
    // Removals are deferred, so the run list only grows during the walk; what is added lies
    // behind the cursor and first runs at the next update, after the sort.
    for (m_runLen = static_cast<int32_t>(m_lists.size()) - 1; m_runLen >= 0; --m_runLen) {
        // A shared copy, since a callback that adds schedules may reallocate the run list.
        m_runSchedule = m_lists[static_cast<std::size_t>(m_runLen)];
        // Tested just before each call, so a schedule paused or removed by an earlier callback is
        // skipped in this same update. A paused timer's clock stands still.
        if (!m_runSchedule->pasued() && !m_runSchedule->isDirty) m_runSchedule->Update(dlt);
    }
    if (m_isRemoveDirty > 0) sweep();
    m_runSchedule = nullptr;
}

void ZLSchedule::sweep() {
    for (auto i = m_removeLists.size(); i-- > 0;) {
        m_runSchedule = m_removeLists[i];
        auto it = m_Alls.find(m_runSchedule->target());
        if (it == m_Alls.end()) continue;
        m_runLists = &it->second;
        // Erasing keeps the order of the remaining schedules, so the run list needs no new sort.
        std::erase(*m_runLists, m_runSchedule);
        std::erase(m_lists, m_runSchedule);
        // Dropping the empty list makes HasTarget false for this target. It leaves m_runLists
        // dangling, so nothing may use that pointer until it is set again.
        if (m_runLists->empty()) m_Alls.erase(it);
        m_runSchedule->Destroy();
    }
    m_removeLists.clear();
    m_isRemoveDirty = 0;
    m_runLists = nullptr;
    m_runSchedule = nullptr;
}

// Unlike findLive, this also returns a schedule that is marked but not yet swept.
const ZLBasicSchedule* ZLSchedule::Find(const ZLLoopHandler& handler, ZLTarget target) const {
    auto it = m_Alls.find(target);
    if (it == m_Alls.end()) return nullptr;
    const int index = findSchedule(it->second, handler);
    return index < 0 ? nullptr : it->second[static_cast<std::size_t>(index)].get();
}

// Returns -1 when no handler matches. Marked schedules match too, which lets addSchedule revive
// them.
int ZLSchedule::findSchedule(const ScheduleList& list, const ZLLoopHandler& handler) {
    for (auto i = list.size(); i-- > 0;)
        if (list[i]->loopHandler() == handler) return static_cast<int>(i);
    return -1;
}

int ZLSchedule::compare(const ZLBasicSchedule& a1, const ZLBasicSchedule& a2) {
    if (a1.priority() > a2.priority()) return -1;
    if (a1.priority() < a2.priority()) return 1;
    return 0;
}

// Null for an unknown target, an unknown handler or a marked schedule, which turns pausing,
// resuming or removing one into a no-op.
std::shared_ptr<ZLBasicSchedule> ZLSchedule::findLive(const ZLLoopHandler& handler, ZLTarget target) const {
    auto it = m_Alls.find(target);
    if (it == m_Alls.end()) return nullptr;
    const int index = findSchedule(it->second, handler);
    if (index < 0) return nullptr;
    const auto& schedule = it->second[static_cast<std::size_t>(index)];
    return schedule->isDirty ? nullptr : schedule;
}

// The schedule must not be marked already, or it would be queued and counted twice; callers check
// this first.
void ZLSchedule::mark(const std::shared_ptr<ZLBasicSchedule>& schedule) {
    m_removeLists.push_back(schedule);
    schedule->isDirty = true;
    ++m_isRemoveDirty;
}

}  // namespace Zell
