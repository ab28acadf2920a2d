#include "platform/desktop/layout_ahead.hpp"

#include <exception>

#include "platform/services/resources.hpp"

namespace chitayka {

LayoutAhead::LayoutAhead(const PackagedFiles& files, std::string file, TeachClasses teach, ThenWithIt then)
    : file_(std::move(file))
{
    if (!file_.empty())
        thread_ = std::thread(
            [this, &files, teach = std::move(teach), then = std::move(then)] { load(files, teach, then); });
}

LayoutAhead::~LayoutAhead() { join(); }

void LayoutAhead::join()
{
    if (thread_.joinable()) thread_.join();
}

void LayoutAhead::load(const PackagedFiles& files, const TeachClasses& teach, const ThenWithIt& then)
{
    try {
        std::optional<std::string> text = files.readPackagedFile(file_);
        if (!text) return;
        LayoutLoader loader{Resources(files)};
        if (teach) teach(loader.registry());
        loaded_ = loader.load(file_, *text);
    } catch (const std::exception& error) {
        // Out of memory, most likely: said as the loader says what it could not build.
        loaded_.emplace();
        loaded_->errors.push_back(file_ + ": " + error.what());
    }
    if (!then || !loaded_ || !loaded_->ok()) return;
    try {
        then(*loaded_);
    } catch (const std::exception&) {
        // Only a head start on the work: whatever it did not do is done later, as it would be without it.
    }
}

std::optional<LoadedLayout> LayoutAhead::take()
{
    join();
    std::optional<LoadedLayout> taken = std::move(loaded_);
    loaded_.reset();
    return taken;
}

}  // namespace chitayka
