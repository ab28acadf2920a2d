#include "shell/practice_schedule.hpp"

#include <algorithm>

namespace chitayka {

PracticeSchedule::PracticeSchedule(std::string game, const std::vector<std::string>& items,
                                   const std::vector<PracticeBox>& stored)
    : game_(std::move(game))
{
    for (const std::string& name : items) {
        if (items_.count(name)) continue;  // a word listed twice is one item
        items_[name];
        fresh_.push_back(name);
    }
    for (const PracticeBox& box : stored)
        if (auto it = items_.find(box.item); it != items_.end()) it->second.box = std::clamp(box.box, kMissedBox, kTopBox);
    // What was hard last time comes first; the rest keeps the list's order.
    std::stable_sort(fresh_.begin(), fresh_.end(), [this](const std::string& a, const std::string& b) {
        return std::min(items_.at(a).box, kNewBox) < std::min(items_.at(b).box, kNewBox);
    });
}

std::optional<std::string> PracticeSchedule::earliestDue(bool onlyReady) const
{
    std::optional<std::string> best;
    long bestDue = 0;
    for (const auto& [name, item] : items_) {
        if (item.out || !item.dueAt || (onlyReady && *item.dueAt > asked_)) continue;
        // Bringing one forward at the end is only for an item not yet answered right.
        if (!onlyReady && item.solved) continue;
        if (!best || *item.dueAt < bestDue || (*item.dueAt == bestDue && item.askedAt < items_.at(*best).askedAt)) {
            best = name;
            bestDue = *item.dueAt;
        }
    }
    return best;
}

std::optional<std::string> PracticeSchedule::next()
{
    bool allSolved = std::all_of(items_.begin(), items_.end(), [](const auto& entry) { return entry.second.solved; });
    if (allSolved) return std::nullopt;
    if (std::optional<std::string> due = earliestDue(true)) return take(*due);
    if (!fresh_.empty()) {
        std::string name = fresh_.front();
        fresh_.erase(fresh_.begin());
        return take(name);
    }
    // Nothing new left: what is still unsolved comes now rather than at its time.
    if (std::optional<std::string> waiting = earliestDue(false)) return take(*waiting);
    return std::nullopt;  // only what is out, and not answered yet, is left
}

std::string PracticeSchedule::take(const std::string& name)
{
    Item& item = items_.at(name);
    item.dueAt.reset();
    item.out = true;
    item.askedAt = asked_++;
    return name;
}

void PracticeSchedule::answered(const std::string& name, bool missed, bool solved)
{
    auto it = items_.find(name);
    if (it == items_.end()) return;
    Item& item = it->second;
    item.out = false;
    item.solved = item.solved || solved;
    if (missed) {
        item.box = kMissedBox;
        item.dueAt = item.askedAt + kMissedGap;
    } else if (item.box == kMissedBox) {
        item.box = kMissedBox + 1;
        item.dueAt = item.askedAt + kRecoveredGap;
    } else {
        item.box = std::min(item.box + 1, kTopBox);
    }
    if (std::find(changed_.begin(), changed_.end(), name) == changed_.end()) changed_.push_back(name);
}

std::vector<PracticeBox> PracticeSchedule::takeChanged()
{
    std::vector<PracticeBox> boxes;
    for (const std::string& name : changed_) {
        const Item& item = items_.at(name);
        boxes.push_back({game_, name, item.box, item.askedAt});
    }
    changed_.clear();
    return boxes;
}

}  // namespace chitayka
