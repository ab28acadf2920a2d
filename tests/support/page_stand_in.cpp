/*
 * Implements the browser functions natively by recording calls in one shared PageStandIn and
 * answering from its fields. A test sets answers such as the clock, storage or microphone samples
 * beforehand, runs code that calls these functions, then reads the recorded lists and counters.
 * Since that state outlives a single test, reset() has to come between tests that must not see
 * each other's records.
 */
#include "support/page_stand_in.hpp"

#include <utility>

#include "platform/web/browser.hpp"

namespace chitayka::testing {

PageStandIn& PageStandIn::get()
{
    // Built on the first call and kept until the program ends; reset() assigns over this same
    // object, so references to it stay valid.
    static PageStandIn page;
    return page;
}

}  // namespace chitayka::testing

namespace chitayka::browser {

using testing::PageStandIn;

double now() { return PageStandIn::get().clock; }
void beginFrame(Color, const std::vector<PixelRect>& areas) { PageStandIn::get().frames.push_back(areas); }
void drawPanel(Vec2, Vec2, float, Color, float) { ++PageStandIn::get().panels; }
void namePicture(int, const std::string&) {}
void drawPicture(int, Vec2, Vec2, float, Color, bool) {}
void drawTextLines(const std::string& joinedLines, int pixelSize, Vec2 center, Vec2 content, float, Vec2, Color,
                   int hAlign, int outlinePixels, Color)
{
    PageStandIn::get().texts.push_back({joinedLines, pixelSize, center, content, hAlign, outlinePixels});
}
void endFrame() {}
void showScenery(const std::string& json) { PageStandIn::get().sceneryBuilt.push_back(json); }
void syncScenery(const std::vector<double>& phases) { PageStandIn::get().scenerySynced.push_back(phases); }
void hideScenery() { ++PageStandIn::get().sceneryHidden; }
// Counts bytes, not letters, and rounds down: a 3-byte line at size 15 gives 3 * 15 / 2 = 22.
int measureLineWidth(const std::string& line, int pixelSize) { return PageStandIn::widthOf(line, pixelSize); }
int fontLineHeight(int pixelSize) { return pixelSize; }
void playSamples(const std::string& name, const float* samples, int count, float volume)
{
    // Copies the samples, so the record stays good after the caller's buffer is gone.
    PageStandIn::get().plays.push_back({name, std::vector<float>(samples, samples + count), volume});
}
void wantSound(const std::string& path) { PageStandIn::get().wanted.push_back(path); }
bool offerDownload(const std::string& name, const std::string& text)
{
    PageStandIn::get().downloads.emplace_back(name, text);
    return true;
}
std::optional<std::string> readSettings() { return PageStandIn::get().storage; }
bool writeSettings(const std::string& text)
{
    // A refusal leaves the earlier stored text as it was.
    if (PageStandIn::get().storageRefuses) return false;
    PageStandIn::get().storage = text;
    return true;
}
void screenShown(const std::string&, const std::string&) {}
std::optional<std::string> readPlayRecords() { return PageStandIn::get().playRecords; }
// The change is only listed, not merged into playRecords, so a later readPlayRecords() does not
// show it.
void keepPlayRecord(const std::string& change) { PageStandIn::get().keptChanges.push_back(change); }
void flushPlayRecords() { ++PageStandIn::get().flushes; }
std::string setPlayRecordsAside()
{
    PageStandIn& page = PageStandIn::get();
    // With no records an empty string is still kept, so the number in the returned name grows with
    // each call: the first after a reset ends in 1.
    page.setAside.push_back(page.playRecords.value_or(""));
    page.playRecords.reset();
    return "chitayka-records.damaged-" + std::to_string(page.setAside.size());
}
void openMicrophone()
{
    ++PageStandIn::get().microphoneOpenings;
    PageStandIn::get().microphone = 2;
}
void closeMicrophone() { PageStandIn::get().microphone = 0; }
int microphoneState() { return PageStandIn::get().microphone; }
// Hands over the samples and leaves the list empty, so each is taken once.
std::vector<float> takeMicrophoneSamples() { return std::exchange(PageStandIn::get().heard, {}); }
bool keepVoice(const std::string& name, const std::string& wav)
{
    if (PageStandIn::get().voicesRefuse) return false;
    PageStandIn::get().voices[name] = wav;
    return true;
}
void forgetVoice(const std::string& name) { PageStandIn::get().voices.erase(name); }
void openLink(const std::string& link) { PageStandIn::get().links.push_back(link); }
void leavePage() {}
EdgeInsets safeArea() { return PageStandIn::get().safeArea; }
void log(const std::string& line) { PageStandIn::get().logs.push_back(line); }

}  // namespace chitayka::browser
