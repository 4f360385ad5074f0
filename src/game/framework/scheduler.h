// The frame scheduler: per-frame entries, timers and render schedules registered per target.
//
// The SDK host drives it late in each frame, passing the frame's elapsed time in seconds:
// `ZLSchedule::SP()->Update(dt)`. The scheduler keeps no clock of its own.
// Calls run in ascending priority (entries 500, timers 1000, render schedules 5000 by default).
// Removal is deferred to the end of the update, so a callback may remove itself or others.
// A target holds at most one schedule per handler. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/framework/delegate.h"

namespace Zell {

using ZLLoopHandler = ZLDelegate<void(float seconds)>;

enum class ZLScheduleType { SCHEDULE = 0, TIMER = 1, RENDER = 2 };

class ZLSchedule;

class ZLBasicSchedule {
public:
    virtual ~ZLBasicSchedule() = default;
    ZLBasicSchedule(const ZLBasicSchedule&) = delete;
    ZLBasicSchedule& operator=(const ZLBasicSchedule&) = delete;

    int32_t ID() const { return m_id; }
    bool pasued() const { return m_pasued; }
    void pasued(bool value) { m_pasued = value; }
    int32_t priority() const { return m_priority; }
    void priority(int32_t value) { m_priority = value; }
    const ZLLoopHandler& loopHandler() const { return m_loopHandler; }
    ZLScheduleType type() const { return m_scheduleType; }
    ZLTarget target() const { return m_target; }

    void Destroy();
    virtual void Update(float dlt);

    // Marked for removal at the end of the current update.
    bool isDirty = false;

protected:
    ZLBasicSchedule(ZLScheduleType type, ZLLoopHandler handler, ZLTarget target, int32_t priority, bool pasued);
    // Calls the handler; an empty one is logged as an error naming the target and the call dropped.
    void CallHandler(float value) const;

    ZLScheduleType m_scheduleType;
    ZLTarget m_target;
    ZLLoopHandler m_loopHandler;
    int32_t m_priority;
    bool m_pasued;
    int32_t m_id;

private:
    static inline int32_t Schedule_ID = 0;
};

class ZLScheduleEntry : public ZLBasicSchedule {
public:
    ZLScheduleEntry(ZLLoopHandler handler, ZLTarget target, int32_t priority, bool pasued);
};

class ZLScheduleRender : public ZLBasicSchedule {
public:
    static constexpr int32_t RENDER_PRIORITY = 5000;
    ZLScheduleRender(ZLLoopHandler handler, ZLTarget target, bool pasued);
};

class ZLScheduleTimer : public ZLBasicSchedule {
public:
    // `owner` is the scheduler that runs the timer; a finished timer removes itself there.
    ZLScheduleTimer(ZLSchedule& owner, ZLLoopHandler handler, ZLTarget target, bool pasued, float interval,
                    float delay, int32_t repeat, int32_t priority);

    void ResetTimer(bool pasued, float interval, float delay, int32_t repeat, int32_t priority);
    // Calls the handler (always with 0) at most once per update; time beyond the interval is
    // not carried over.
    void Update(float dlt) override;

    float elapsed() const { return m_elapsed; }
    int32_t timerExecuted() const { return m_timerExecuted; }

private:
    ZLSchedule& m_owner;
    float m_interval = 0;
    float m_delay = 0;
    int32_t m_repeat = 0;  // calls to make; 0 or less: without end
    bool m_useDelay = false;
    bool m_forever = false;
    float m_elapsed = 0;
    int32_t m_timerExecuted = 0;
};

class ZLSchedule {
public:
    static constexpr int32_t DEFAULT_ENTRY_PRIORITY = 500;
    static constexpr int32_t DEFAULT_TIMER_PRIORITY = 1000;

    ZLSchedule() = default;
    ZLSchedule(const ZLSchedule&) = delete;  // its timers point back at it
    ZLSchedule& operator=(const ZLSchedule&) = delete;

    // The one scheduler of the process: null until the SDK host creates one and stores it.
    static ZLSchedule* SP();
    static void SetSP(std::unique_ptr<ZLSchedule> schedule);

    void AddScheduleTimer(ZLLoopHandler handler, ZLTarget target, float interval, float delay, int32_t repeat,
                          int32_t priority, bool pasued);
    void AddScheduleTimer(ZLLoopHandler handler, ZLTarget target, float interval, int32_t priority, bool pasued);
    void AddScheduleTimer(ZLLoopHandler handler, ZLTarget target, float interval, bool pasued);
    void AddScheduleEntry(ZLLoopHandler handler, ZLTarget target, int32_t priority, bool pasued);
    void AddScheduleEntry(ZLLoopHandler handler, ZLTarget target, bool pasued);
    void AddScheduleRender(ZLLoopHandler handler, ZLTarget target, bool pasued);

    void PauseShcedule(const ZLLoopHandler& handler, ZLTarget target);
    void ResumeShcedule(const ZLLoopHandler& handler, ZLTarget target);
    void RemoveSchedule(const ZLLoopHandler& handler, ZLTarget target);
    void RemoveAllSchedule(ZLTarget target);

    // Runs one step with the frame's elapsed time in seconds.
    void Update(float dlt);

    // Read access for inspection and tests: the target's schedule of this handler, or null.
    const ZLBasicSchedule* Find(const ZLLoopHandler& handler, ZLTarget target) const;
    std::size_t Count() const { return m_lists.size(); }
    bool HasTarget(ZLTarget target) const { return m_Alls.count(target) != 0; }

private:
    // A schedule stands in its target's list and in the run list, which share its ownership.
    using ScheduleList = std::vector<std::shared_ptr<ZLBasicSchedule>>;

    void addSchedule(const ZLLoopHandler& handler, ZLTarget target, float interval, float delay, int32_t repeat,
                     int32_t priority, bool pasued, ZLScheduleType type);
    static int findSchedule(const ScheduleList& list, const ZLLoopHandler& handler);
    static int compare(const ZLBasicSchedule& a1, const ZLBasicSchedule& a2);
    std::shared_ptr<ZLBasicSchedule> findLive(const ZLLoopHandler& handler, ZLTarget target) const;
    void mark(const std::shared_ptr<ZLBasicSchedule>& schedule);
    void sweep();

    std::unordered_map<ZLTarget, ScheduleList> m_Alls;
    ScheduleList m_lists;
    ScheduleList m_removeLists;
    bool m_isSort = false;
    int32_t m_isRemoveDirty = 0;
    int32_t m_runLen = 0;
    // Working slots of the run and the sweep.
    std::shared_ptr<ZLBasicSchedule> m_runSchedule;
    ScheduleList* m_runLists = nullptr;
};

}  // namespace Zell
