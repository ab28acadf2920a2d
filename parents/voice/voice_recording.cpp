// Recording a take: the microphone opened while the record button is held, at
// most kMostSeconds, then trimmed, levelled, heard back and kept only when asked.
#include <cmath>

#include "parents/voice/parent_voice_script.hpp"
#include "parents/voice/voice_lines.hpp"
#include "platform/engine.hpp"
#include "platform/services/voice_levelling.hpp"

namespace chitayka {

namespace {

using State = SoundCapture::State;

// The meter reads the last frame's loudest sample on a scale of decibels, so that
// a quiet voice still moves it: -50 dBFS is empty, 0 dBFS full.
constexpr float kMeterFloorDb = -50;

float meterLevel(const std::vector<float>& chunk)
{
    float peak = 0;
    for (float x : chunk) peak = std::max(peak, std::abs(x));
    if (peak <= 0) return 0;
    return std::clamp(1 - 20 * std::log10(peak) / kMeterFloorDb, 0.0f, 1.0f);
}

// What a parent reads when the microphone could not record.
std::string troubleLine(State state)
{
    switch (state) {
    case State::Refused: return voice_lines::kRefused;
    case State::Lost: return voice_lines::kLost;
    default: return voice_lines::kNoDevice;
    }
}

}  // namespace

ParentVoiceScript::~ParentVoiceScript()
{
    if (recording_ && capture_) capture_->close();
}

void ParentVoiceScript::holdRecord(bool down)
{
    held_ = down;
    if (!down || recording_ || !chosen()) return;
    SoundCapture* capture = engine().backend().soundCapture();
    if (!capture) return say(troubleLine(State::NoDevice));
    take_.clear();
    showControls();
    recording_ = true;
    capture_ = capture;
    capture->open();
    start(record());
}

Routine ParentVoiceScript::record()
{
    SoundCapture& capture = *engine().backend().soundCapture();
    std::vector<float> raw;
    bool spoken = false;
    bool finished = false;
    while (!finished) {
        State state = capture.state(engine().time());
        if (state == State::Opening) {
            if (!held_) {
                // Let go while the browser asks (its question takes the finger): the answer serves the next press.
                capture.close();
                recording_ = false;
                say(voice_lines::kAskedFirst);
                co_return;
            }
            say(voice_lines::kAsking);
        } else if (state == State::Recording) {
            if (!spoken) say(voice_lines::kSpeak);
            spoken = true;
            std::vector<float> chunk = capture.take(engine().time());
            showMeter(meterLevel(chunk));
            raw.insert(raw.end(), chunk.begin(), chunk.end());
            finished = !held_ || raw.size() >= static_cast<size_t>(kMostSeconds * ClipData::kSampleRate);
        } else {
            // No microphone, no permission, or it went away: whatever came is dropped.
            capture.close();
            recording_ = false;
            showMeter(0);
            say(troubleLine(state));
            showControls();
            co_return;
        }
        if (!finished) co_await nextFrame();
    }
    capture.close();
    recording_ = false;
    showMeter(0);
    raw.resize(std::min(raw.size(), static_cast<size_t>(kMostSeconds * ClipData::kSampleRate)));
    finishTake(std::move(raw));
}

void ParentVoiceScript::finishTake(std::vector<float> raw)
{
    LevelledVoice levelled = levelVoice(raw);
    switch (levelled.problem) {
    case LevelledVoice::Problem::Silent: say(voice_lines::kSilent); break;
    case LevelledVoice::Problem::TooShort: say(voice_lines::kTooShort); break;
    case LevelledVoice::Problem::None:
        take_ = std::move(levelled.samples);
        say(voice_lines::kListen);
        playMine();
        break;
    }
    showControls();
}

void ParentVoiceScript::keepTake()
{
    const VoiceItem* item = chosen();
    if (!item || !hasTake()) return;
    bool keptAll = true;
    for (const std::string& name : item->names) keptAll = engine().parentVoice().keep(name, take_) && keptAll;
    if (!keptAll) {
        say(voice_lines::kNotKept);
        return;
    }
    take_.clear();
    markItems();
    say(voice_lines::kKept);
    if (guided_) {
        if (item_ + 1 < static_cast<int>(items_.size())) {
            choose(item_ + 1);
            say(voice_lines::guided(chosen()->label));
            playSample();
        } else {
            guided_ = false;
            say(voice_lines::kRowDone);
        }
    }
    showControls();
}

void ParentVoiceScript::recordAgain()
{
    take_.clear();
    say(voice_lines::kHold);
    showControls();
}

void ParentVoiceScript::deleteKept()
{
    const VoiceItem* item = chosen();
    if (!item) return;
    for (const std::string& name : item->names) engine().parentVoice().forget(name);
    markItems();
    say(voice_lines::kDeleted);
    showControls();
}

void ParentVoiceScript::startGuided()
{
    if (items_.empty()) return;
    guided_ = true;
    choose(0);
    say(voice_lines::guided(chosen()->label));
    playSample();
}

}  // namespace chitayka
