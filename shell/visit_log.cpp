#include "shell/visit_log.hpp"

#include "platform/engine.hpp"

namespace chitayka {

void VisitLog::open(Engine& engine, const std::string& screen)
{
    extend(engine.time());
    store_ = &engine.playRecords();
    visit_ = {screen, engine.wallNow(), 0};
    openedAt_ = engine.time();
}

void VisitLog::extend(double now)
{
    if (store_) visit_.seconds = now - openedAt_;
    write();
}

void VisitLog::write()
{
    if (store_) store_->extendVisit(visit_);
}

}  // namespace chitayka
