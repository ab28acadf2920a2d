/*
 * Plays a decoded WAV file as microphone input, paced by the times the caller passes in. open()
 * loads the whole file, the first state() or take() while recording starts the clock, and take()
 * hands out what came due since the last one.
 */
#include "platform/desktop/file_capture.hpp"

#include <filesystem>

#include "platform/desktop/data_folder.hpp"
#include "platform/services/resources.hpp"

namespace chitayka {

void FileCapture::open()
{
    std::filesystem::path file(path_);
    // DataFolder refuses absolute paths, so the file's own folder becomes its root.
    std::optional<std::string> bytes = DataFolder(file.parent_path().string()).read(file.filename().string());
    SoundClip clip = bytes ? decodeWav(path_, *bytes) : nullptr;
    state_ = clip ? State::Recording : State::NoDevice;
    samples_ = clip ? clip->samples : std::vector<float>{};
    clockStarted_ = false;
    given_ = 0;
}

void FileCapture::close()
{
    state_ = State::Closed;
    samples_.clear();
}

void FileCapture::startClock(double now)
{
    if (clockStarted_) return;
    clockStarted_ = true;
    openedAt_ = now;
}

SoundCapture::State FileCapture::state(double now)
{
    if (state_ == State::Recording) startClock(now);
    return state_;
}

std::vector<float> FileCapture::take(double now)
{
    if (state_ != State::Recording) return {};
    startClock(now);
    // Counted from the clock's start, not the last call, so dropped fractions never add up.
    auto due = static_cast<size_t>((now - openedAt_) * ClipData::kSampleRate);
    std::vector<float> out;
    if (due <= given_) return out;
    out.reserve(due - given_);
    for (size_t i = given_; i < due; ++i) out.push_back(i < samples_.size() ? samples_[i] : 0.0f);
    given_ = due;
    return out;
}

}  // namespace chitayka
