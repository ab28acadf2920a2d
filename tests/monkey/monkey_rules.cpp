/*
 * Judges a play from what the monkey reports and what the backend heard and logged. Inputs and
 * screen loads are noted as they happen; frameRan then goes through the new sounds, loads and log
 * lines in order and checks them against the current screen and the last input. The sounds and
 * logs are whole lists for the launch, read on from a saved index, so launched() must be called
 * whenever a new backend starts them afresh. Only the first breach is kept, since later ones may
 * merely follow from it.
 */
#include "monkey_rules.hpp"

#include <cmath>
#include <cstdio>

namespace chitayka::testing {

namespace {

std::string at(double time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", time);
    return text;
}

// The shared effects (clicks, the tile, right and wrong, the train) may sound anywhere.
bool isEffect(const std::string& clip) { return clip.rfind("Sounds/Effects/", 0) == 0; }
// What only a syllable run speaks: one recording per syllable, or two joined.
bool isSyllable(const std::string& clip)
{
    return clip.rfind("Sounds/LetterSounds/ConsonantVowelRus/", 0) == 0 || clip == "Combine";
}

}  // namespace

void MonkeyRules::breaks(const std::string& what)
{
    if (broken_.empty()) broken_ = what;
}

void MonkeyRules::launched()
{
    // Only what belongs to one engine is reset. Visits, missing screens, the broken rule and the
    // frame and input counts run on over all launches.
    screen_.clear();
    pendingLoads_.clear();
    playsSeen_ = logsSeen_ = 0;
    // Below zero, so that a first frame at time 0 still counts as later.
    lastTime_ = -1;
    touchedSinceLoad_ = false;
    loadsSinceInput_ = 0;
    lastRunSyllableTime_ = -1;
    inputsAtLastRunSyllable_ = -1;
}

void MonkeyRules::input(Input kind)
{
    ++inputs_;
    lastInputFrame_ = frame_ + 1;  // delivered in the coming frame
    lastInput_ = kind;
    // Kept apart because screen_ changes when the load is handled, while the Back rule needs the
    // screen on which the press was made.
    screenAtLastInput_ = screen_;
    touchedSinceLoad_ = true;
    loadsSinceInput_ = 0;
}

void MonkeyRules::screenLoaded(const std::string& name, size_t playsBefore)
{
    pendingLoads_.push_back({name, playsBefore});
}

void MonkeyRules::frameRan(double time, const std::vector<HeadlessBackend::Play>& plays,
                           const std::vector<std::string>& logs)
{
    ++frame_;
    // Written as a negation so that an equal time, or one that is not a number, breaks the rule
    // too.
    if (!(time > lastTime_)) breaks("time went back: a frame at " + at(time) + " after one at " + at(lastTime_));
    lastTime_ = time;
    // Sounds before a load belong to the screen left, those after it to the new one.
    for (const Load& load : pendingLoads_) {
        // With 5 plays and a load noted after 3, plays 0 to 2 are judged on the old screen, then
        // the load is applied, and plays 3 and 4 are judged on the new one.
        for (; playsSeen_ < load.playsBefore && playsSeen_ < plays.size(); ++playsSeen_) heard(plays[playsSeen_], time);
        loaded(load.name);
    }
    pendingLoads_.clear();
    for (; playsSeen_ < plays.size(); ++playsSeen_) heard(plays[playsSeen_], time);
    for (; logsSeen_ < logs.size(); ++logsSeen_) logged(logs[logsSeen_]);
}

const char* openedFrom(const std::string& screen)
{
    const std::pair<const char*, const char*> openers[] = {{"ParentVoice", "Parents"}};
    for (auto [opened, opener] : openers)
        if (screen == opened) return opener;
    return nullptr;
}

void MonkeyRules::loaded(const std::string& name)
{
    ++loadsSinceInput_;
    if (loadsSinceInput_ > 1)
        breaks("two screen loads for one touch: " + screen_ + " was loaded, then " + name + ", with no touch between");
    // Back leads to the screen a screen was opened from: the menu, for most.
    const char* opener = openedFrom(screenAtLastInput_);
    std::string backTo = opener ? opener : home_;
    // A Back on the home screen is let off: it may close the app, and the load that follows is
    // then the next launch's first.
    if (lastInput_ == Input::Back && loadsSinceInput_ == 1 && !screenAtLastInput_.empty() &&
        screenAtLastInput_ != home_ && name != backTo)
        breaks("a back press on " + screenAtLastInput_ + " loaded " + name + ", not " + backTo);
    screen_ = name;
    ++visits_[name];
    touchedSinceLoad_ = false;
}

void MonkeyRules::heard(const HeadlessBackend::Play& play, double frameTime)
{
    // Checked before effects are let through, so it holds for them as well.
    if (std::fabs(play.time - frameTime) > 1e-9)
        breaks(play.clip + " was heard at " + at(play.time) + " in the frame at " + at(frameTime));
    if (isEffect(play.clip)) return;
    if (screen_ == home_) breaks("the " + home_ + " spoke " + play.clip + " at " + at(play.time));
    if (!touchedSinceLoad_)
        breaks(play.clip + " was heard at " + at(play.time) + " on " + screen_ +
               " before any touch there: a sound of the screen before");
    if (!isSyllable(play.clip)) return;
    // A syllable right after a touch may be the touch's own; later ones come from a run.
    if (frame_ - lastInputFrame_ < 2) return;
    // Any input in between may have started a new run, so only syllables with the same input count
    // are compared. They must be at least 2.49 s apart. The starting count of -1 matches no real
    // one, so a launch's first syllable passes.
    if (inputsAtLastRunSyllable_ == inputs_ && play.time - lastRunSyllableTime_ < kSyllableSeconds - 0.01)
        breaks("two syllable runs at once: " + lastRunSyllable_ + " at " + at(lastRunSyllableTime_) + " and " +
               play.clip + " at " + at(play.time) + ", with no touch between");
    lastRunSyllableTime_ = play.time;
    inputsAtLastRunSyllable_ = inputs_;
    lastRunSyllable_ = play.clip;
}

void MonkeyRules::logged(const std::string& line)
{
    static const std::string noLayout = "no layout for screen \"";
    if (line.rfind(noLayout, 0) == 0) {
        // Cuts off the opening words and the closing quote, leaving Taxi from: no layout for
        // screen "Taxi". Such a screen is listed once and breaks no rule.
        std::string name = line.substr(noLayout.size(), line.size() - noLayout.size() - 1);
        for (const std::string& known : missing_)
            if (known == name) return;
        missing_.push_back(name);
        return;
    }
    if (line.find(".json: ") != std::string::npos) breaks("a layout failed while the game ran: " + line);
}

}  // namespace chitayka::testing
