#include "room_search.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

#include "app/walkthrough/walkthrough_script.h"
#include "engine/scene.h"
#include "forked_task.h"
#include "room_state.h"
#include "state_workers.h"

namespace solve {
namespace {

struct Node {
    int parent = -1;
    PlayedMove move;  // the move from the parent
    std::vector<bool> locksPlayed;
    bool goal = false;
    std::vector<int> next;  // states one move away
    pid_t copy = -1;        // a copy of the game waiting in this state, if one was kept
    std::string memory;     // the state's saved memory, until a worker expands it
};

// A move tried from a state that took the game somewhere else.
struct Tried {
    PlayedMove move;
    bool goal = false;
    StateKey key;  // the state reached (none for the goal)
    std::string sceneAfter;
    pid_t copy = -1;     // the copy of the game that reached it, waiting in it
    std::string memory;  // or its saved memory
};

// Every move of a state tried; `failure` when the state's path did not replay.
struct Expansion {
    std::string failure;
    std::vector<Tried> tries;
};

std::vector<bool> WithLock(std::vector<bool> locks, const Move& move) {
    if (move.lock >= 0) locks[static_cast<size_t>(move.lock)] = true;
    return locks;
}

// The state the game is in once a move has been played and the game has settled.
Tried Outcome(GameSession& session, const Move& move, int settleFrames, const std::vector<bool>& locksBefore) {
    Tried t;
    t.move = {move, settleFrames};
    t.goal = session.GoalReached();
    if (t.goal)
        t.sceneAfter = engine::SceneManager::ActiveSceneName();
    else
        t.key = KeyOf(DescribeState(session.engine(), WithLock(locksBefore, move)));
    return t;
}

void PackTried(Packer& p, const Tried& t) {
    p.Str(t.move.move.words);
    p.Int(t.move.move.lock);
    std::string steps;
    for (const auto& step : t.move.move.steps) steps += step.source + "\n";
    p.Str(steps);
    p.Int(t.move.settleFrames);
    p.Int(t.goal);
    p.Int(static_cast<int64_t>(t.key.a));
    p.Int(static_cast<int64_t>(t.key.b));
    p.Str(t.sceneAfter);
    p.Int(t.copy);
}

Tried UnpackTried(Unpacker& u) {
    Tried t;
    t.move.move.words = u.Str();
    t.move.move.lock = static_cast<int>(u.Int());
    // The steps as their walkthrough lines: what a solution is written as, read back the same way.
    t.move.move.steps = app::ParseWalkthrough(u.Str(), "the move \"" + t.move.move.words + "\"");
    t.move.settleFrames = static_cast<int>(u.Int());
    t.goal = u.Int() != 0;
    t.key.a = static_cast<uint64_t>(u.Int());
    t.key.b = static_cast<uint64_t>(u.Int());
    t.sceneAfter = u.Str();
    t.copy = static_cast<pid_t>(u.Int());
    return t;
}

// At most this many copies of the game wait for their state's turn (each holds the pages the
// game changed on its way there, some hundred kilobytes); a state found beyond them is reached
// again from the room as entered.
constexpr size_t kMostWaitingCopies = 256;

// The signals that tell a waiting copy to expand its state or to end.
constexpr int kExpandSignal = SIGUSR1;
constexpr int kEndSignal = SIGUSR2;

// Lets a waiting copy end and waits for it (it is this process's child once its maker ended).
void Release(pid_t copy) {
    ::kill(copy, kEndSignal);
    int status = 0;
    while (::waitpid(copy, &status, 0) < 0 && errno == EINTR) {
    }
}

class Search {
public:
    Search(const SessionSetup& setup, const Room& room, const RoomNotes& notes, size_t budget, SearchWay way)
        : setup_(setup), notes_(notes), budget_(budget), way_(way) {
        result_.room = room;
    }

