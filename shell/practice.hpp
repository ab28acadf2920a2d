#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/practice_schedule.hpp"

namespace chitayka {

class Engine;

// Practice that comes back to what was hard, for one game: off unless a parent
// turned it on (the setting "isPracticeOn"), and then a PracticeSchedule over the
// game's list whose boxes are kept in the record of play. Off, it asks nothing and
// keeps nothing, and the game plays its own order.
class Practice {
public:
    static constexpr const char* kSwitchKey = "isPracticeOn";
    explicit Practice(std::string game) : game_(std::move(game)) {}

    // A new round over `items`, if practice is on.
    void begin(Engine& engine, const std::vector<std::string>& items);
    bool on() const { return schedule_.has_value(); }
    // The item to ask next; none when the round is over (or practice is off).
    std::optional<std::string> next();
    // The end of an item's question (see PracticeSchedule::answered); its box is kept.
    void answered(Engine& engine, const std::string& item, bool missed, bool solved = true);

private:
    std::string game_;
    std::optional<PracticeSchedule> schedule_;
};

// True when the parent turned practice on.
bool practiceIsOn(Engine& engine);

}  // namespace chitayka
