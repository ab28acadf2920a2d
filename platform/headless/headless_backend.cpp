/*
 * Keeps each platform request in a list or a flag first, then tells the event sink about it in one
 * line of text. A failed save goes through `log`, so it is also found among the log records. With
 * no sink set the lines are dropped, but the records stay.
 */
#include "platform/headless/headless_backend.hpp"

#include <cstdio>

#include "platform/desktop/saved_file.hpp"

namespace chitayka {

HeadlessBackend::HeadlessBackend(std::string dataFolder, Vec2 screenSize)
    : data_(std::move(dataFolder)), screenSize_(screenSize)
{
}

void HeadlessBackend::playSound(const SoundClip& clip, float volume, double time)
{
    plays_.push_back({clip->name, volume, time});
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(volume));
    emit("sound " + clip->name + " " + buffer);
}

void HeadlessBackend::quit()
{
    quit_ = true;
    emit("quit");
}

void HeadlessBackend::openUrl(const std::string& link)
{
    urls_.push_back(link);
    emit("url " + link);
}

SavedFile HeadlessBackend::saveFile(const std::string& name, const std::string& text)
{
    saved_.push_back({name, text});
    // Without a folder nothing is written: the result says Downloaded and carries the bare name.
    SavedFile saved = saveFolder_.empty() ? SavedFile{SavedFile::Way::Downloaded, name}
                                          : writeIntoFolder(saveFolder_, name, text);
    if (saved.way == SavedFile::Way::Failed)
        log("could not save " + name + ": " + saved.where);
    else
        emit("saved " + saved.where);
    return saved;
}

void HeadlessBackend::log(const std::string& line)
{
    logs_.push_back(line);
    emit("log " + line);
}

// Saved files, the last frame and the quit flag are kept.
void HeadlessBackend::clearRecords()
{
    plays_.clear();
    logs_.clear();
    urls_.clear();
}

void HeadlessBackend::emit(const std::string& event)
{
    if (sink_) sink_(event);
}

}  // namespace chitayka