    RoomResult Run() {
        // The copies kept waiting outlive the copies that made them: this process adopts them, and
        // they take their signals only when they wait for them.
        int wasSubreaper = 0;
        ::prctl(PR_GET_CHILD_SUBREAPER, &wasSubreaper);
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        sigset_t signals, before;
        sigemptyset(&signals);
        sigaddset(&signals, kExpandSignal);
        sigaddset(&signals, kEndSignal);
        ::sigprocmask(SIG_BLOCK, &signals, &before);
        root_ = ::getpid();
        auto restore = [&] {
            for (Node& node : nodes_)
                if (node.copy > 0) Release(node.copy);
            ::sigprocmask(SIG_SETMASK, &before, nullptr);
            ::prctl(PR_SET_CHILD_SUBREAPER, wasSubreaper);
        };
        try {
            RoomResult result = RunSearch();
            restore();
            return result;
        } catch (...) {
            restore();
            throw;
        }
    }

private:
    RoomResult RunSearch() {
        base_ = std::make_unique<GameSession>(setup_, result_.room);
        if (!base_->Failure().empty()) return Broken("the room could not be entered: " + base_->Failure());
        result_.enterSettleFrames = base_->Settle();
        nodes_.push_back({});
        nodes_[0].locksPlayed.assign(notes_.locks.size(), false);
        const StateKey entered = KeyOf(DescribeState(base_->engine(), nodes_[0].locksPlayed));
        known_[entered] = 0;
        keyOrder_.push_back(entered);
        queue_.push_back(0);
        bool whole;
        if (way_.tries == SearchWay::Tries::FreshGames) {
            whole = RunReplaying();
        } else {
            std::optional<bool> inPlace;
            if (way_.tries == SearchWay::Tries::InPlace) inPlace = RunInPlace();
            whole = inPlace ? *inPlace : RunForking();
        }
        base_.reset();
        if (whole) Classify();
        return std::move(result_);
    }

    RoomResult Broken(const std::string& why) {
        SetBroken(why);
        return std::move(result_);
    }

    void SetBroken(const std::string& why) {
        result_.outcome = RoomResult::Outcome::Broken;
        result_.failure = why;
        result_.states = nodes_.size();
    }

    std::vector<PlayedMove> PathTo(int n) const {
        std::vector<PlayedMove> path;
        for (; n > 0; n = nodes_[static_cast<size_t>(n)].parent) path.push_back(nodes_[static_cast<size_t>(n)].move);
        return {path.rbegin(), path.rend()};
    }

    std::string ReplayFailure(int n, const std::string& failed) const {
        return "replaying \"" + DescribePath(PathTo(n)) + "\" did not hold (" + failed + ")";
    }

    // Plays the path of state n on a game as entered; what failed, or "".
    std::string PlayPath(GameSession& session, int n) const {
        for (const PlayedMove& played : PathTo(n)) {
            if (std::string failed = session.Play(played.move.steps); !failed.empty()) return failed;
            session.Settle();
        }
        return {};
    }

    // The states in breadth-first order, several expanded at once by workers holding the game,
    // each state handed over as its saved memory; their answers are taken in that order, so that
    // the search is the same whatever the jobs. Nothing when the workers cannot watch their memory.
    std::optional<bool> RunInPlace() {
        const int jobs = std::clamp(way_.jobs, 1, StateWorkers::kMostWorkers);
        const StateWorkers::Work work = [this](const char* command, size_t size, WorkerSpace& space) {
            ExpandInPlace(command, size, space);
        };
        StateWorkers workers;
        if (std::string whyNot; !workers.Start(jobs, work, whyNot)) {
            result_.notInPlace = whyNot;
            return std::nullopt;
        }
        std::deque<std::pair<int, int>> running;  // node, worker
        std::vector<bool> busy(static_cast<size_t>(jobs), false);
        std::vector<size_t> keysTold(static_cast<size_t>(jobs), 0);  // of keyOrder_
        size_t launched = 0;
        bool whole = true;
        for (;;) {
            while (whole && launched < queue_.size()) {
                auto idle = std::find(busy.begin(), busy.end(), false);
                if (idle == busy.end()) break;
                const int n = queue_[launched++];
                Node& node = nodes_[static_cast<size_t>(n)];
                if (node.goal) continue;
                const size_t worker = static_cast<size_t>(idle - busy.begin());
                Packer command;
                std::string locks;
                for (bool played : node.locksPlayed) locks += played ? '1' : '0';
                command.Str(locks);
                command.Int(static_cast<int64_t>(keyOrder_.size() - keysTold[worker]));
                for (size_t k = keysTold[worker]; k < keyOrder_.size(); ++k) {
                    command.Int(static_cast<int64_t>(keyOrder_[k].a));
                    command.Int(static_cast<int64_t>(keyOrder_[k].b));
                }
                keysTold[worker] = keyOrder_.size();
                std::string bytes = command.bytes() + node.memory;
                std::string().swap(node.memory);
                workers.Send(static_cast<int>(worker), bytes);
                *idle = true;
                running.emplace_back(n, static_cast<int>(worker));
            }
            if (running.empty()) break;
            auto [n, worker] = running.front();
            running.pop_front();
            busy[static_cast<size_t>(worker)] = false;
            Expansion e;
            try {
                Unpacker u(workers.Receive(worker));
                e.failure = u.Str();
                for (int64_t i = 0, count = u.Int(); i < count; ++i) {
                    Unpacker tried(u.Str());
                    e.tries.push_back(UnpackTried(tried));
                    e.tries.back().memory = u.Str();
                }
            } catch (const std::exception& ex) {
                e.failure = ex.what();
            }
            if (whole) whole = Merge(n, std::move(e));
        }
        return whole;
    }

