/*
 * Keeps one visit record and hands it to the store again as it grows.
 */
#include "shell/visit_log.hpp"

#include "platform/engine.hpp"

namespace chitayka {

void VisitLog::open(Engine& engine, const std::string& screen)
{
    // Writes the last visit's full length before visit_ is replaced; on the first open store_ is
    // null and nothing is written.
    extend(engine.time());
    store_ = &engine.playRecords();
    visit_ = {screen, engine.wallNow(), 0};
    openedAt_ = writtenAt_ = engine.time();
}

void VisitLog::extend(double now)
{
    if (store_) visit_.seconds = now - openedAt_;
    writtenAt_ = now;
    write();
}

void VisitLog::extendEvery(double now, double seconds)
{
    if (now - writtenAt_ >= seconds) extend(now);
}

void VisitLog::write()
{
    if (store_) store_->extendVisit(visit_);
}

}  // namespace chitayka
