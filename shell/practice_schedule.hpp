#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/play_record.hpp"

namespace chitayka {

// Which item a game asks next while practice is on: a Leitner schedule of a few boxes.
//
// An item missed (a wrong answer before the right one, or no right one) drops to box 0
// and comes back as the third question after it, or soon after when others are due
// first. Answered right, it climbs a box; coming up from box 0 it comes back once more,
// later. Items in box 2 and above are not asked again in the same game. The list is
// asked in its own order, except that what was missed in an earlier game (box 0, then
// box 1) comes first. The game ends once every item of the list has been answered
// right once; what is still due then waits in its box for the next game.
class PracticeSchedule {
public:
    static constexpr int kMissedBox = 0;
    static constexpr int kNewBox = 1;  // where an item never asked stands
    static constexpr int kTopBox = 3;
    static constexpr long kMissedGap = 3;     // a missed item: the third question after it
    static constexpr long kRecoveredGap = 8;  // up from box 0: once more, well after

    PracticeSchedule(std::string game, const std::vector<std::string>& items, const std::vector<PracticeBox>& stored);

    // The item to ask next; none when every item has been answered right.
    std::optional<std::string> next();
    // The end of an item's question: `missed` when a wrong answer came first (or no
    // right one came), `solved` when it was answered right in the end.
    void answered(const std::string& item, bool missed, bool solved = true);
    // The boxes changed since the last call, to keep in the store.
    std::vector<PracticeBox> takeChanged();
    // Questions asked so far.
    long asked() const { return asked_; }

private:
    struct Item {
        int box = kNewBox;
        long askedAt = -1;            // the question it was last asked at
        std::optional<long> dueAt;    // when it is to come back
        bool solved = false;
        bool out = false;             // asked and not answered yet
    };
    std::optional<std::string> earliestDue(bool onlyReady) const;
    std::string take(const std::string& name);

    std::string game_;
    std::map<std::string, Item> items_;
    std::vector<std::string> fresh_;  // not asked yet in this game, in asking order
    std::vector<std::string> changed_;
    long asked_ = 0;
};

}  // namespace chitayka