    // The keys of the states a worker has been told the search knows, an open-addressed table in
    // its space that outlives the commands: a try that reaches one of them needs no saved memory.
    static constexpr size_t kKnownSlots = size_t{1} << 18;
    static constexpr size_t kMapCheckEvery = 16;

    // The slot of `key` in the table: the one that holds it, or the empty one where it goes.
    static StateKey& SlotOf(WorkerSpace& space, StateKey key) {
        auto* slots = reinterpret_cast<StateKey*>(space.table.data());
        size_t i = StateKeyHash{}(key) & (kKnownSlots - 1);
        while (!(slots[i] == key) && !(slots[i] == StateKey{})) i = (i + 1) & (kKnownSlots - 1);
        return slots[i];
    }

    static bool KnownHere(WorkerSpace& space, StateKey key) { return SlotOf(space, key) == key; }

    static void TellKnown(WorkerSpace& space, StateKey key) {
        // A fuller table only makes the worker save more.
        if (key == StateKey{} || space.tableUse >= kKnownSlots / 2) return;
        StateKey& slot = SlotOf(space, key);
        if (slot == key) return;
        slot = key;
        ++space.tableUse;
    }

    // In a worker: the state of the command (the declared locks played, as '0' and '1'; the keys
    // the search has learnt since this worker's last command; its saved memory) written back, then
    // every move tried from it, the memory written back after each move that changed something.
    // Answers as an expansion, each try followed by the saved memory of the state it reached (none
    // for a state known). What holds heap memory is made after the state is written back and
    // before the memory the tries start from is marked, so that it is in that memory.
    void ExpandInPlace(const char* command, size_t size, WorkerSpace& space) {
        UnwatchedBuffer& answer = space.answer;
        WatchedMemory& memory = space.memory;
        auto fail = [&](const char* why) {
            // Without the heap: after a failed write-back it may not hold together.
            const std::string_view prefix = "the game's memory could not be kept: ";
            answer.Clear();
            answer.AppendInt(static_cast<int64_t>(prefix.size() + std::strlen(why)));
            answer.Append(prefix.data(), prefix.size());
            answer.Append(why, std::strlen(why));
            answer.AppendInt(0);
        };
        auto readInt = [&](size_t& at, int64_t& v) {
            if (at + sizeof v > size) return false;
            std::memcpy(&v, command + at, sizeof v);
            at += sizeof v;
            return true;
        };
        if (space.table.size() == 0 && !space.table.Resize(kKnownSlots * sizeof(StateKey)))
            return fail("no room for the table of known states");
        size_t at = 0;
        int64_t locks = 0, keys = 0;
        if (!readInt(at, locks) || locks < 0 || static_cast<size_t>(locks) > size - at)
            return fail("a state handed to a worker is cut short");
        const size_t locksAt = at;
        at += static_cast<size_t>(locks);
        if (!readInt(at, keys) || keys < 0 || static_cast<size_t>(keys) > (size - at) / (2 * sizeof(int64_t)))
            return fail("a state handed to a worker is cut short");
        for (int64_t k = 0; k < keys; ++k) {
            int64_t a = 0, b = 0;
            readInt(at, a);
            readInt(at, b);
            TellKnown(space, {static_cast<uint64_t>(a), static_cast<uint64_t>(b)});
        }
        if (!memory.Restore(command + at, size - at)) return fail(memory.failure());

        std::vector<bool> played(static_cast<size_t>(locks));
        for (size_t i = 0; i < played.size(); ++i) played[i] = command[locksAt + i] == '1';
        const std::vector<Move> moves = FindMoves(base_->engine(), notes_, played);
        const StateKey here = KeyOf(DescribeState(base_->engine(), played));
        if (!memory.Mark()) return fail(memory.failure());
        answer.AppendInt(0);  // no failure
        const size_t countAt = answer.size();
        answer.AppendInt(0);
        int64_t count = 0;
        // A move that changes nothing leaves the game in the state for the next move.
        for (const Move& move : moves) {
            bool changed = false, save = false;
            if (!base_->Play(move.steps).empty()) continue;  // not here
            {
                const int frames = base_->Settle();
                const Tried tried = Outcome(*base_, move, frames, played);
                if (tried.goal || !(tried.key == here)) {
                    changed = true;
                    save = !tried.goal && !KnownHere(space, tried.key);
                    Packer packed;
                    PackTried(packed, tried);
                    answer.AppendStr(packed.bytes());
                }
            }
            if (!changed) continue;
            ++count;
            const size_t memoryAt = answer.ReserveLength();
            if (save && !memory.Save(answer)) return fail(memory.failure());
            answer.PatchLength(memoryAt);
            if (!memory.ReturnToMark()) return fail(memory.failure());
        }
        std::memcpy(answer.data() + countAt, &count, sizeof count);
        // The map is read now and then (a read costs as much as a few tries): a mapping made and
        // kept by a try is found a few states later all the same, and stops the search.
        if (++space.commands % kMapCheckEvery == 1 && !memory.MapUnchanged())
            return fail("the process's memory map changed during the tries");
    }

