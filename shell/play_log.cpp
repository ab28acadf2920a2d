/*
 * Turns questions, answers and syllables heard into play records. Answers are timed from the
 * latest asked call, so that must come first; a syllable run is held here and stored once it ends.
 */
#include "shell/play_log.hpp"

#include <algorithm>

#include "platform/engine.hpp"

namespace chitayka {

void PlayLog::asked(const Engine& engine, std::string item, int level)
{
    item_ = std::move(item);
    level_ = level;
    shownAt_ = engine.time();
    missed_ = false;
}

void PlayLog::answer(Engine& engine, const std::string& item, bool right)
{
    if (!right && item == item_) missed_ = true;
    engine.playRecords().addAnswer({game_, level_, item, right, engine.time() - shownAt_, engine.wallNow()});
}

void SyllableRunLog::heard(Engine& engine, const std::string& consonant, const std::string& mode, int position)
{
    bool sameRun = store_ && position > 0 && run_.consonant == consonant && run_.mode == mode;
    if (sameRun) {
        // Positions count from 0: hearing position 4 makes this 5, and going back to 2 leaves it
        // at 5.
        run_.reached = std::max(run_.reached, position + 1);
        return;
    }
    end();
    store_ = &engine.playRecords();
    run_ = {consonant, mode, position + 1, engine.wallNow()};
}

void SyllableRunLog::end()
{
    if (store_) store_->addSyllableRun(run_);
    store_ = nullptr;
}

}  // namespace chitayka
