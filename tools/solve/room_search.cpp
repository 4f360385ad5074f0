#include "room_search.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

#include "app/walkthrough/walkthrough_script.h"
#include "engine/scene.h"
#include "forked_task.h"
#include "room_state.h"

namespace solve {
namespace {

struct Node {
    int parent = -1;
    PlayedMove move;  // the move from the parent
    std::vector<bool> locksPlayed;
    bool goal = false;
    std::vector<int> next;  // states one move away
};

// A move tried from a state that took the game somewhere else.
struct Tried {
    PlayedMove move;
    bool goal = false;
    StateKey key;  // the state reached (none for the goal)
    std::string sceneAfter;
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
    return t;
}

class Search {
public:
    Search(const SessionSetup& setup, const Room& room, const RoomNotes& notes, size_t budget, SearchWay way)
        : setup_(setup), notes_(notes), budget_(budget), way_(way) {
        result_.room = room;
    }

    RoomResult Run() {
        base_ = std::make_unique<GameSession>(setup_, result_.room);
        if (!base_->Failure().empty()) return Broken("the room could not be entered: " + base_->Failure());
        result_.enterSettleFrames = base_->Settle();
        nodes_.push_back({});
        nodes_[0].locksPlayed.assign(notes_.locks.size(), false);
        known_[KeyOf(DescribeState(base_->engine(), nodes_[0].locksPlayed))] = 0;
        queue_.push_back(0);
        bool whole = way_.replayFromFreshGame ? RunReplaying() : RunForking();
        base_.reset();
        if (whole) Classify();
        return std::move(result_);
    }

private:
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

    // The states in breadth-first order, several expanded at once in forked copies of the game as
    // entered, their tries taken in that order so that the search is the same whatever the jobs.
    bool RunForking() {
        struct Running {
            int node;
            std::optional<ForkedTask> task;  // none for the goal, which is not expanded
        };
        std::deque<Running> running;
        size_t launched = 0;
        for (size_t merged = 0; merged < queue_.size(); ++merged) {
            while (launched < queue_.size() && running.size() < static_cast<size_t>(std::max(way_.jobs, 1))) {
                int n = queue_[launched++];
                Running r{n, std::nullopt};
                if (!nodes_[static_cast<size_t>(n)].goal) r.task.emplace([this, n] { return ExpandInCopy(n); });
                running.push_back(std::move(r));
            }
            Running r = std::move(running.front());
            running.pop_front();
            if (!r.task) continue;
            Expansion e;
            try {
                Unpacker u(r.task->Finish());
                e.failure = u.Str();
                for (int64_t i = 0, count = u.Int(); i < count; ++i) e.tries.push_back(UnpackTried(u));
            } catch (const std::exception& ex) {
                e.failure = ex.what();
            }
            if (!Merge(r.node, std::move(e))) return false;
        }
        return true;
    }

    // In a copy of the process: the game taken along the path of state n, then each move tried
    // in a copy of that.
    std::string ExpandInCopy(int n) {
        Packer p;
        std::string failed = PlayPath(*base_, n);
        if (!failed.empty()) {
            p.Str(ReplayFailure(n, failed));
            p.Int(0);
            return p.bytes();
        }
        const std::vector<bool>& played = nodes_[static_cast<size_t>(n)].locksPlayed;
        std::vector<Move> moves = FindMoves(base_->engine(), notes_, played);
        StateKey here = KeyOf(DescribeState(base_->engine(), played));
        // A copy of the game in state n plays the moves from move i on while they change nothing
        // (a move that changes nothing leaves the game in state n for the next one), and answers
        // where it stopped and the state the first move that changed something reached.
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
            SetBroken(e.failure);
            return false;
        }
        for (Tried& t : e.tries) {
            if (t.goal && result_.sceneAfter.empty()) result_.sceneAfter = t.sceneAfter;
            StateKey key = t.goal ? StateKey{} : t.key;
            auto [it, added] = known_.try_emplace(key, static_cast<int>(nodes_.size()));
            if (added) {
                if (nodes_.size() >= budget_) {
                    result_.outcome = RoomResult::Outcome::BudgetExceeded;
                    result_.states = nodes_.size();
                    return false;
                }
                Node node;
                node.parent = n;
                node.locksPlayed = WithLock(nodes_[static_cast<size_t>(n)].locksPlayed, t.move.move);
                node.move = std::move(t.move);
                node.goal = t.goal;
                nodes_.push_back(std::move(node));
                queue_.push_back(it->second);
            }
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