    // The states in breadth-first order, several expanded at once: each in the copy of the game
    // that reached it, kept waiting for its turn, or else in a forked copy of the game as entered
    // taken along the state's path. Their tries are taken in that order, so that the search is
    // the same whatever the jobs.
    bool RunForking() {
        struct Running {
            int node;
            std::optional<ForkedTask> task;  // a copy of the game as entered
            pid_t copy = -1;                 // or the copy waiting in the state
        };
        std::deque<Running> running;
        size_t launched = 0;
        bool whole = true;
        for (;;) {
            const size_t jobs = static_cast<size_t>(std::max(way_.jobs, 1));
            while (whole && launched < queue_.size() && running.size() < jobs) {
                int n = queue_[launched++];
                Node& node = nodes_[static_cast<size_t>(n)];
                Running r{n, std::nullopt};
                if (node.copy > 0) {
                    r.copy = node.copy;
                    node.copy = -1;
                    --waitingCopies_;
                    ::kill(r.copy, kExpandSignal);
                } else if (!node.goal) {
                    r.task.emplace([this, n] { return ExpandInCopy(n); });
                }
                running.push_back(std::move(r));
            }
            if (running.empty()) break;
            Running r = std::move(running.front());
            running.pop_front();
            if (!r.task && r.copy < 0) continue;
            Expansion e;
            try {
                Unpacker u(r.copy > 0 ? FinishWaiting(r.copy) : r.task->Finish());
                e.failure = u.Str();
                for (int64_t i = 0, count = u.Int(); i < count; ++i) e.tries.push_back(UnpackTried(u));
            } catch (const std::exception& ex) {
                e.failure = ex.what();
            }
            // Once the search has stopped, the expansions still running are only let go.
            if (!whole) {
                for (const Tried& t : e.tries)
                    if (t.copy > 0) Release(t.copy);
                continue;
            }
            whole = Merge(r.node, std::move(e));
        }
        return whole;
    }

    // Where a waiting copy writes the tries of its state.
    std::string ExpansionFile(pid_t copy) const { return setup_.dataDir + ".tries-" + std::to_string(copy); }

    // The answer of a waiting copy asked to expand its state.
    std::string FinishWaiting(pid_t copy) {
        int status = 0;
        pid_t waited;
        do waited = ::waitpid(copy, &status, 0);
        while (waited < 0 && errno == EINTR);
        const std::string file = ExpansionFile(copy);
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("a copy of the game waiting in its state failed");
        return bytes;
    }

    // In a copy kept in a state: waits for its turn, then writes the tries of its state and
    // ends; ends when told to or when the search is gone.
    [[noreturn]] void WaitForTurn(const std::vector<bool>& played) {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, kExpandSignal);
        sigaddset(&signals, kEndSignal);
        const timespec second{1, 0};
        for (;;) {
            int signal = ::sigtimedwait(&signals, nullptr, &second);
            if (signal == kExpandSignal) {
                std::ofstream out(ExpansionFile(::getpid()), std::ios::binary);
                out << ExpandHere(played);
                ::_exit(out.flush() ? 0 : 3);
            }
            if (signal == kEndSignal || (signal < 0 && ::kill(root_, 0) != 0)) ::_exit(0);
        }
    }

