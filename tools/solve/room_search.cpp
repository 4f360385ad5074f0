#include "room_search.h"

#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/scene.h"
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

class Search {
public:
    Search(const SessionSetup& setup, const Room& room, const RoomNotes& notes, size_t budget)
        : setup_(setup), notes_(notes), budget_(budget) {
        result_.room = room;
    }

    RoomResult Run() {
        auto start = std::make_unique<GameSession>(setup_, result_.room);
        if (!start->Failure().empty()) return Broken("the room could not be entered: " + start->Failure());
        result_.enterSettleFrames = start->Settle();
        nodes_.push_back({});
        nodes_[0].locksPlayed.assign(notes_.locks.size(), false);
        known_[KeyOf(DescribeState(start->engine(), nodes_[0].locksPlayed))] = 0;
        start.reset();

        std::deque<int> queue{0};
        while (!queue.empty()) {
            int n = queue.front();
            queue.pop_front();
            if (nodes_[static_cast<size_t>(n)].goal) continue;
            if (!Expand(n, queue)) return std::move(result_);
        }
        Classify();
        return std::move(result_);
    }

private:
    RoomResult Broken(const std::string& why) {
        result_.outcome = RoomResult::Outcome::Broken;
        result_.failure = why;
        result_.states = nodes_.size();
        return std::move(result_);
    }

    std::vector<PlayedMove> PathTo(int n) const {
        std::vector<PlayedMove> path;
        for (; n > 0; n = nodes_[static_cast<size_t>(n)].parent) path.push_back(nodes_[static_cast<size_t>(n)].move);
        return {path.rbegin(), path.rend()};
    }

    // A fresh game in state n; null (with the outcome Broken) when the replay does not hold.
    std::unique_ptr<GameSession> Replay(int n) {
        auto session = std::make_unique<GameSession>(setup_, result_.room);
        std::string failed = session->Failure();
        session->Settle();
        for (const PlayedMove& played : PathTo(n)) {
            if (!failed.empty()) break;
            failed = session->Play(played.move.steps);
            if (failed.empty()) session->Settle();
        }
        if (!failed.empty()) {
            Broken("replaying \"" + DescribePath(PathTo(n)) + "\" did not hold (" + failed + ")");
            return nullptr;
        }
        return session;
    }

    // Tries every move of state n; false when the search must stop.
    bool Expand(int n, std::deque<int>& queue) {
        auto session = Replay(n);
        if (!session) return false;
        std::vector<bool> played = nodes_[static_cast<size_t>(n)].locksPlayed;
        std::vector<Move> moves = FindMoves(session->engine(), notes_, played);
        StateKey here = KeyOf(DescribeState(session->engine(), played));
        bool stillHere = true;  // the session is still in state n
        for (size_t i = 0; i < moves.size(); ++i) {
            if (!stillHere) {
                session.reset();  // one engine at a time: the new one becomes the current one
                if (!(session = Replay(n))) return false;
            }
            stillHere = false;
            if (!session->Play(moves[i].steps).empty()) continue;  // the move could not be made here
            PlayedMove move{moves[i], session->Settle()};
            std::vector<bool> locks = played;
            if (moves[i].lock >= 0) locks[static_cast<size_t>(moves[i].lock)] = true;
            bool goal = session->GoalReached();
            if (goal && result_.sceneAfter.empty()) result_.sceneAfter = engine::SceneManager::ActiveSceneName();
            StateKey key = goal ? StateKey{} : KeyOf(DescribeState(session->engine(), locks));
            // A move that changed nothing leaves the game in state n for the next one.
            if (!goal && key == here) {
                stillHere = true;
                continue;
            }
            auto [it, added] = known_.try_emplace(key, static_cast<int>(nodes_.size()));
            if (added) {
                if (nodes_.size() >= budget_) {
                    result_.outcome = RoomResult::Outcome::BudgetExceeded;
                    result_.states = nodes_.size();
                    return false;
                }
                Node node;
                node.parent = n;
                node.move = std::move(move);
                node.locksPlayed = std::move(locks);
                node.goal = goal;
                nodes_.push_back(std::move(node));
                queue.push_back(it->second);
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
    RoomResult result_;
    std::vector<Node> nodes_;
    std::unordered_map<StateKey, int, StateKeyHash> known_;
};

}  // namespace

RoomResult SearchRoom(const SessionSetup& setup, const Room& room, const RoomNotes& notes, size_t budget) {
    return Search(setup, room, notes, budget).Run();
}

std::string DescribePath(const std::vector<PlayedMove>& path) {
    std::string out;
    for (const PlayedMove& played : path) out += (out.empty() ? "" : ", then ") + played.move.words;
    return out.empty() ? "nothing" : out;
}

}  // namespace solve
