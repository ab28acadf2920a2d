/*
 * Joins a game's round to its stored boxes: they seed the schedule at the start, and each answer
 * writes the changed ones back.
 */
#include "shell/practice.hpp"

#include "platform/engine.hpp"

namespace chitayka {

bool practiceIsOn(Engine& engine) { return engine.settings().getInt(Practice::kSwitchKey, 0) == 1; }

void Practice::begin(Engine& engine, const std::vector<std::string>& items)
{
    // Dropped first, so a round begun with the switch off does not go on with the last round's
    // schedule.
    schedule_.reset();
    if (practiceIsOn(engine)) schedule_.emplace(game_, items, engine.playRecords().practiceBoxes(game_));
}

std::optional<std::string> Practice::next()
{
    return schedule_ ? schedule_->next() : std::nullopt;
}

void Practice::answered(Engine& engine, const std::string& item, bool missed, bool solved)
{
    if (!schedule_) return;
    schedule_->answered(item, missed, solved);
    for (const PracticeBox& box : schedule_->takeChanged()) engine.playRecords().putPracticeBox(box);
}

}  // namespace chitayka