    // In a copy of the process: the game taken along the path of state n, then its moves tried.
    std::string ExpandInCopy(int n) {
        if (std::string failed = PlayPath(*base_, n); !failed.empty()) {
            Packer p;
            p.Str(ReplayFailure(n, failed));
            p.Int(0);
            return p.bytes();
        }
        return ExpandHere(nodes_[static_cast<size_t>(n)].locksPlayed);
    }

    // The tries of every move from the state the game is in, each in a copy of the game.
    std::string ExpandHere(const std::vector<bool>& played) {
        std::vector<Move> moves = FindMoves(base_->engine(), notes_, played);
        StateKey here = KeyOf(DescribeState(base_->engine(), played));
        // A copy of the game in this state plays the moves from move i on while they change
        // nothing (a move that changes nothing leaves the game in the state for the next one),
        // and answers where it stopped and the state the first move that changed something
        // reached; it then waits in that state, in case the state is new.
        std::vector<std::string> tries;
        for (size_t i = 0; i < moves.size();) {
            Unpacker u(ForkedTask([&] {
                           Packer t;
                           size_t at = i;
                           for (; at < moves.size(); ++at) {
                               if (!base_->Play(moves[at].steps).empty()) continue;  // not here
                               int frames = base_->Settle();
                               Tried tried = Outcome(*base_, moves[at], frames, played);
                               if (tried.goal || !(tried.key == here)) {
                                   if (!tried.goal) {
                                       tried.copy = ::getpid();
                                       ForkedTask::KeepCopy(
                                           [this, next = WithLock(played, moves[at])] { WaitForTurn(next); });
                                   }
                                   t.Int(static_cast<int64_t>(at));
                                   PackTried(t, tried);
                                   return t.bytes();
                               }
                           }
                           t.Int(static_cast<int64_t>(at));
                           return t.bytes();
                       }).Finish());
            i = static_cast<size_t>(u.Int()) + 1;
            if (i <= moves.size()) tries.push_back(u.Rest());
        }
        Packer p;
        p.Str("");
        p.Int(static_cast<int64_t>(tries.size()));
        std::string bytes = p.bytes();
        for (const auto& t : tries) bytes += t;
        return bytes;
    }

    // Every try replayed from a fresh game, one game at a time.
    bool RunReplaying() {
        base_.reset();  // one engine at a time: each new one becomes the current one
        for (size_t at = 0; at < queue_.size(); ++at) {
            int n = queue_[at];
            if (nodes_[static_cast<size_t>(n)].goal) continue;
            if (!Merge(n, ExpandReplaying(n))) return false;
        }
        return true;
    }

    std::unique_ptr<GameSession> Replay(int n, std::string& failed) {
        auto session = std::make_unique<GameSession>(setup_, result_.room);
        failed = session->Failure();
        session->Settle();
        if (failed.empty()) failed = PlayPath(*session, n);
        if (!failed.empty()) failed = ReplayFailure(n, failed);
        return session;
    }

    Expansion ExpandReplaying(int n) {
        Expansion e;
        auto session = Replay(n, e.failure);
        if (!e.failure.empty()) return e;
        const std::vector<bool>& played = nodes_[static_cast<size_t>(n)].locksPlayed;
        std::vector<Move> moves = FindMoves(session->engine(), notes_, played);
        StateKey here = KeyOf(DescribeState(session->engine(), played));
        bool stillHere = true;  // the session is still in state n
        for (const Move& move : moves) {
            if (!stillHere) {
                session.reset();
                session = Replay(n, e.failure);
                if (!e.failure.empty()) return e;
            }
            stillHere = false;
            if (!session->Play(move.steps).empty()) continue;  // the move could not be made here
            int frames = session->Settle();
            Tried t = Outcome(*session, move, frames, played);
            // A move that changed nothing leaves the game in state n for the next one.
            if (!t.goal && t.key == here) {
                stillHere = true;
                continue;
            }
            e.tries.push_back(std::move(t));
        }
        return e;
    }

    // Adds the states the tries of state n reached; false when the search must stop.
    bool Merge(int n, Expansion e) {
        if (!e.failure.empty()) {
            for (const Tried& t : e.tries)
                if (t.copy > 0) Release(t.copy);
            SetBroken(e.failure);
            return false;
        }
        for (size_t i = 0; i < e.tries.size(); ++i) {
            Tried& t = e.tries[i];
            if (t.goal && result_.sceneAfter.empty()) result_.sceneAfter = t.sceneAfter;
            StateKey key = t.goal ? StateKey{} : t.key;
            auto [it, added] = known_.try_emplace(key, static_cast<int>(nodes_.size()));
            if (added) {
                keyOrder_.push_back(key);
                if (nodes_.size() >= budget_) {
                    result_.outcome = RoomResult::Outcome::BudgetExceeded;
                    result_.states = nodes_.size();
                    for (; i < e.tries.size(); ++i)
                        if (e.tries[i].copy > 0) Release(e.tries[i].copy);
                    return false;
                }
                Node node;
                node.parent = n;
                node.locksPlayed = WithLock(nodes_[static_cast<size_t>(n)].locksPlayed, t.move.move);
                node.move = std::move(t.move);
                node.goal = t.goal;
                node.memory = std::move(t.memory);
                if (t.copy > 0 && waitingCopies_ < kMostWaitingCopies) {
                    node.copy = t.copy;
                    t.copy = -1;
                    ++waitingCopies_;
                }
                nodes_.push_back(std::move(node));
                queue_.push_back(it->second);
            }
            if (t.copy > 0) Release(t.copy);
            auto& next = nodes_[static_cast<size_t>(n)].next;
            if (std::find(next.begin(), next.end(), it->second) == next.end()) next.push_back(it->second);
        }
        return true;
    }

    // Marks the states that can still reach the goal, then finds the dead ends.
    void Classify() {
        result_.states = nodes_.size();
        std::vector<std::vector<int>> before(nodes_.size());
        for (size_t n = 0; n < nodes_.size(); ++n)
            for (int m : nodes_[n].next) before[static_cast<size_t>(m)].push_back(static_cast<int>(n));
        std::vector<bool> alive(nodes_.size(), false);
        std::deque<int> work;
        int goal = -1;
        for (size_t n = 0; n < nodes_.size(); ++n)
            if (nodes_[n].goal) {
                alive[n] = true;
                work.push_back(static_cast<int>(n));
                goal = static_cast<int>(n);
            }
        while (!work.empty()) {
            int m = work.front();
            work.pop_front();
            for (int n : before[static_cast<size_t>(m)])
                if (!alive[static_cast<size_t>(n)]) {
                    alive[static_cast<size_t>(n)] = true;
                    work.push_back(n);
                }
        }
        if (goal < 0) {
            result_.outcome = RoomResult::Outcome::Unfinishable;
            result_.stuckStates = nodes_.size();
            return;
        }
        result_.outcome = RoomResult::Outcome::Solved;
        result_.solution = PathTo(goal);
        for (size_t n = 0; n < nodes_.size(); ++n) {
            if (alive[n]) continue;
            ++result_.stuckStates;
            if (alive[static_cast<size_t>(nodes_[n].parent)]) result_.deadEnds.push_back({PathTo(static_cast<int>(n))});
        }
    }

    const SessionSetup& setup_;
    const RoomNotes& notes_;
    size_t budget_;
    SearchWay way_;
    RoomResult result_;
    std::unique_ptr<GameSession> base_;  // the game as entered
    std::vector<Node> nodes_;
    std::vector<int> queue_;  // the states in the order they were found
    std::unordered_map<StateKey, int, StateKeyHash> known_;
    std::vector<StateKey> keyOrder_;  // the keys of known_, in the order they were found
    pid_t root_ = -1;            // the process running the search
    size_t waitingCopies_ = 0;  // copies of the game waiting for their state's turn
};

}  // namespace

RoomResult SearchRoom(const SessionSetup& setup, const Room& room, const RoomNotes& notes, size_t budget,
                      SearchWay way) {
    return Search(setup, room, notes, budget, way).Run();
}

std::string DescribePath(const std::vector<PlayedMove>& path) {
    std::string out;
    for (const PlayedMove& played : path) out += (out.empty() ? "" : ", then ") + played.move.words;
    return out.empty() ? "nothing" : out;
}

}  // namespace solve
